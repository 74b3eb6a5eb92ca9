#!/usr/bin/env bash
# How the other shapes of field work grow, headless. The edits: over a
# field of 8,000 lines, n edits of each kind at scattered positions (put
# into line k, put after line k, put after the field, put into word k, and
# delete line k, each delete followed by a line put after the field so
# that the field keeps its length); the whole-field work, over a field of
# n lines: replace in the field, sort of its lines, its htmlText read and
# set again. n is 2,000, 8,000 and 32,000. Each row prints the seconds at
# each n, the growth from one to the next (4 is linear, 16 quadratic) and
# the field's time over that of a variable doing the same at the largest n
# (the htmlText has no variable).
#
#   bench/field_shapes.sh [ENGINE]     (default: build/lr; SIZES="a b c" for other n)
set -u
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}
. "$here/timing.sh"
need "$engine"

sizes=${SIZES:-"2000 8000 32000"}
edits="into after append putword deleteline"
whole="replace sort htmlget htmlset"
fixedLines=8000

# The script timing the shapes $4 over $1 lines of $3 (a field or a
# variable), $2 times for the edits, printing "SHAPE SECONDS" lines; the
# text is put back before each shape, untimed.
script() {
  local n=$1 count=$2 target='field "F"'
  [ "$3" = variable ] && target=gText
  printf 'on startUp\n  global gText\n  create field "F"\n'
  printf '  repeat with i = 1 to %s\n' "$n"
  printf '    put "line number " & i & " of the text" & return after t\n  end repeat\n'
  for shape in $4; do
    [ "$3" = variable ] && [[ $shape == html* ]] && continue
    # htmlset sets what htmlget read.
    [ "$shape" = htmlset ] || printf '  put t into %s\n' "$target"
    printf '  timed "%s", %s\n' "$shape" "$count"
  done
  cat <<LRS
end startUp

on timed shape, count
  global gHtml, gText
  put the long seconds into t0
  repeat with i = 1 to count
    switch shape
    case "into"
      put "changed " & i into line (i * 7 mod $n + 1) of $target
      break
    case "after"
      put "x" after line (i * 7 mod $n + 1) of $target
      break
    case "append"
      put "y" & i & return after $target
      break
    case "putword"
      put "w" & i into word (i * 7 mod ($n * 5) + 1) of $target
      break
    case "deleteline"
      delete line (i * 7 mod $n + 1) of $target
      put "z" & i & return after $target
      break
    case "replace"
      replace "number" with "no." in $target
      break
    case "sort"
      sort lines of $target
      break
    case "htmlget"
      put the htmlText of field "F" into gHtml
      break
    case "htmlset"
      set the htmlText of field "F" to gHtml
      break
    end switch
  end repeat
  put shape && the long seconds - t0
end timed
LRS
}

for holder in field variable; do
  for n in $sizes; do
    script "$fixedLines" "$n" "$holder" "$edits" > "$scratch/s.lrs"
    "$engine" "$scratch/s.lrs" | sed "s/^/$holder $n /" >> "$scratch/times"
    script "$n" 1 "$holder" "$whole" > "$scratch/s.lrs"
    "$engine" "$scratch/s.lrs" | sed "s/^/$holder $n /" >> "$scratch/times"
  done
done

# shellcheck disable=SC2086
printf '%-11s %9s %9s %9s %7s %7s %7s\n' shape $sizes growth growth /var
for shape in $edits $whole; do
  awk -v s="$shape" -v sizes="$sizes" '
    $3 == s { t[$1, $2] = $4 }
    END {
      split(sizes, n, " ")
      printf "%-11s", s
      for (i = 1; i <= 3; i++) printf " %8.4fs", t["field", n[i]]
      for (i = 2; i <= 3; i++) {
        a = t["field", n[i - 1]]; b = t["field", n[i]]
        if (a > 0) printf " %7.1f", b / a; else printf " %7s", "-"
      }
      v = t["variable", n[3]]
      if (v > 0) printf " %7.2f", t["field", n[3]] / v; else printf " %7s", "-"
      printf "\n"
    }' "$scratch/times"
done
