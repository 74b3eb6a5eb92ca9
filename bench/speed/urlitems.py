# item k of a file's text at scattered k, the file looked at each time and
# read again when it changed (its device, inode, size and times), as the
# engine does for item k of url "file:...".
import os, random, time
def main():
    t = "".join("item%d," % i for i in range(1, 40001))
    path = "/tmp/py-urlitems-%d-%d.txt" % (time.time(), random.randrange(1000000))
    with open(path, "w") as f:
        f.write(t)
    k = 1
    s = 0
    kept = None
    items = None
    t0 = time.perf_counter()
    for _ in range(200000):
        k = (k * 7919 + 13) % 40000 + 1
        st = os.stat(path)
        key = (st.st_dev, st.st_ino, st.st_size, st.st_mtime_ns, st.st_ctime_ns)
        if key != kept:
            with open(path) as f:
                items = f.read().split(",")
            kept = key
        x = items[k - 1]
        s += len(x)
    t1 = time.perf_counter() - t0
    os.unlink(path)
    return t1, s
t, s = main()
print(t, s)
