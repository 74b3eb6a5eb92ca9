#!/usr/bin/env bash
# A drag and drop made by xdotool on an X server (run by
# tests/run_xvfb.sh): a button's mouseDown sets the drag data, the pressed
# mouse carries it over the card, whose "mouseMove" accepts it each time
# (the card hears no "dragEnter"), and the release drops it on the card
# ("dragDrop" with the text).
#
#   drop_on_card.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.txt" <<LRS
on dragEnter
  if the target is me then put "dragEnter" & return after url "binfile:$out"
end dragEnter
on mouseMove
  if the target is me then set the acceptDrop to true
end mouseMove
on dragDrop
  put "dragDrop" && the dragData["text"] & return after url "binfile:$out"
end dragDrop
on dragEnd
  put "dragEnd" & return after url "binfile:$out"
end dragEnd
on functionKey
  quit
end functionKey
LRS

cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Drop Case"
  set the defaultStack to "Drop Case"
  set the rect of this stack to "50,60,350,260"
  create button "carried"
  set the rect of button "carried" to "10,10,110,40"
  set the script of button "carried" to "on mouseDown" & return & "set the dragData[" & quote & "text" & quote & "] to " & quote & "on the card" & quote & return & "end mouseDown"
  set the script of card 1 of this stack to url "binfile:$work/card.txt"
  save stack "Drop Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

open_case_window "^Drop Case"
xdotool windowfocus --sync "$id" 2> /dev/null || true
xdotool mousemove --window "$id" 40 25
sleep 0.3
xdotool mousedown 1
for step in 60 90 120 150 160 170; do
  xdotool mousemove --window "$id" "$step" "$step"
  sleep 0.1
done
xdotool mouseup 1
sleep 0.5
xdotool key F1
status=0
wait_for_quit
expect_file "$out" "$(printf 'dragEnd\ndragDrop on the card')"
exit $status
