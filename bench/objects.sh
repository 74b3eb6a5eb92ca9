#!/usr/bin/env bash
# How the work on objects grows with their number: each job at 4,000,
# 16,000 and 64,000 objects (SIZES), and the growth of its time from one
# size to the next (the size grows four times: 4 is linear, 16 quadratic).
# The jobs: creating n buttons on one card, creating n cards, going to a
# card of n buttons, the number of buttons (1,000 times), 2,000 lookups
# of a button by id, by name and by number at scattered positions,
# deleting the n buttons one by one, saving a stack of n buttons and
# opening it again, a loop over every button by number on a card no
# script went to (headless), renaming every button by number (on the
# open card and on that card), 2,000 lookups of ids no control has, a
# loop over n backgrounds by number; python3 building and indexing the
# same list of n objects (a list and a dict by id) for the scale.
#
#   bench/objects.sh [ENGINE] [JOB...]   (default: build/lr, every job)
#
# Each script times its own job (what comes before it is not timed) and
# prints "SECONDS RESULT"; the results must be the same on every run.
set -u
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}
shift $(( $# > 1 ? 1 : $# ))
only=" $* "
sizes=${SIZES:-4000 16000 64000}
. "$here/timing.sh"
need "$engine" python3

# The script of a job for n objects: a stack "Many" whose card 1 holds n
# buttons named "b1" ... when the job wants them (prepare), then the timed
# part, which leaves its result in r.
job() { # NAME N
  local n=$2 prepare=yes timed
  case $1 in
    closedloop) prepare=closed; timed="put 0 into r
  repeat with i = 1 to the number of buttons
    get the name of button i
    add the length of it to r
  end repeat" ;;
    rename|closedrename) [ $1 = rename ] || prepare=closed; timed="repeat with i = 1 to the number of buttons
    set the name of button i to \"c\" & i
  end repeat
  put the name of button $n && the number of button (\"c\" & ($n div 2)) into r" ;;
    missingid) timed="put 0 into r
  put 1 into k
  repeat 2000 times
    put (k * 7919 + 13) mod $n + 1 into k
    if there is a button id (k + 1002 + $n * 2) then add 1 to r
    if exists(button id (k + 1002)) then add 2 to r
  end repeat" ;;
    backgrounds) prepare=groups; timed="put 0 into r
  repeat with i = 1 to the number of backgrounds
    add the id of background i to r
  end repeat" ;;
    createbuttons) prepare=no; timed="repeat $n times
    create button
  end repeat
  put the number of buttons && the id of last button into r" ;;
    createcards) prepare=no; timed="repeat $n times
    create card
  end repeat
  put the number of cards && the id of last card into r" ;;
    gocard) timed="repeat 20 times
    go card 2
    go card 1
  end repeat
  put the number of buttons into r" ;;
    count) timed="repeat 1000 times
    put the number of buttons into r
  end repeat" ;;
    byid) timed="put 0 into r
  put 1 into k
  repeat 2000 times
    put (k * 7919 + 13) mod $n + 1 into k
    add the id of button id (k + 1002) to r
  end repeat" ;;
    byname) timed="put 0 into r
  put 1 into k
  repeat 2000 times
    put (k * 7919 + 13) mod $n + 1 into k
    add the id of button (\"b\" & k) to r
  end repeat" ;;
    bynumber) timed="put 0 into r
  put 1 into k
  repeat 2000 times
    put (k * 7919 + 13) mod $n + 1 into k
    add the id of button k to r
  end repeat" ;;
    delete) timed="repeat $n times
    delete button 1
  end repeat
  put the number of buttons into r" ;;
    saveopen) timed="put \$TMPDIR & \"/objects-bench.lr\" into f
  save stack \"Many\" as f
  delete stack \"Many\"
  go stack f
  put the number of buttons && the id of last button into r
  delete file f" ;;
  esac
  printf 'on startUp\n  create stack "Many"\n  set the defaultStack to "Many"\n'
  case $prepare in
    yes|closed) printf '  repeat with i = 1 to %s\n    create button ("b" & i)\n  end repeat\n' "$n" ;;
    groups) printf '  repeat with i = 1 to %s\n    create group ("g" & i)\n  end repeat\n' "$n" ;;
  esac
  case $prepare in yes|groups) printf '  create card\n  go card 1\n' ;; esac
  printf '  put the long seconds into t0\n  %s\n' "$timed"
  printf '  put the long seconds - t0 && r\nend startUp\n'
}

# python3 making n objects with ids and names, a dict by id, and 2,000
# lookups by id: the same list built as a scripting user would.
cat > "$scratch/objects.py" <<'PY'
import sys, time
n = int(sys.argv[1])
t0 = time.perf_counter()
objs = [{"id": 1003 + i, "name": "b%d" % (i + 1)} for i in range(n)]
by_id = {o["id"]: o for o in objs}
r, k = 0, 1
for _ in range(2000):
    k = (k * 7919 + 13) % n + 1
    r += by_id[k + 1002]["id"]
print(time.perf_counter() - t0, r)
PY

printf '%-14s' job
for n in $sizes; do printf '%12s' "$n"; done
printf '   %s\n' growth
for name in createbuttons createcards gocard count byid byname bynumber delete saveopen \
    closedloop rename closedrename missingid backgrounds python3; do
  [ "$only" = "  " ] || [[ "$only" == *" $name "* ]] || continue
  printf '%-14s' "$name"
  prev="" growth=""
  for n in $sizes; do
    if [ $name = python3 ]; then
      read -r t _ < <(python3 "$scratch/objects.py" "$n")
    else
      job $name "$n" > "$scratch/$name.lrs"
      read -r t _ < <(TMPDIR=$scratch "$engine" "$scratch/$name.lrs" 2>&1)
    fi
    printf '%11.3fs' "$t"
    [ -n "$prev" ] && growth+=" $(awk -v a="$prev" -v b="$t" 'BEGIN { printf "%.1f", (a > 0 ? b / a : 0) }')"
    prev=$t
  done
  printf '   %s\n' "${growth# }"
done
