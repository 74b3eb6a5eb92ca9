import time
def main():
    parts = []
    t0 = time.perf_counter()
    for i in range(1, 1500001):
        parts.append(("%.6f" % (i / 7)).rstrip("0").rstrip(".") + "\n")
    s = "".join(parts)
    return time.perf_counter() - t0, s
t, s = main()
print(t, len(s), s.split("\n")[99998])
