#!/usr/bin/env bash
# Keys typed by xdotool into a field of the engine's window on an X server
# (run by tests/run_xvfb.sh): Escape types nothing, also when it closes a
# menu of the menu bar; a command key that a menu item has chooses the
# item and sends no editing message ("undoKey"), in a field too, while one
# no item has sends its message ("pasteKey"); Caps Lock is read as the
# lock it is; keypad 5 is 65437, with Shift 65461.
#
#   keys.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.txt" <<LRS
on menuPick what
  heard "menuPick" && what
end menuPick
on undoKey
  heard "undoKey"
end undoKey
on pasteKey
  heard "pasteKey"
end pasteKey
on rawKeyDown k
  if k is 65437 or k is 65461 then heard "rawKeyDown" && k
  pass rawKeyDown
end rawKeyDown
on functionKey n
  if n is 5 then heard "capsLockKey" && the capsLockKey
  if n is 12 then
    heard "field" && field "notes"
    quit
  end if
end functionKey
on heard what
  put what & return after url "binfile:$out"
end heard
LRS

cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Key Case"
  set the defaultStack to "Key Case"
  set the rect of this stack to "50,60,350,260"
  create group "bar"
  create button "Edit" in group "bar"
  set the style of button "Edit" to "menu"
  set the menuMode of button "Edit" to "pulldown"
  set the text of button "Edit" to "Undo/Z" & return & "Copy/C"
  set the menubar of this stack to "bar"
  set the visible of group "bar" to false
  create field "notes"
  set the rect of field "notes" to "10,10,290,150"
  set the script of card 1 of this stack to url "binfile:$work/card.txt"
  save stack "Key Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

open_case_window "^Key Case"
click_in_window 100 60
xdotool type --delay 30 "ab"
xdotool key Escape
# The window shows the menu bar above the card: open its menu, close it
# with Escape.
await_menu_bar 200
xdotool mousemove --window "$id" 20 8 click 1
await_menu
xdotool key Escape
await_menu closed
xdotool type --delay 30 "c"
xdotool key ctrl+z ctrl+v
xdotool key Caps_Lock
xdotool type --delay 30 "d"
xdotool key F5 Caps_Lock F5
xdotool key KP_Begin shift+KP_Begin
xdotool key F12
status=0
wait_for_quit
expect_file "$out" "$(printf '%s\n' "menuPick Undo" "pasteKey" "capsLockKey down" "capsLockKey up" \
  "rawKeyDown 65437" "rawKeyDown 65461" "field abcD")"
exit $status
