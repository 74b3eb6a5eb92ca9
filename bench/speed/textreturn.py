import time
def label(p, n):
    return p + str(n) + ";"
def main():
    total = 0
    for i in range(1, 2000001):
        s = label("k", i)
        total += len(s)
    return total
t0 = time.perf_counter()
total = main()
print(time.perf_counter() - t0, total)
