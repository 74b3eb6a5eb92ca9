#!/usr/bin/env bash
# Sorting N lines (1,000,000 by default), numeric and text, against GNU
# sort on one thread in the C locale. The engine builds the text itself
# and times the sort and the output of the sorted lines with its own clock
# (the last line it prints); GNU sort is timed whole, reading its file
# included. Both sorts must give the same lines. Aim: within 1.5 times GNU
# sort.
#
#   bench/sort.sh [ENGINE]     ENGINE defaults to build/lr
set -eu
engine=${1:-build/lr}
n=${N:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Line i is "k word" with k = i * 7919 mod 1000003: every key distinct,
# in no particular order.
script() { # NAME BODY
  cat > "$work/$1.lrs" <<LRS
on startUp
  put empty into t
  repeat with i = 1 to $n
    put (i * 7919) mod 1000003 & " word" & return after t
  end repeat
$2
end startUp
LRS
}
script numeric "  put the long milliseconds into m
  sort lines of t numeric
  put t
  put the long milliseconds - m"
script text "  put the long milliseconds into m
  sort lines of t
  put t
  put the long milliseconds - m"
awk -v n="$n" 'BEGIN { for (i = 1; i <= n; i++) printf "%d word\n", (i * 7919) % 1000003 }' > "$work/lines"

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
  best_lr=""
  for run in 1 2 3; do
    "$engine" "$work/$kind.lrs" > "$work/lr.all"
    ms=$(tail -n 1 "$work/lr.all")
    if [ -z "$best_lr" ] || awk -v a="$ms" -v b="$best_lr" 'BEGIN { exit !(a < b) }'; then best_lr=$ms; fi
  done
  head -n -1 "$work/lr.all" > "$work/lr.out"
  t_lr=$(awk -v ms="$best_lr" 'BEGIN { printf "%.3f", ms / 1000 }')
  t_gnu=$(best "$work/gnu.out" env LC_ALL=C sort --parallel=1 -s $opt "$work/lines")
  if ! cmp -s "$work/lr.out" "$work/gnu.out"; then
    echo "$kind: the sorted lines differ" >&2
    status=1
  fi
  awk -v k="$kind" -v l="$t_lr" -v g="$t_gnu" 'BEGIN {
    printf "%-12s %7.3fs %7.3fs %8.2f\n", k, l, g, l / g }'
done
exit $status
