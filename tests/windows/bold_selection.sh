#!/usr/bin/env bash
# The common Bold of an Edit menu in a window: text selected by dragging
# over it with the mouse, Ctrl+B (the menu item's command key) sends
# menuPick, whose handler sets the textStyle of the selectedChunk; only the
# selected word turns bold.
#
#   bold_selection.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/bar.script" <<SCRIPT
on menuPick pItem
  if pItem is "Bold" then set the textStyle of the selectedChunk to "bold"
  put the selectedChunk & "|" & the htmlText of field "notes" into url "file:$out"
end menuPick
SCRIPT
cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Bold Case"
  set the defaultStack to "Bold Case"
  set the rect of this stack to "50,60,350,260"
  create field "notes"
  set the rect of field "notes" to "10,40,290,150"
  set the textFont of field "notes" to "Helvetica"
  set the textSize of field "notes" to 14
  put "plain words here" into field "notes"
  create group "bar"
  create button "Edit" in group "bar"
  set the rect of button "Edit" to "0,0,60,20"
  set the style of button "Edit" to "menu"
  set the menuMode of button "Edit" to "pulldown"
  set the text of button "Edit" to "Bold/B"
  set the script of group "bar" to url "file:$work/bar.script"
  set the menubar of this stack to "bar"
  save stack "Bold Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

open_case_window "^Bold Case"
xdotool windowfocus --sync "$id" 2> /dev/null || true
# The window shows the card below the menu group (24 rows high), under
# the stack's menu bar, which comes once the stack has the focus: 176 rows
# of card, and the bar above them once the window is taller.
shown=176
await_menu_bar $shown
top=$(( $(window_height) - shown ))
# Press before the second word, drag to its end (row 50 of the card).
y=$((top + 50 - 24))
xdotool mousemove --window "$id" 58 $y mousedown 1
sleep 0.2
xdotool mousemove --window "$id" 80 $y
sleep 0.2
xdotool mousemove --window "$id" 95 $y mouseup 1
sleep 0.3
xdotool key ctrl+b
wait_for 20 file_holds "$out" "|"
shot=${LR_SHOT:-}
[ -n "$shot" ] && xwd -root -silent | xwdtopnm 2> /dev/null | pnmtopng > "$shot"
status=0
expect_file "$out" "char 7 to 11 of field 1|<p>plain <b>words</b> here</p>"
exit $status
