#!/usr/bin/env bash
# The memory a field of short lines takes: the engine's peak resident size
# while a script builds a text of LINES lines (41 bytes each; a million by
# default, 41 MB), puts it into a field and answers the field's number of
# chars, against the same script that counts the chars of the variable
# instead. Prints the text's size, both peaks, what the field adds per line
# and that over the text.
#
#   bench/field_memory.sh [ENGINE] [LINES]
set -u
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}
lines=${2:-1000000}
. "$here/timing.sh"
need "$engine" /usr/bin/time

script() { # NAME WHERE: builds the text, puts it WHERE, counts its chars there
  cat > "$scratch/$1.lrs" <<LRS
on startUp
  put empty into t
  repeat with i = 1 to $lines
    put "a short line of the field, number " & format("%06d", i) & return after t
  end repeat
  create field "F"
  put t into $2
  put empty into t
  put the number of chars of $2
end startUp
LRS
}
script field 'field "F"'
script variable 'v'
peak() { /usr/bin/time -f %M "$engine" "$scratch/$1.lrs" 2>&1 > /dev/null | tail -n 1; }
withField=$(peak field)
withVariable=$(peak variable)
awk -v n="$lines" -v f="$withField" -v v="$withVariable" 'BEGIN {
  text = n * 41
  printf "text %.1f MB; peak with the field %.1f MB, with a variable %.1f MB\n", text / 1e6, f / 1024, v / 1024
  extra = (f - v) * 1024
  printf "the field: %.0f bytes a line, %.2f times its text\n", extra / n, (extra + text) / text }'
