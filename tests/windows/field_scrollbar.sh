#!/usr/bin/env bash
# A field's own scrollbar in a window answers the mouse as a scrollbar
# control does: a click on the track below the thumb scrolls down by about
# a page, holding the mouse there keeps scrolling, dragging the thumb to
# the bottom reaches the end; Ctrl+Home and Ctrl+End go all the way in a
# 2,000-line text (taller than 32,767 pixels).
#
#   field_scrollbar.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.script" <<SCRIPT
on openCard
  set the vScroll of field 1 to 1000000
  put the vScroll of field 1 into url "file:$out"
  set the vScroll of field 1 to 0
end openCard
on escapeKey
  put "," & the vScroll of field 1 after url "file:$out"
end escapeKey
SCRIPT
cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Scroll Case"
  set the defaultStack to "Scroll Case"
  set the rect of this stack to "50,60,350,260"
  create field "f"
  set the rect of field "f" to "10,10,290,190"
  set the vScrollbar of field "f" to true
  repeat with i = 1 to 2000
    put "line" && i & return after t
  end repeat
  put t into field "f"
  set the script of card 1 to url "file:$work/card.script"
  save stack "Scroll Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

open_case_window "^Scroll Case"
# The card's openCard writes the text's height first (it puts the file
# anew); each Escape then adds the field's scroll.
wait_for 20 test -s "$out" || { echo "openCard did not write the text's height"; exit 1; }
checkpoint() { xdotool key Escape; sleep 0.3; }
xdotool windowfocus --sync "$id" 2> /dev/null || true
click_in_window 279 150         # the track below the thumb
checkpoint
xdotool mousemove --window "$id" 279 170 mousedown 1
sleep 1
xdotool mouseup 1
sleep 0.3
checkpoint
click_in_window 100 60           # into the text: the field takes the focus
xdotool key ctrl+Home
sleep 0.3
checkpoint
# The thumb, at the top below the up arrow, dragged past the bottom.
xdotool mousemove --window "$id" 279 32 mousedown 1
for y in 60 100 140 180 195; do
  sleep 0.1
  xdotool mousemove --window "$id" 279 $y
done
sleep 0.2
xdotool mouseup 1
sleep 0.3
checkpoint
xdotool key ctrl+Home
sleep 0.3
checkpoint
xdotool key ctrl+End
sleep 0.3
checkpoint
shot=${LR_SHOT:-}
[ -n "$shot" ] && xwd -root -silent | xwdtopnm 2> /dev/null | pnmtopng > "$shot"
status=0
# The height and six scrolls, once the engine has had the last Escape.
all_heard() {
  [ "$(tr ',' '\n' < "$out" | grep -c '^[0-9][0-9]*$')" -ge 7 ]
}
wait_for 20 all_heard || echo "not every Escape was heard: '$(cat "$out")'"
IFS=, read -r max page held home dragged home2 end < "$out"
[ "$max" -gt 32767 ] || { echo "the text is not taller than 16 bits: $max"; status=1; }
[ "$page" -gt 50 ] && [ "$page" -le 180 ] || { echo "a track click scrolled $page"; status=1; }
[ "$held" -gt "$page" ] || { echo "holding on the track did not go on: $held"; status=1; }
[ "$dragged" -ge $((max - 200)) ] || { echo "the thumb dragged to the bottom reached $dragged of $max"; status=1; }
# The caret's line shows whole: the first and last line each within a few
# pixels of the ends.
[ "$home" -le 4 ] && [ "$home2" -le 4 ] || { echo "Ctrl+Home reached $home, $home2"; status=1; }
[ "$end" -ge $((max - 4)) ] || { echo "Ctrl+End reached $end of $max"; status=1; }
exit $status
