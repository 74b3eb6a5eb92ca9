#!/usr/bin/env bash
# The engine's own "Answer Dialog" and "Ask Dialog" in a window: each form
# of answer and ask opened from a button, answered by a click, a typed
# text, Return or Escape through xdotool; "it" and the result of each are
# checked, a timer keeps moving while a dialog is up, answer and ask "as
# sheet" open in the sheet mode (6), and a stack of the script named
# "Answer Dialog" is used instead of the engine's.
#
#   engine_dialogs.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"
ticks="$work/ticks.txt"
q='" & quote & "'

# The statements, one a line: button N runs line N and writes
# "it|the result" as a line.
cat > "$work/lines.txt" <<TXT
answer information "Hello" with "OK" or "Cancel" titled "Greeting"
answer question "Go on?" with "Yes" or "No"
answer warning "Careful"
answer error "Broken" with "Cancel" or "Retry"
ask "Name?" with "Bob" titled "Who"
ask "Name?" titled "Nobody"
ask password "Secret?" titled "Key"
global gTicks; put gTicks into t; answer "Wait" titled "Timer"; put (gTicks - t >= 10) && it into it
send "peekMode" to this card in 100 milliseconds; answer "Sheet" titled "Sheety" as sheet
send "peekMode" to this card in 100 milliseconds; ask "Sheet" titled "Asked" as sheet
create stack "Answer Dialog"; set the script of it to url "file:$work/own.lrs"; close stack "Answer Dialog"; answer "x"
TXT
# The script's own "Answer Dialog": it answers 42 at once, and what its
# handlers leave in the result (the id of a message sent later) is not the
# result of answer.
cat > "$work/own.lrs" <<'LRS'
on openStack
  set the dialogData to 42
  send "closeIt" to me in 10 milliseconds
end openStack
on closeIt
  close me
  send "nothing" to me in 100 seconds
end closeIt
LRS
cat > "$work/make.lrs" <<LRS
on startUp
  create stack "Dialog Case"
  set the defaultStack to "Dialog Case"
  set the rect of this stack to "100,100,800,400"
  put 0 into n
  repeat for each line s in url "file:$work/lines.txt"
    add 1 to n
    create button ("b" & n)
    set the rect of button ("b" & n) to (10 + 60 * (n - 1)) & ",10," & (60 + 60 * (n - 1)) & ",40"
    replace ";" with return in s
    set the script of button ("b" & n) to "on mouseUp" & return & s & return & \
      "put it & ${q}|${q} & the result & linefeed after url ${q}binfile:$out${q}" & return & "end mouseUp"
  end repeat
  put "on tick" & return & "global gTicks" & return & "add 1 to gTicks" & return & \
    "put gTicks into url ${q}file:$ticks${q}" & return & \
    "send ${q}tick${q} to me in 20 milliseconds" & return & "end tick" & return into s
  put "on openStack" & return & "tick" & return & "end openStack" & return after s
  put "on peekMode" & return & "put ${q}Answer Dialog${q} into d" & return & "if there is no stack d then put ${q}Ask Dialog${q} into d" & return & "put the mode of stack d into url ${q}file:$work/mode.txt${q}" & return & "end peekMode" & return after s
  set the script of this card to s
  save stack "Dialog Case" as "$work/case.lr"
end startUp
LRS
make_case_stack

open_case_window "^Dialog Case"
status=0

# Clicks button N of the case and waits for the dialog titled $2: its
# window in $dialog, its size in $dw and $dh.
open_dialog() {
  click_in_window $((35 + 60 * ($1 - 1))) 25
  dialog=$(find_window "^$2\$" 10)
  [ -n "$dialog" ] || { echo "no dialog titled $2"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^WIDTH/dw/; s/^HEIGHT/dh/')"
  xdotool windowfocus --sync "$dialog" 2> /dev/null || true
}

# Clicks the button of the dialog whose centre is $1 pixels left of its
# right edge, on the row of buttons.
click_dialog_button() {
  xdotool mousemove --window "$dialog" $((dw - $1)) $((dh - 28))
  xdotool click 1
}

# Whether the file holds at least $2 lines.
holds_lines() {
  [ "$(wc -l < "$1" 2> /dev/null || echo 0)" -ge "$2" ]
}
# Whether the window is not on the screen any more.
window_gone() {
  ! xwininfo -id "$1" 2> /dev/null | grep -q IsViewable
}
# Waits for the answer to be written and the dialog's window to go, so
# that the next dialog of the same title is not taken for this one.
wait_answer() {
  wait_for 20 holds_lines "$out" "$1"
  wait_for 20 window_gone "$dialog"
}
# Whether the timer ticked $1 times since the dialog opened.
ticked() {
  [ $(($(cat "$ticks" 2> /dev/null || echo 0) - opened)) -ge "$1" ]
}

# The rightmost button's centre is 52 pixels left of the edge, the one
# before it 134.
open_dialog 1 Greeting; click_dialog_button 134; wait_answer 1
open_dialog 2 "Answer Dialog"; xdotool key Return; wait_answer 2
open_dialog 2 "Answer Dialog"; xdotool key Escape; wait_answer 3
open_dialog 3 "Answer Dialog"; xdotool key Return; wait_answer 4
open_dialog 4 "Answer Dialog"; xdotool key Escape; wait_answer 5
open_dialog 5 Who; xdotool type --delay 50 "Alice"; xdotool key Return; wait_answer 6
open_dialog 6 Nobody; xdotool type --delay 50 "zz"; xdotool key Escape; wait_answer 7
open_dialog 7 Key; xdotool type --delay 50 "pw1"; xdotool key BackSpace; xdotool type "2"; click_dialog_button 52
wait_answer 8
open_dialog 8 Timer; opened=$(cat "$ticks"); wait_for 20 ticked 15; xdotool key Return; wait_answer 9
# Answer and ask as a sheet: the dialog's stack is in the sheet mode.
for n in 9 10; do
  rm -f "$work/mode.txt"
  title=Sheety
  [ $n = 10 ] && title=Asked
  open_dialog $n $title
  wait_for 20 file_is "$work/mode.txt" 6 || { echo "$title: the mode was '$(cat "$work/mode.txt")', not 6"; status=1; }
  xdotool key Return; wait_answer $((n + 1))
done
click_in_window $((35 + 60 * 10)) 25; wait_answer 12

expect_file "$out" "OK|
No|
|Cancel
OK|
Cancel|
Alice|
|Cancel
pw2|
true OK|
OK|
|
42|"
exit $status
