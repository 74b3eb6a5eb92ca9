#!/usr/bin/env bash
# Reading a text of N lines (300,000 by default) line by line: once with
# "repeat for each line", once with "put line i of t" for i = 1 to N, each
# against python3 doing the same. Reading by number must stay within five
# times the linear pass: the engine goes on from the last line it read
# instead of scanning from the start every time.
#
#   bench/chunks.sh [ENGINE]     ENGINE defaults to build/lr
#
# Times are wall-clock seconds; building the text is timed on its own and
# taken off the other two.
set -eu
engine=${1:-build/lr}
n=${N:-300000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

script() { # NAME BODY: a script that builds the text, then runs BODY
  cat > "$work/$1.lrs" <<LRS
on startUp
  put empty into t
  repeat with i = 1 to $n
    put "line number " after t
    put i after t
    put " of the text" after t
    put return after t
  end repeat
$2
end startUp
LRS
}
script build ""
script foreach "  repeat for each line L in t
    put L into x
  end repeat"
script byindex "  repeat with i = 1 to $n
    put line i of t into x
  end repeat"

seconds() { # COMMAND...: wall-clock seconds of one run
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) / 1e9 }'
}

best() { # COMMAND...: the fastest of three runs, so noise does not swamp the difference
  local a b c
  a=$(seconds "$@"); b=$(seconds "$@"); c=$(seconds "$@")
  printf '%s\n%s\n%s\n' "$a" "$b" "$c" | sort -n | head -n 1
}

build=$(best "$engine" "$work/build.lrs")
foreach=$(best "$engine" "$work/foreach.lrs")
byindex=$(best "$engine" "$work/byindex.lrs")

cat > "$work/bench.py" <<PY
import sys, time
n = $n
t = "".join("line number %d of the text\n" % i for i in range(1, n + 1))
start = time.perf_counter()
for L in t.splitlines():
    x = L
mid = time.perf_counter()
lines = t.splitlines()
for i in range(1, n + 1):
    x = lines[i - 1]
end = time.perf_counter()
print("%.3f %.3f" % (mid - start, end - mid))
PY
read -r pyforeach pybyindex < <(python3 "$work/bench.py")

minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a - b }'; }
foreachNet=$(minus "$foreach" "$build")
byindexNet=$(minus "$byindex" "$build")
printf '%-28s %8s %8s\n' "" "lr" "python3"
printf '%-28s %8s %8s\n' "build $n lines" "$build" "-"
printf '%-28s %8s %8s\n' "repeat for each line" "$foreachNet" "$pyforeach"
printf '%-28s %8s %8s\n' "line i of t, i = 1 to $n" "$byindexNet" "$pybyindex"
ratio=$(awk -v a="$byindexNet" -v b="$foreachNet" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
echo "line i of t / for each: $ratio (should stay below 5)"
