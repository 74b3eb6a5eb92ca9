import time
s = "".join("a line of text that does not hold the word %d\n" % i for i in range(1, 100001)) + "needle in the haystack"
t0 = time.perf_counter()
# offset compares without regard to case: the text and the needle are
# lowered for every search, as a Python user would write it.
for _ in range(160):
    n = s.lower().find("needle in the".lower()) + 1
print(time.perf_counter() - t0, n)
