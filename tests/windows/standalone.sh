#!/usr/bin/env bash
# A standalone: the engine with a stack appended to it and the offset of
# that stack written into its marker opens the stack in a window of its
# own when started (run by tests/run_xvfb.sh).
#
#   standalone.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"

cat > "$work/make.lrs" <<LRS
on startUp
  set the name of this stack to "Standing Alone"
  set the rect of this stack to "80,90,280,190"
  save this stack as "$work/case.lr"
end startUp
LRS
make_case_stack
# The engine's marker (eight letters and "X") becomes the eight letters and
# the offset of the stack appended at its end.
python3 - "$engine" "$work/case.lr" "$work/app" <<'PY' || { echo "the standalone was not made"; exit 1; }
import sys
engine = open(sys.argv[1], 'rb').read()
stack = open(sys.argv[2], 'rb').read()
marker = b'ZYZYZYZYX\0'
at = engine.find(marker)
assert at >= 0 and engine.find(marker, at + 1) < 0
offset = str(len(engine)).encode()
assert len(offset) < 11
engine = engine[:at + 8] + offset + b'\0' + engine[at + 9 + len(offset):]
open(sys.argv[3], 'wb').write(engine + stack)
PY
chmod +x "$work/app"
status=0
"$work/app" &
pid=$!
pids+=($pid)
id=$(find_window "^Standing Alone" 20)
[ -n "$id" ] || { echo "the standalone showed no window"; exit 1; }
geometry=$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "200x100" ] || { echo "window size $geometry, not 200x100"; status=1; }
exit $status
