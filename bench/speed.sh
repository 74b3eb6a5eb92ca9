#!/usr/bin/env bash
# The engine against the tool a user would otherwise reach for, one job per
# line: replaceText against python3 re.sub, appending against tclsh append,
# offset (which ignores case) against python3 lower() and find, lineOffset
# against python3 str.find, a summing loop, a loop of function calls and a
# recursive fib(27) against python3 (and tclsh, perl), format against
# python3's % operator, matchText against python3 re.search, both over text
# in memory; chunk edits of an 8,000-line field against python3 editing a
# list of lines and against the same edits of a variable (lr-variable);
# item k of a text at scattered k against python3 indexing the list split
# once, and likewise line k and word k of a variable (scatline, scatword)
# and item, line and word k of a field (fielditem, fieldline, fieldword);
# a million numbers in the numberFormat written to lines, and every
# occurrence found by offset with a skip over 4.6 MB, against python3; item
# k of a file: URL at scattered k against python3 looking at the file
# (os.stat) each time and reading it again when it changed; calls of other
# forms against python3 (and tclsh): tak with three parameters and locals
# taking call results, a function returning text, mutual recursion of two
# command handlers counting in a global, fib and ack through a local, and a
# command handler adding to a global.
#
#   bench/speed.sh [ENGINE] [ROUNDS] [JOB...]   (default: build/lr, 9 rounds, every job)
#
# Every program times its own job (building the data is not timed) and
# prints "SECONDS RESULT"; the rounds run the engine and its anchors in turn,
# so that load on the machine falls on both, and each side's shortest time
# is kept (what the job costs with the least of the machine's other load in
# it, as the other benchmarks keep). The results must agree. PYTHON names
# the python3 to compare with (default: the one on the path).
set -u
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}
rounds=${2:-9}
shift $(( $# > 2 ? 2 : $# ))
only=" $* "
jobs=$here/speed
. "$here/timing.sh"
need "$engine"

# JOB ANCHOR...: each anchor is an interpreter name whose script is
# speed/JOB.EXT.
table=(
  "replace python3"
  "append32 tclsh8.6"
  "append128 tclsh8.6"
  "offset python3"
  "lineoffset python3"
  "add python3 tclsh8.6 perl"
  "calls python3 tclsh8.6"
  "fib python3 tclsh8.6"
  "format python3"
  "matchtext python3"
  "fieldedit python3 lr-variable"
  "scattered python3"
  "scatline python3"
  "scatword python3"
  "fielditem python3"
  "fieldline python3"
  "fieldword python3"
  "numbers python3"
  "offsetskip python3"
  "urlitems python3"
  "tak python3 tclsh8.6"
  "textreturn python3 tclsh8.6"
  "mutual python3 tclsh8.6"
  "fiblocal python3"
  "acklocal python3"
  "command python3 tclsh8.6"
)

run() { # JOB TOOL: prints "SECONDS RESULT"
  case $2 in
    lr) "$engine" "$jobs/$1.lrs" ;;
    lr-variable) "$engine" "$jobs/$1.var.lrs" ;;
    python3) "${PYTHON:-python3}" "$jobs/$1.py" ;;
    tclsh8.6) tclsh8.6 "$jobs/$1.tcl" ;;
    perl) perl "$jobs/$1.pl" ;;
  esac
}

# The smallest of the numbers given.
shortest() { printf '%s\n' "$@" | sort -g | head -n 1; }

printf '%-11s %-9s %10s %10s %8s\n' job anchor lr anchor ratio
status=0
for row in "${table[@]}"; do
  read -r job wanted <<< "$row"
  [ "$only" = "  " ] || [[ "$only" == *" $job "* ]] || continue
  anchors=""
  for tool in $wanted; do
    if [ "$tool" = lr-variable ] || command -v "$tool" > /dev/null; then anchors+=" $tool"
    else echo "$job: $tool is missing" >&2; fi
  done
  [ -n "$anchors" ] || continue
  declare -A times=()
  declare -A best=()
  declare -A answer=()
  for ((r = 0; r < rounds; r++)); do
    for tool in lr $anchors; do
      read -r seconds result < <(run "$job" "$tool" 2>&1)
      times[$tool]+=" $seconds"
      answer[$tool]=$result
    done
  done
  for tool in lr $anchors; do
    # shellcheck disable=SC2086
    best[$tool]=$(shortest ${times[$tool]})
  done
  for tool in $anchors; do
    if [ "${answer[lr]}" != "${answer[$tool]}" ]; then
      echo "$job: results differ: lr '${answer[lr]}', $tool '${answer[$tool]}'" >&2
      status=1
    fi
    awk -v j="$job" -v t="${tool%8.6}" -v l="${best[lr]}" -v a="${best[$tool]}" 'BEGIN {
      printf "%-11s %-9s %9.3fs %9.3fs %8.2f\n", j, t, l, a, l / a }'
  done
  unset times best answer
done
exit $status
