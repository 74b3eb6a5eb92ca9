import time
s = "".join("a line of text that does not hold the word %d\n" % i for i in range(1, 100001)) + "needle in the haystack"
t0 = time.perf_counter()
for _ in range(160):
    n = s.count("\n", 0, s.find("needle in the")) + 1
print(time.perf_counter() - t0, n)
