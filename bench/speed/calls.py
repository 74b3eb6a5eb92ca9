import time
def bump(x):
    return x + 1
def main():
    total = 0
    for i in range(1, 10000001):
        total = bump(total)
    return total
t0 = time.perf_counter()
total = main()
print(time.perf_counter() - t0, total)
