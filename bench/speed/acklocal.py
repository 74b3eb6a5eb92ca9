import time
def ack(m, n):
    if m == 0:
        return n + 1
    if n == 0:
        return ack(m - 1, 1)
    r = ack(m, n - 1)
    return ack(m - 1, r)
t0 = time.perf_counter()
total = 0
for _ in range(20):
    total += ack(3, 6)
print(time.perf_counter() - t0, total)
