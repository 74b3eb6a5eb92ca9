#!/usr/bin/env bash
# The tools on a card with no control under the mouse, driven by xdotool:
# the pointer tool's marquee selects the buttons it covers, the field,
# image and player tools make a control where they are dragged (and
# select it), a paint tool paints into a new image as large as the card,
# and the dropper sends "colorChanged".
#
#   card_tools.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.script" <<SCRIPT
global gTool
on colorChanged
  put "colorChanged," after url "file:$out"
end colorChanged
on rawKeyDown k
  put item offset(numToChar(k), "123456") of "pointer,field,pencil,image,player,dropper" into t
  if t is not empty then
    put t into gTool
    choose t tool
  else if numToChar(k) is "r" then
    put the selectedObjects into tSelected
    put gTool & ":" & the number of buttons & "/" & the number of fields & "/" & the number of images & "/" & the number of players & "/" & the number of lines of tSelected & "/" & the selected of button "a" & the selected of button "far" & "," after url "file:$out"
  end if
end rawKeyDown
SCRIPT
cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Tools Case"
  set the defaultStack to "Tools Case"
  set the rect of this stack to "50,60,450,360"
  create button "a"
  set the rect of button "a" to 20,20,80,40
  create button "b"
  set the rect of button "b" to 20,60,80,80
  create button "far"
  set the rect of button "far" to 300,20,360,40
  set the script of card 1 to url "file:$work/card.script"
  save stack "Tools Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

open_case_window "^Tools Case"
xdotool windowfocus --sync "$id" 2> /dev/null || true
# Keys 1 to 6 choose the tools, "r" reports what the card holds.
drag() {
  xdotool mousemove --window "$id" "$1" "$2" mousedown 1
  sleep 0.2
  xdotool mousemove --window "$id" $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 ))
  sleep 0.2
  xdotool mousemove --window "$id" "$3" "$4"
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
}
step() { xdotool key "$1"; sleep 0.3; }
step 1; drag 10 10 120 100; step r
step 2; drag 150 150 250 200; step r
step 3; drag 100 250 140 280; step r
step 4; drag 260 150 300 200; step r
step 5; drag 300 220 380 280; step r
step 6; xdotool mousemove --window "$id" 200 120 click 1; sleep 0.3
shot=${LR_SHOT:-}
[ -n "$shot" ] && xwd -root -silent | xwdtopnm 2> /dev/null | pnmtopng > "$shot"
status=0
expect_file "$out" "$(printf '%s' \
  'pointer:3/0/0/0/2/truefalse,' \
  'field:3/1/0/0/1/falsefalse,' \
  'pencil:3/1/1/0/0/falsefalse,' \
  'image:3/1/2/0/1/falsefalse,' \
  'player:3/1/2/1/1/falsefalse,' \
  'colorChanged,')"
exit $status
