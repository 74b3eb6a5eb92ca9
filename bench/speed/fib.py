import time
def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)
t0 = time.perf_counter()
f = fib(32)
print(time.perf_counter() - t0, f)
