#!/usr/bin/env bash
# Script errors in a window with nothing handling "errorDialog": the
# engine shows its own "Script Error" dialog and writes the line it writes
# without windows to standard error. A run-time error in a button's
# mouseUp, a call of a handler that does not exist and a stack script that
# does not compile each show it; a script's own errorDialog handler gets
# the error instead.
#
#   engine_error_dialog.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"
q='" & quote & "'

cat > "$work/make.lrs" <<LRS
on startUp
  create stack "Error Case"
  set the defaultStack to "Error Case"
  set the rect of this stack to "100,100,500,300"
  create button "bad"
  set the rect of button "bad" to "10,10,90,40"
  set the script of button "bad" to "on mouseUp" & return & "put 1 + ${q}abc${q} into x" & return & "end mouseUp"
  create button "missing"
  set the rect of button "missing" to "110,10,190,40"
  set the script of button "missing" to "on mouseUp" & return & "  noSuchHandler 1, 2" & return & "end mouseUp"
  create button "own"
  set the rect of button "own" to "210,10,290,40"
  set the script of button "own" to "on mouseUp" & return & "put 1 + ${q}abc${q} into x" & return & "end mouseUp" & \\
    return & "on errorDialog e" & return & "put ${q}handled ${q} & item 1 of e into url ${q}file:$out${q}" & return & \\
    "end errorDialog"
  save stack "Error Case" as "$work/case.lr"
  create stack "Broken Case"
  set the rect of stack "Broken Case" to "100,100,300,200"
  set the script of stack "Broken Case" to "on openStack" & return & "put into into" & return & "end openStack"
  save stack "Broken Case" as "$work/broken.lr"
end startUp
LRS
make_case_stack

status=0
# Waits for the error dialog: its window in $dialog, its size in $dw, $dh.
wait_error_dialog() {
  dialog=$(find_window "^Script Error\$" 10)
  [ -n "$dialog" ] || { echo "no error dialog after $1"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^WIDTH/dw/; s/^HEIGHT/dh/')"
}
# Waits for the error dialog to close.
wait_closed() {
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "^Script Error\$" > /dev/null || return
    sleep 0.1
  done
  echo "the error dialog stayed after $1"
  status=1
}

"$engine" "$work/case.lr" 2> "$work/errors.txt" &
pid=$!
pids+=($pid)
id=$(find_window "^Error Case" 20)
[ -n "$id" ] || { echo "no case window"; exit 1; }

click_in_window 50 25
wait_error_dialog "the run-time error"
xdotool windowfocus --sync "$dialog" 2> /dev/null || true
xdotool key Return
wait_closed "Return"

click_in_window 150 25
wait_error_dialog "the missing handler"
xdotool mousemove --window "$dialog" $((dw - 52)) $((dh - 28))
xdotool click 1
wait_closed "a click on OK"

click_in_window 250 25
for _ in $(seq 30); do [ -s "$out" ] && break; sleep 0.1; done
expect_file "$out" "handled 395"
if xdotool search --onlyvisible --name "^Script Error\$" > /dev/null; then
  echo "the error dialog showed although errorDialog was handled"
  status=1
fi
kill $pid

"$engine" "$work/broken.lr" 2> "$work/errors2.txt" &
pid=$!
pids+=($pid)
wait_error_dialog "the stack script that does not compile"
kill $pid
sleep 0.3

grep -h Script "$work/errors.txt" "$work/errors2.txt" > "$work/lines.txt"
expect_file "$work/lines.txt" "$engine: Script execution error at line 2, column 7
$engine: Script execution error at line 2, column 3
$engine: Script parsing error at line 2, column 5"
exit $status
