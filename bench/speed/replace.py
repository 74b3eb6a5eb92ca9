import re, time
s = "".join("the quick brown fox jumps over the lazy dog, again %d" % i for i in range(1, 200001))
t0 = time.perf_counter()
for _ in range(10):
    r = re.sub("[0-9]+", "#", s)
print(time.perf_counter() - t0, len(r))
