import re
import time
# The same text as the engine's, searched in memory 150 times; "false"
# when nothing matched, as matchText answers.
s = "".join("the quick brown fox jumps over the lazy dog, again %d\n" % i for i in range(1, 200001))
pattern = re.compile("again [0-9]+ ")
t0 = time.perf_counter()
for _ in range(150):
    r = pattern.search(s) is not None
print(time.perf_counter() - t0, "true" if r else "false")
