import time
def main():
    t = "".join("item%d\n" % i for i in range(1, 40001))
    k = 1
    s = 0
    t0 = time.perf_counter()
    items = t.split("\n")
    for _ in range(2000000):
        k = (k * 7919 + 13) % 40000 + 1
        x = items[k - 1]
        s += len(x)
    return time.perf_counter() - t0, s
t, s = main()
print(t, s)
