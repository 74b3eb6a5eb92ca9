#!/usr/bin/env bash
# Typing into a field of the engine's window on an X server (run by
# tests/run_xvfb.sh): xdotool clicks into the field, types two lines with a
# correction and a word deleted, then Escape, whose handler writes the
# field's text, its selection and the messages heard, and quits.
#
#   type_in_field.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Typing Case"
  set the defaultStack to "Typing Case"
  set the rect of this stack to "50,60,350,260"
  create field "notes"
  set the rect of field "notes" to "10,10,290,150"
  put "on returnInField" & return & "put " & quote & "return," & quote & " after url " & quote & "file:$out.log" & quote & return & "pass returnInField" & return & "end returnInField" & return into s
  put "on closeField" & return & "put " & quote & "closeField," & quote & " after url " & quote & "file:$out.log" & quote & return & "end closeField" & return after s
  set the script of field "notes" to s
  put "on escapeKey" & return & "put field " & quote & "notes" & quote & " & return & the selectedChunk & return & url " & quote & "file:$out.log" & quote & " into url " & quote & "binfile:$out" & quote & return & "quit" & return & "end escapeKey" & return into c
  set the script of card 1 of this stack to c
  save stack "Typing Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

open_case_window "^Typing Case"
click_in_window 100 60
xdotool type --delay 30 "Rosa canina"
xdotool key Return
xdotool type --delay 30 "Viola odoraxx"
xdotool key BackSpace BackSpace
xdotool type --delay 30 "ta L."
xdotool key ctrl+BackSpace
xdotool key Escape
status=0
wait_for_quit
expect_file "$out" "$(printf 'Rosa canina\nViola odorata \nchar 27 to 26 of field 1\nreturn,')"
exit $status
