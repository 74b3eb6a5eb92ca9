import time
def main():
    for i in range(1, 10000001):
        r = "%.2f" % i
    return r
t0 = time.perf_counter()
r = main()
print(time.perf_counter() - t0, r)
