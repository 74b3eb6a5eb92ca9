#!/usr/bin/env bash
# Typing Greek, Cyrillic, Japanese and an emoji into a field of the engine's
# window on an X server (run by tests/run_xvfb.sh): xdotool clicks into the
# field and types them between Roman words, Backspace takes the emoji back
# whole, two dead keys compose an e acute and an a caron, and Escape's
# handler writes the field's unicodeText as UTF-8 and the keyDown messages
# heard (none for the other scripts nor for what the dead keys composed),
# then quits.
#
#   type_other_scripts.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/typed.txt"

cat > "$work/make.lrs" <<LRS
on startUp
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Scripts Case"
  set the defaultStack to "Scripts Case"
  set the rect of this stack to "50,60,450,200"
  create field "notes"
  set the rect of field "notes" to "10,10,390,60"
  put "on keyDown k" & return & "put k & comma after url " & quote & "file:$out.log" & quote & return & "pass keyDown" & return & "end keyDown" & return into s
  set the script of field "notes" to s
  put "on escapeKey" & return & "put uniDecode(the unicodeText of field 1, " & quote & "UTF8" & quote & ") & return & url " & quote & "file:$out.log" & quote & " into url " & quote & "binfile:$out" & quote & return & "quit" & return & "end escapeKey" & return into c
  set the script of card 1 of this stack to c
  save stack "Scripts Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

bind_keys Greek_alpha Greek_beta Greek_gamma Cyrillic_PE Cyrillic_er Cyrillic_i Cyrillic_ve \
  Cyrillic_ie Cyrillic_te U65E5 U672C U1F600 dead_acute dead_caron
open_case_window "^Scripts Case"
click_in_window 100 30
xdotool type --delay 40 "ab αβγ Привет 日本😀"
xdotool key BackSpace
xdotool type --delay 40 "!"
xdotool key --delay 40 dead_acute e dead_caron a
xdotool key Escape
status=0
wait_for_quit
expect_file "$out" "$(printf 'ab αβγ Привет 日本!éǎ\na,b, , , ,!,')"
exit $status
