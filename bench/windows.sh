#!/usr/bin/env bash
# The engine's windows on an X server of their own (Xvfb): the time from
# starting `lr` on a stack to its window being mapped, against the least
# Qt widget program doing the same (bench/window_qt.cpp), as a ratio (aim:
# at most 1.5), each the best of five; then mouse moves through the wait.
#
#   bench/windows.sh [BUILD]     (default: build beside this folder)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
. "$here/timing.sh"
need xvfb-run xdotool "$build/lr" "$build/window_qt_bench" "$build/window_move_bench"

# The stack: a titled 400 x 300 window that quits once it was shown.
cat > "$scratch/make.lrs" <<LRS
on startUp
  set the name of this stack to "Bench Window"
  set the rect of this stack to "100,120,500,420"
  save this stack as "$scratch/bench.lr"
end startUp
LRS
"$build/lr" "$scratch/make.lrs"

# Seconds from starting the program to its window being visible.
cat > "$scratch/mapped.sh" <<'SH'
#!/usr/bin/env bash
best=""
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  "$@" > /dev/null 2>&1 &
  pid=$!
  # The engine titles an editable stack's window with the mark " *".
  limit=$(( $(date +%s) + 30 ))
  until xdotool search --onlyvisible --name "^Bench Window( \\*)?$" > /dev/null 2>&1; do
    [ "$(date +%s)" -lt $limit ] || { echo "no window titled Bench Window" >&2; kill $pid; exit 1; }
  done
  end=$(date +%s%N)
  kill $pid; wait $pid 2> /dev/null || true
  t=$(( (end - start) / 1000 ))
  if [ -z "$best" ] || [ $t -lt $best ]; then best=$t; fi
done
echo $best
SH
chmod +x "$scratch/mapped.sh"
export QT_QPA_PLATFORM=xcb
run() { xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$scratch/mapped.sh" "$@"; }
engine=$(run "$build/lr" "$scratch/bench.lr")
qt=$(run "$build/window_qt_bench" "Bench Window")
awk -v e="$engine" -v q="$qt" 'BEGIN { printf "window start-up: lr %.1f ms, Qt widget %.1f ms, ratio %.2f (aim: 1.5 or less)\n", e / 1000, q / 1000, e / q }'
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$build/window_move_bench"
