#!/usr/bin/env bash
# A snapshot without a rectangle, on an X server (run by tests/run_xvfb.sh):
# the user drags out the area with xdotool over a still picture of the
# screen, and the image holds what was there (the white card on the left,
# the black screen on the right); a click takes the whole window under
# it; a click where no window is takes nothing.
#
#   snapshot_dragged_out.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.txt" <<LRS
on functionKey n
  if n is 12 then quit
  import snapshot
  put the number of images && the width of last image && the height of last image into tLine
  put the imageData of last image into tPixels
  put the width of last image into tWidth
  if tWidth > 110 then put " /" && charToNum(char 2 of tPixels) && charToNum(char (10 * tWidth + 110) * 4 + 2 of tPixels) after tLine
  put tLine & return after url "binfile:$out"
end functionKey
LRS

make_card_stack "Snapshot Case" "50,60,350,260" card.txt

open_case_window "^Snapshot Case"
click_in_window 20 20
# The still picture of the screen that a snapshot is taken from: a window
# of the engine's over the whole screen.
still_shown() {
  local w
  for w in $(xdotool search --onlyvisible --class lumorand 2> /dev/null); do
    xdotool getwindowgeometry "$w" 2> /dev/null | grep -q 'Geometry: 1280x1024' && return 0
  done
  return 1
}
# Asks for a snapshot with the function key and waits for the still picture.
snapshot_key() {
  xdotool windowfocus --sync "$id" 2> /dev/null || true
  xdotool key "$1"
  wait_for 10 still_shown || echo "no still picture after $1"
}
# Waits for the handler to have written its line for the snapshot.
lines_heard() {
  [ "$({ wc -l < "$out"; } 2> /dev/null || echo 0)" -ge "$1" ]
}
await_line() {
  wait_for 10 lines_heard "$1" || echo "no line $1 for the snapshot"
}
# Dragged out from 300,200 to 420,280: 120 by 80 pixels.
snapshot_key F5
xdotool mousemove 300 200 mousedown 1
xdotool mousemove 360 240 mousemove 420 280
sleep 0.2
xdotool mouseup 1
await_line 1
# A click on the window, then a click beside it.
snapshot_key F6
xdotool mousemove 150 150 click 1
await_line 2
snapshot_key F7
xdotool mousemove 900 900 click 1
await_line 3
xdotool windowfocus --sync "$id" 2> /dev/null || true
xdotool key F12
status=0
wait_for_quit
expect_file "$out" "$(printf '1 120 80 / 255 0\n2 300 200 / 255 255\n2 300 200 / 255 255')"
exit $status
