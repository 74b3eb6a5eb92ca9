import time
def tak(x, y, z):
    if y >= x:
        return z
    a = tak(x - 1, y, z)
    b = tak(y - 1, z, x)
    c = tak(z - 1, x, y)
    return tak(a, b, c)
t0 = time.perf_counter()
total = 0
for _ in range(2):
    total += tak(24, 16, 8)
print(time.perf_counter() - t0, total)
