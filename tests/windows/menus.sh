#!/usr/bin/env bash
# Menus of the engine in a real window on an X server (run by
# tests/run_xvfb.sh), chosen as a user would with xdotool: a popup button
# on the card opened with the pointer and chosen with the keys, a pulldown
# left with Tab for the next pulldown of the row (tabKey sent first), then
# the File menu of the stack's menu bar, whose Quit item quits.
#
#   menus.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Menu Case"
  set the defaultStack to "Menu Case"
  set the rect of this stack to "50,60,250,260"
  create group "bar"
  create button "File" in group "bar"
  set the style of button "File" to "menu"
  set the menuMode of button "File" to "pulldown"
  set the text of button "File" to "Open" & return & "Quit/Q"
  set the visible of group "bar" to false
  set the menubar of this stack to "bar"
  create button "Parts"
  set the rect of button "Parts" to 0,60,200,180
  set the style of button "Parts" to "menu"
  set the menuMode of button "Parts" to "popup"
  set the text of button "Parts" to "Sepal" & return & "Petal"
  create button "Fruit"
  set the rect of button "Fruit" to 0,0,95,50
  create button "Veg"
  set the rect of button "Veg" to 100,0,195,50
  repeat for each item b in "Fruit,Veg"
    set the style of button b to "menu"
    set the menuMode of button b to "pulldown"
  end repeat
  set the text of button "Fruit" to "Apple" & return & "Pear"
  set the text of button "Veg" to "Carrot" & return & "Leek"
  put "on tabKey" & return & "put " & quote & "tabKey," & quote & " after url " & quote & "file:$out" & quote & return & "pass tabKey" & return & "end tabKey" & return into s
  put "on menuPick t" & return & "put " & quote & "menuPick " & quote & " & t & " & quote & "," & quote & " after url " & quote & "file:$out" & quote & return & "if t is " & quote & "Quit" & quote & " then quit" & return & "end menuPick" & return after s
  set the script of card 1 of this stack to s
  save stack "Menu Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

open_case_window "^Menu Case \\*$"
xdotool windowfocus --sync "$id" 2> /dev/null || true
# The points below are the window's, with the menu bar above the card's
# 200 rows.
await_menu_bar 200
# The popup: pressed and released in place it stays open; Down twice and
# Return choose its second item.
xdotool mousemove --window "$id" 50 120
xdotool click 1
await_menu
xdotool key Down Down Return
await_menu closed
# The pulldown Fruit stays open after its click; Tab goes on to Veg, whose
# first item Return chooses.
xdotool mousemove --window "$id" 40 45
xdotool click 1
await_menu
xdotool key Tab
wait_for 10 file_holds "$out" "tabKey," || echo "no tabKey"
await_menu
xdotool key Return
await_menu closed
# The menu bar lies above the card: its File menu, the second item.
xdotool mousemove --window "$id" 15 8
xdotool click 1
await_menu
xdotool key Down Down Return
status=0
wait_for_quit
heard=$(cat "$out" 2> /dev/null)
if [ "$heard" != "menuPick Petal,tabKey,menuPick Carrot,menuPick Quit," ]; then
  echo "heard: '$heard', expected: 'menuPick Petal,tabKey,menuPick Carrot,menuPick Quit,'"
  status=1
fi
exit $status
