#!/usr/bin/env bash
# The engine itself in a window on an X server (run by tests/run_xvfb.sh):
# a stack saved by a script opens with its title and size; a click of the
# pointer and a press of Return, made by xdotool as a user's would be,
# reach the card's handlers, and Return quits.
#
#   click_and_key.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/make.lrs" <<LRS
on startUp
  set the name of this stack to "Window Case"
  set the rect of this stack to "50,60,250,210"
  put "on mouseUp b" & return & "put " & quote & "mouseUp " & quote & " & b & " & quote & "," & quote & " after url " & quote & "file:$out" & quote & return & "end mouseUp" & return into s
  put "on rawKeyDown k" & return & "put k & " & quote & "," & quote & " after url " & quote & "file:$out" & quote & return & "if k is 65293 then quit" & return & "end rawKeyDown" & return after s
  set the script of card 1 of this stack to s
  save this stack as "$work/case.lr"
end startUp
LRS
make_case_stack

open_case_window "^Window Case \\*$"
geometry=$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "200x150" ] || { echo "window size $geometry, not 200x150"; exit 1; }
xdotool mousemove --window "$id" 30 40
xdotool click 1
xdotool windowfocus --sync "$id" 2> /dev/null || true
xdotool key Return
status=0
wait_for_quit
heard=$(cat "$out" 2> /dev/null)
if [ "$heard" != "mouseUp 1,65293," ]; then
  echo "heard: '$heard', expected: 'mouseUp 1,65293,'"
  status=1
fi
exit $status
