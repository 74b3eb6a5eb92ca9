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
sleep 0.3
# Dragged out from 300,200 to 420,280: 120 by 80 pixels.
xdotool key F5
sleep 0.5
xdotool mousemove 300 200 mousedown 1
xdotool mousemove 360 240 mousemove 420 280
sleep 0.2
xdotool mouseup 1
sleep 0.5
# A click on the window, then a click beside it.
xdotool windowfocus --sync "$id" 2> /dev/null || true
xdotool key F6
sleep 0.5
xdotool mousemove 150 150 click 1
sleep 0.5
xdotool windowfocus --sync "$id" 2> /dev/null || true
xdotool key F7
sleep 0.5
xdotool mousemove 900 900 click 1
sleep 0.5
xdotool windowfocus --sync "$id" 2> /dev/null || true
xdotool key F12
status=0
wait_for_quit
expect_file "$out" "$(printf '1 120 80 / 255 0\n2 300 200 / 255 255\n2 300 200 / 255 255')"
exit $status
