#!/usr/bin/env bash
# How chunk edits of a field grow: put into line k, put after line k (k
# scattered) and put after the field, as many edits as asked, over a field
# of as many lines, against the same edits of a variable; headless, and in
# a window on an X server of its own (Xvfb) with the field shown and
# scrolled by a bar. Each run prints the seconds of the three kinds of
# edit and their sum's ratio to the variable's.
#
#   bench/field_edits.sh [ENGINE]     (default: build/lr)
set -u
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}
. "$here/timing.sh"
need "$engine"

# The card script: the edits of $3 (a field or a variable) once the card
# opens, their times written to the file $4 (headless: printed).
script() {
  local target='field "F"'
  [ "$3" = variable ] && target=v
  cat <<LRS
on bench
  repeat with i = 1 to $1
    put "line number " & i & " of the text" & return after t
  end repeat
  put t into $target
  put the long seconds into t0
  repeat with i = 1 to $2
    put "changed " & i into line (i * 7 mod $1 + 1) of $target
  end repeat
  put the long seconds - t0 into a
  put the long seconds into t0
  repeat with i = 1 to $2
    put "x" after line (i * 7 mod $1 + 1) of $target
  end repeat
  put the long seconds - t0 into b
  put the long seconds into t0
  repeat with i = 1 to $2
    put "y" & i & return after $target
  end repeat
  put the long seconds - t0 into c
  put a && b && c into r
  if "$4" is empty then put r
  else put r into url "file:$4"
end bench
LRS
}

headless() { # LINES EDITS KIND
  { script "$1" "$2" "$3" ""
    printf 'on startUp\n  create field "F"\n  bench\nend startUp\n'; } > "$scratch/h.lrs"
  "$engine" "$scratch/h.lrs"
}

windowed() { # LINES EDITS KIND
  { script "$1" "$2" "$3" "$scratch/out.txt"
    printf 'on openCard\n  send "bench" to me in 5 ticks\nend openCard\n'; } > "$scratch/card.lrs"
  cat > "$scratch/make.lrs" <<LRS
on startUp
  create stack "Field Edits"
  set the defaultStack to "Field Edits"
  set the rect of this stack to "50,60,450,560"
  create field "F"
  set the rect of field "F" to "10,10,390,490"
  set the vScrollbar of field "F" to true
  set the script of card 1 of this stack to url "binfile:$scratch/card.lrs"
  save stack "Field Edits" as "$scratch/edits.lr"
end startUp
LRS
  "$engine" "$scratch/make.lrs"
  cat > "$scratch/run.sh" <<SH
#!/usr/bin/env bash
"$engine" "$scratch/edits.lr" &
pid=\$!
until [ -s "$scratch/out.txt" ]; do sleep 0.05; done
kill \$pid
SH
  chmod +x "$scratch/run.sh"
  rm -f "$scratch/out.txt"
  timeout 250 "$here/../tests/run_xvfb.sh" "$scratch/run.sh" > /dev/null 2>&1
  cat "$scratch/out.txt"
}

printf '%-9s %6s %6s %-9s %9s %9s %9s %7s\n' where lines edits holder into after append "/var"
for where in headless windowed; do
  [ $where = windowed ] && ! command -v Xvfb > /dev/null && { echo "windowed: Xvfb is missing" >&2; continue; }
  for size in "8000 2000" "8000 4000" "8000 8000" "2000 8000" "32000 8000"; do
    read -r lines edits <<< "$size"
    var=$($where $lines $edits variable)
    fld=$($where $lines $edits field)
    for kind in variable field; do
      [ $kind = variable ] && t=$var || t=$fld
      awk -v w=$where -v l=$lines -v e=$edits -v k=$kind -v t="$t" -v v="$var" 'BEGIN {
        split(t, a, " "); split(v, b, " ")
        printf "%-9s %6d %6d %-9s %8.4fs %8.4fs %8.4fs %7.2f\n", w, l, e, k, a[1], a[2], a[3],
          (a[1] + a[2] + a[3]) / (b[1] + b[2] + b[3]) }'
    done
  done
done
