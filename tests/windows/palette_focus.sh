#!/usr/bin/env bash
# A palette never takes the keyboard (run by tests/run_xvfb.sh): with a
# document window and a palette open, keys typed after focusing the
# document, and after a click on the palette's button, go to the
# document's field; the click itself reaches the palette. Opening the
# palette and clicking it make it the active window, so the document hears
# "suspendStack" each time, and "resumeStack" when it is clicked or typed
# into again. Done on the bare X server, then again under a window manager
# (openbox).
#
#   palette_focus.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/make.lrs" <<LRS
on startUp
  set the name of this stack to "Focus Case"
  set the rect of this stack to "50,60,350,260"
  create field "notes"
  set the rect of field "notes" to "10,10,290,150"
  put "on openStack" & return & "palette stack " & quote & "Tools" & quote & return & "end openStack" & return into s
  put "on functionKey n" & return & "put field " & quote & "notes" & quote & " & return after url " & quote & "binfile:$out" & quote & return & "quit" & return & "end functionKey" & return after s
  repeat for each item m in "suspendStack,resumeStack"
    put "on" && m & return & "put " & quote & m & quote & " & return after url " & quote & "binfile:$out" & quote & return & "end" && m & return after s
  end repeat
  set the script of card 1 of this stack to s
  create stack "Tools"
  set the mainStack of stack "Tools" to "Focus Case"
  set the rect of stack "Tools" to "420,60,560,160"
  set the defaultStack to "Tools"
  create field "tool notes"
  set the rect of field "tool notes" to "10,10,130,40"
  create button "press"
  set the rect of button "press" to "10,60,110,90"
  set the script of button "press" to "on mouseUp" & return & "put " & quote & "pressed" & quote & " & return after url " & quote & "binfile:$out" & quote & return & "end mouseUp"
  save stack "Focus Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

run_case() {
  rm -f "$out"
  open_case_window "^Focus Case"
  palette=$(find_window "^Tools" 20)
  [ -n "$palette" ] || { echo "no palette window"; exit 1; }
  sleep 0.5
  click_in_window 100 60
  xdotool type --delay 30 "ab"
  xdotool windowactivate --sync "$id" 2> /dev/null || xdotool windowfocus --sync "$id" 2> /dev/null
  sleep 0.3
  xdotool type --delay 30 "cd"
  xdotool mousemove --window "$palette" 40 75 click 1
  sleep 0.5
  xdotool type --delay 30 "ef"
  xdotool key F12
  wait_for_quit
  expect_file "$out" "$(printf "suspendStack\nresumeStack\nsuspendStack\npressed\nresumeStack\nabcdef\nsuspendStack")"
}
status=0
run_case
[ $status -eq 0 ] || { echo "(without a window manager)"; exit $status; }
start_window_manager
run_case
[ $status -eq 0 ] || echo "(under openbox)"
exit $status
