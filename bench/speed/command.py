import time
total = 0
def step(x):
    global total
    total += x
def main():
    for i in range(1, 5000001):
        step(i)
t0 = time.perf_counter()
main()
print(time.perf_counter() - t0, total)
