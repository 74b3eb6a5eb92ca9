#!/usr/bin/env bash
# Times compiling scripts of many handlers and of one handler with many
# distinct locals, at two sizes, against python3 compiling the same shapes;
# the growth column is the time at twice the size over the time at the size
# (near 2 when compiling grows linearly).
#
#   bench/compile.sh [ENGINE]      (default: build/lr)
set -u
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}
. "$here/timing.sh"
need "$engine" python3

# make KIND N: writes $scratch/KIND-N.lrs and $scratch/KIND-N.py.
make() {
  python3 - "$1" "$2" "$scratch" <<'PY'
import sys
kind, n, folder = sys.argv[1], int(sys.argv[2]), sys.argv[3]
if kind == "handlers":
    lr = ["on startUp", "  put h%d()" % (n - 1), "end startUp"]
    py = []
    for i in range(n):
        lr += ["function h%d" % i, "  return %d" % i, "end h%d" % i]
        py += ["def h%d():" % i, "    return %d" % i]
    py += ["print(h%d())" % (n - 1)]
else:
    lr = ["on startUp", "  put f()", "end startUp", "function f"]
    py = ["def f():"]
    for i in range(n):
        lr.append("  put %d into v%d" % (i, i))
        py.append("    v%d = %d" % (i, i))
    lr += ["  return v%d" % (n - 1), "end f"]
    py += ["    return v%d" % (n - 1), "print(f())"]
open("%s/%s-%d.lrs" % (folder, kind, n), "w").write("\n".join(lr) + "\n")
open("%s/%s-%d.py" % (folder, kind, n), "w").write("\n".join(py) + "\n")
PY
}

printf '%-9s %8s %9s %9s %9s %9s %7s\n' bench size lr python3 lr/py lr-2x growth
for kind in handlers locals; do
  n=40000
  make "$kind" "$n"
  make "$kind" $((n * 2))
  t_lr=$(seconds "$engine" "$scratch/$kind-$n.lrs")
  t_py=$(seconds python3 "$scratch/$kind-$n.py")
  t_lr2=$(seconds "$engine" "$scratch/$kind-$((n * 2)).lrs")
  awk -v k="$kind" -v n="$n" -v a="$t_lr" -v b="$t_py" -v c="$t_lr2" 'BEGIN {
    printf "%-9s %8d %9.3f %9.3f %9.2f %9.3f %7.2f\n", k, n, a, b, (b > 0 ? a / b : 0), c, (a > 0 ? c / a : 0) }'
done
