#!/usr/bin/env bash
# Converting N dates (100,000 by default) both ways against python3's
# datetime, in UTC: seconds to the long date ("Saturday, March 12, 2005"),
# and short dates ("3/12/2005") to seconds. Each side times its own loop
# and both must give the same texts. Aim: within 2 times python3.
#
#   bench/dates.sh [ENGINE]     ENGINE defaults to build/lr
set -eu
engine=${1:-build/lr}
n=${N:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=UTC

# Date i is 1000000000 + i * 9973 seconds.
cat > "$work/dates.lrs" <<LRS
on startUp
  put the long milliseconds into m
  repeat with i = 1 to $n
    put 1000000000 + i * 9973 into x
    convert x to long date
    put x & return after out
  end repeat
  put the long milliseconds - m into writing
  put the long milliseconds into m
  repeat for each line d in out
    convert d to short date
    convert d to seconds
    put d & return after back
  end repeat
  put the long milliseconds - m into reading
  put out & back
  put writing && reading
end startUp
LRS
cat > "$work/dates.py" <<PY
import time
from datetime import datetime, timezone
n = $n
start = time.perf_counter()
out = []
for i in range(1, n + 1):
    d = datetime.fromtimestamp(1000000000 + i * 9973, timezone.utc)
    out.append("%s, %s %d, %d" % (d.strftime("%A"), d.strftime("%B"), d.day, d.year))
mid = time.perf_counter()
back = []
for line in out:
    d = datetime.strptime(line, "%A, %B %d, %Y").replace(hour=2, tzinfo=timezone.utc)
    short = "%d/%d/%02d" % (d.month, d.day, d.year % 100)
    d = datetime.strptime(short, "%m/%d/%y").replace(hour=2, tzinfo=timezone.utc)
    back.append(str(int(d.timestamp())))
end = time.perf_counter()
print("\n".join(out + back))
print("%.1f %.1f" % ((mid - start) * 1000, (end - mid) * 1000))
PY
"$engine" "$work/dates.lrs" > "$work/lr.out"
python3 "$work/dates.py" > "$work/py.out"
status=0
if ! cmp -s <(head -n -1 "$work/lr.out") <(head -n -1 "$work/py.out"); then
  echo "the converted dates differ" >&2
  status=1
fi
read -r lw lr < <(tail -n 1 "$work/lr.out")
read -r pw pr < <(tail -n 1 "$work/py.out")
printf '%-22s %9s %9s %8s\n' "convert $n dates" "lr" "python3" "ratio"
awk -v a="$lw" -v b="$pw" 'BEGIN { printf "%-22s %8.3fs %8.3fs %8.2f\n", "seconds to long date", a / 1000, b / 1000, a / b }'
awk -v a="$lr" -v b="$pr" 'BEGIN { printf "%-22s %8.3fs %8.3fs %8.2f\n", "long date to seconds", a / 1000, b / 1000, a / b }'
exit $status
