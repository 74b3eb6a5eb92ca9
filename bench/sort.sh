#!/usr/bin/env bash
# Sorting N lines (1,000,000 by default), numeric and text, against GNU
# sort on one thread in the C locale. Both are timed as whole processes
# that read the same file, sort its lines and write them out. Both sorts
# must give the same lines. Aim: within 1.5 times GNU sort.
#
#   bench/sort.sh [ENGINE]     ENGINE defaults to build/lr
set -eu
engine=${1:-build/lr}
n=${N:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Line i is "k word" with k = i * 7919 mod 1000003: every key distinct,
# in no particular order.
awk -v n="$n" 'BEGIN { for (i = 1; i <= n; i++) printf "%d word\n", (i * 7919) % 1000003 }' > "$work/lines"
script() { # NAME SORT-STATEMENT
  cat > "$work/$1.lrs" <<LRS
on startUp
  put url ("file:" & "$work/lines") into t
  $2
  put t
end startUp
LRS
}
script numeric "sort lines of t numeric"
script text "sort lines of t"

seconds() { # OUT COMMAND...: wall-clock seconds of one run, output into OUT
  local out=$1 start end
  shift
  start=$(date +%s%N)
  "$@" > "$out"
  end=$(date +%s%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) / 1e9 }'
}
best() { # OUT COMMAND...: the fastest of three runs
  local a b c
  a=$(seconds "$@"); b=$(seconds "$@"); c=$(seconds "$@")
  printf '%s\n%s\n%s\n' "$a" "$b" "$c" | sort -n | head -n 1
}

status=0
printf '%-12s %8s %8s %8s\n' "sort" "lr" "sort(1)" "ratio"
for kind in numeric text; do
  opt=""; [ "$kind" = numeric ] && opt="-n"
  t_lr=$(best "$work/lr.out" "$engine" "$work/$kind.lrs")
  t_gnu=$(best "$work/gnu.out" env LC_ALL=C sort --parallel=1 -s $opt "$work/lines")
  if ! cmp -s "$work/lr.out" "$work/gnu.out"; then
    echo "$kind: the sorted lines differ" >&2
    status=1
  fi
  awk -v k="$kind" -v l="$t_lr" -v g="$t_gnu" 'BEGIN {
    printf "%-12s %7.3fs %7.3fs %8.2f\n", k, l, g, l / g }'
done
exit $status
