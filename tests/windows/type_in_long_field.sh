#!/usr/bin/env bash
# Typing into a long scrolled field (run by tests/run_xvfb.sh): xdotool
# clicks on a shown line, types, splits the line with Return and joins it
# again with BackSpace, types a line long enough to wrap; Escape's handler
# moves the focus away and gives a second field the same text and scroll
# at once. The two fields' measures and pixels are the same.
#
#   type_in_long_field.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.lrs" <<LRS
on openCard
  repeat with i = 1 to 3000
    put "line " & i & " of the text" & return after t
  end repeat
  put t into field "A"
  set the vScroll of field "A" to 20000
  put "ready" into url "file:$out.ready"
end openCard
on escapeKey
  focus on field "C"
  put the vScroll of field "A" && the formattedHeight of field "A" into r
  put field "A" into field "B"
  set the vScroll of field "B" to the vScroll of field "A"
  put r && the vScroll of field "B" && the formattedHeight of field "B" && the number of lines of field "A" into url "file:$out"
end escapeKey
LRS
cat > "$work/make.lrs" <<LRS
on startUp
  create stack "Long Typing"
  set the defaultStack to "Long Typing"
  set the rect of this stack to "40,60,500,400"
  repeat for each item f in "A,B,C"
    create field f
    set the textFont of field f to "DejaVu Sans"
    set the textSize of field f to 12
    set the vScrollbar of field f to true
  end repeat
  set the rect of field "A" to "10,10,220,330"
  set the rect of field "B" to "240,10,450,330"
  set the rect of field "C" to "10,332,40,338"
  set the script of card 1 of this stack to url "binfile:$work/card.lrs"
  save stack "Long Typing" as "$work/case.lr"
end startUp
LRS
make_case_stack
open_case_window "^Long Typing"
status=0
wait_for 30 test -s "$out.ready" || { echo "the field was not filled"; exit 1; }
# The card lies below the menu bar rows: clicks go by the window's height.
rows=$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: [0-9]*x//p')
click_in_window 120 $((rows - 340 + 100))
xdotool type --delay 30 "typed "
xdotool key Return
xdotool type --delay 30 "split"
xdotool key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 20 "and a line long enough to wrap in the narrow field "
xdotool key Escape
wait_for 20 test -s "$out" || { echo "no answer to Escape"; exit 1; }
read -r scrollA heightA scrollB heightB lines < "$out"
[ "$scrollA $heightA" = "$scrollB $heightB" ] || { echo "measures differ: $(cat "$out")"; status=1; }
[ "$lines" = 3000 ] || { echo "lines: $lines"; status=1; }

if ! wait_for 10 card_areas_match 340 10 240 210 320 10; then
  echo "the typed field's pixels differ from those of the field given its text at once"
  status=1
fi
exit $status
