import time
def main():
    lines = ("".join("line number %d of the text\n" % i for i in range(1, 8001))).split("\n")
    t0 = time.perf_counter()
    for _ in range(4):
        for i in range(1, 8001):
            lines[i - 1] = "changed %d" % i
        for i in range(1, 8001):
            lines[i - 1] += "x"
        for i in range(1, 2001):
            lines[-1] += "y%d" % i
            lines.append("")
    t = time.perf_counter() - t0
    return t, sum(len(l) for l in lines) + len(lines) - 1, lines[4320]
t, n, l = main()
print(t, n, l)
