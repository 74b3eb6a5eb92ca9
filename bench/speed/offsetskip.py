import time
def main():
    s = "".join("word %d needle\n" % i for i in range(1, 250001))
    t0 = time.perf_counter()
    for _ in range(10):
        n = 0
        at = 0
        while True:
            k = s.find("needle", at)
            if k < 0:
                break
            at = k + 1
            n += 1
    return time.perf_counter() - t0, n, at
t, n, at = main()
print(t, n, at)
