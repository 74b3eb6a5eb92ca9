import time
count = 0
def ping(n):
    global count
    count += 1
    if n < 2:
        return
    pong(n - 1)
    pong(n - 2)
def pong(n):
    global count
    count += 1
    if n < 2:
        return
    ping(n - 1)
    ping(n - 2)
t0 = time.perf_counter()
ping(31)
print(time.perf_counter() - t0, count)
