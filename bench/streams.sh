#!/usr/bin/env bash
# Speed of reading a 100 MB text file line by line (read ... until return),
# whole (url "binfile:") and whole as text (read ... until EOF, against
# python3's open().read(), with the peak memory of both and the engine's
# peak over the file's size), against python3 doing the same, and of
# shell("cat file") against the cat itself writing into a pipe, printed
# as ratios (engine
# time over the other; lower is better). Every time is the best of three
# runs.
#
#   bench/streams.sh [ENGINE]     (default: build/lr beside this folder)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}
. "$here/timing.sh"
need "$engine" python3 cat wc /usr/bin/time
work=$scratch

# 100 MB of lines of 99 characters and a line feed.
python3 -c "
import sys
line = ('0123456789' * 10)[:99] + '\\n'
sys.stdout.write(line * (104857600 // len(line)))
" > "$work/big.txt"

# check NAME: the engine and the other printed the same count.
check() {
  if ! cmp -s "$work/$1.lr" "$work/$1.other"; then
    echo "$1: the counts differ: $(cat "$work/$1.lr") against $(cat "$work/$1.other")" >&2
    exit 1
  fi
}

cat > "$work/lines.lrs" <<LRS
on startUp
  open file "$work/big.txt" for binary read
  put 0 into n
  repeat forever
    read from file "$work/big.txt" until return
    if the result is "eof" then exit repeat
    add 1 to n
  end repeat
  close file "$work/big.txt"
  put n
end startUp
LRS
cat > "$work/lines.py" <<PY
n = 0
with open("$work/big.txt", "rb") as f:
    for line in f:
        n += 1
print(n)
PY
cat > "$work/whole.lrs" <<LRS
on startUp
  put the number of chars of url "binfile:$work/big.txt"
end startUp
LRS
cat > "$work/whole.py" <<PY
with open("$work/big.txt", "rb") as f:
    print(len(f.read()))
PY
cat > "$work/untileof.lrs" <<LRS
on startUp
  open file "$work/big.txt" for read
  read from file "$work/big.txt" until EOF
  close file "$work/big.txt"
  put the number of chars of it
end startUp
LRS
cat > "$work/untileof.py" <<PY
with open("$work/big.txt") as f:
    print(len(f.read()))
PY
cat > "$work/shell.lrs" <<LRS
on startUp
  put the number of chars of shell("cat '$work/big.txt'")
end startUp
LRS

printf '%-8s %10s %10s %10s\n' bench lr other ratio
report() {
  awk -v n="$1" -v l="$2" -v o="$3" -v w="$4" \
    'BEGIN { printf "%-8s %9.3fs %9.3fs %10.2f  (against %s)\n", n, l, o, l / o, w }'
}
t_lr=$(best "$engine" "$work/lines.lrs"); cp "$work/out" "$work/lines.lr"
t_py=$(best python3 "$work/lines.py"); cp "$work/out" "$work/lines.other"
check lines
report lines "$t_lr" "$t_py" python3
t_lr=$(best "$engine" "$work/whole.lrs"); cp "$work/out" "$work/whole.lr"
t_py=$(best python3 "$work/whole.py"); cp "$work/out" "$work/whole.other"
check whole
report whole "$t_lr" "$t_py" python3
t_lr=$(best "$engine" "$work/untileof.lrs"); cp "$work/out" "$work/untileof.lr"
t_py=$(best python3 "$work/untileof.py"); cp "$work/out" "$work/untileof.other"
check untileof
report untileof "$t_lr" "$t_py" "python3 open().read()"
# Peak resident kilobytes of a whole run.
peak() { /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -1; }
m_lr=$(peak "$engine" "$work/untileof.lrs")
m_py=$(peak python3 "$work/untileof.py")
printf 'on startUp\n  put 1\nend startUp\n' > "$work/idle.lrs"
m_idle=$(peak "$engine" "$work/idle.lrs")
size=$(wc -c < "$work/big.txt")
awk -v l="$m_lr" -v p="$m_py" -v i="$m_idle" -v s="$size" 'BEGIN {
  printf "%-8s %8.0fMB %8.0fMB %10.2f  (peak memory against python3; the read holds %.2f times the file)\n",
         "memory", l / 1024, p / 1024, l / p, (l - i) * 1024 / s }'
t_lr=$(best "$engine" "$work/shell.lrs"); cp "$work/out" "$work/shell.lr"
# The cat's output goes through a pipe as the shell's does.
t_cat=$(best sh -c "cat '$work/big.txt' | wc -c"); tr -d ' ' < "$work/out" > "$work/shell.other"
check shell
report shell "$t_lr" "$t_cat" "cat | wc -c"
