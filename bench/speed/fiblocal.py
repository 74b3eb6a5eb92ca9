import time
def fib(n):
    if n < 2:
        return n
    m = n - 1
    return fib(m) + fib(m - 1)
t0 = time.perf_counter()
f = fib(31)
print(time.perf_counter() - t0, f)
