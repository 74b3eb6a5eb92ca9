import time
def add_up():
    s = 0
    for i in range(1, 15000001):
        s += i
    return s
t0 = time.perf_counter()
s = add_up()
print(time.perf_counter() - t0, s)
