#!/usr/bin/env bash
# Drag and drop between two engines, each in its own process, on an X server
# (run by tests/run_xvfb.sh), driven by xdotool:
# - pressing on the selected line of a field in the first, dragging it out
#   of that window into the field of the second and releasing it there
#   moves the text (the first field loses it); held Alt makes the drop a
#   copy. The first engine hears "dragEnd", the second "dragEnter" and
#   "dragDrop" on its field (the first field hears "dragEnter" too, as the
#   drag starts over it; its card, which the drag crosses beside the field,
#   hears none of its own);
# - the engine's timers run on while the window system carries its drag;
# - the same between two windows of one engine: the drag leaves the first
#   window and comes back to the engine in the second; dragged out and back
#   into its own field, the text moves inside it;
# - a button whose mouseDown sets dragData["files"] drags the paths (as a
#   URI list) to a button of the other engine, whose dragDrop reads them.
#
# Each drop waits until the stack it goes to has heard "dragEnter": the
# window system carries the drag there by then. The stacks report once the
# one it went to has heard the drop: the first hears "dragEnd" as the
# window system lets the drag go, maybe before the other engine has
# taken it.
#
#   drag_between_programs.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"

# A stack $1 at the rect $2 made by the lines $3, whose field "f" (when
# there is one) has line 1 selected at the start; once $work/report exists
# it writes that field and the messages it heard into $work/$1.txt, and
# quits when the stack $4 has written too. With $work/together it opens
# the stack $4 in the same engine.
make_drag_stack() {
  cat > "$work/$1.script" <<LSC
on openStack
  if there is a field "f" then select line 1 of field "f"
  send "poll" to me in 100 milliseconds
  if there is a file "$work/together" and there is a file "$work/$4.lr" and \
      the short name of this stack is "Drag From" then go stack "$work/$4.lr"
end openStack
on dragEnter
  put "dragEnter," after url "file:$work/$1.log"
  pass dragEnter
end dragEnter
on dragDrop
  put "dragDrop," after url "file:$work/$1.log"
  pass dragDrop
end dragDrop
on dragEnd
  put "dragEnd," after url "file:$work/$1.log"
  pass dragEnd
end dragEnd
on poll
  if there is a file "$work/during" then put "ticked" into url "file:$work/$1.ticked"
  if there is a file "$work/report" and there is not a file "$work/$1.txt" then
    put url "file:$work/$1.log" into heard
    if there is a field "f" then put field "f" & return before heard
    put heard into url "binfile:$work/$1.txt"
  end if
  if there is a file "$work/$1.txt" and there is a file "$work/$4.txt" then quit
  send "poll" to me in 100 milliseconds
end poll
LSC
  cat > "$work/$1.lrs" <<LRS
on startUp
  set the name of this stack to "$1"
  set the rect of this stack to "$2"
  $3
  set the script of card 1 of this stack to url "file:$work/$1.script"
  save this stack as "$work/$1.lr"
end startUp
LRS
  "$engine" "$work/$1.lrs" || { echo "the stack $1 was not saved"; exit 1; }
}

# Drags from the stack $1 to the stack $2, with the key held that is
# given (none, or alt), and has both report; with $work/together the
# second opens in the engine of the first.
drag_across() {
  rm -f "$work/report" "$work"/*.txt "$work"/*.log "$work"/*.ticked
  open_case_window "^$1" "$work/$1.lr"
  from=$id
  if [ -e "$work/together" ]; then
    to=$(find_window "^$2" 20)
  else
    open_case_window "^$2" "$work/$2.lr"
    to=$id
  fi
  sleep 0.5
  xdotool mousemove --window "$from" 40 26
  sleep 0.2
  xdotool mousedown 1
  for x in 50 70 120 200 280 320 360; do
    xdotool mousemove --window "$from" "$x" 30
    sleep 0.1
  done
  for x in 20 40 60; do
    xdotool mousemove --window "$to" "$x" 30
    sleep 0.2
  done
  [ -n "${3:-}" ] && xdotool keydown "$3"
  xdotool mousemove --window "$to" 64 30
  # The window system carries the drag now: the first engine's timers
  # still run.
  touch "$work/during"
  for _ in $(seq 30); do [ -e "$work/$1.ticked" ] && break; sleep 0.1; done
  [ -e "$work/$1.ticked" ] || { echo "the timers of $1 stopped during the drag"; status=1; }
  rm -f "$work/during"
  # The release drops the drag once the window system carries it to the
  # second stack: it has heard "dragEnter" (the first engine's timers
  # tick before it has taken up the drag as well).
  wait_for 20 file_holds "$work/$2.log" "dragEnter," || echo "$2 heard no dragEnter before the drop"
  xdotool mouseup 1
  [ -n "${3:-}" ] && xdotool keyup "$3"
  # The drag ends in the first stack as the window system lets it go; the
  # second takes the drop in its own time (a loaded engine may run a due
  # timer first), and reports only after it.
  wait_for 20 file_holds "$work/$1.log" "dragEnd," || echo "$1 heard no dragEnd"
  wait_for 20 heard_the_drop "$work/$2.log" || echo "$2 heard nothing of the drop"
  touch "$work/report"
  for p in "${pids[@]}"; do
    timeout 20 tail --pid="$p" -f /dev/null || { echo "an engine did not quit"; status=1; }
  done
  pids=()
}

# Whether the log $1 holds more than the "dragEnter," the drop follows.
heard_the_drop() {
  file_holds "$1" "dragEnter," && [ "$(cat "$1")" != "dragEnter," ]
}

# Compares what the stack $1 wrote with the lines $2.
expect_report() {
  got=$(cat "$work/$1.txt" 2> /dev/null)
  expected=$(printf "$2")
  if [ "$got" != "$expected" ]; then
    echo "$1 ($3): '$got'"
    echo "expected: '$expected'"
    status=1
  fi
}

field='create field "f"
  set the rect of field "f" to "10,10,290,150"
  set the textSize of field "f" to 24
  put'
make_drag_stack "Drag From" "50,60,350,260" "$field \"dragged words\" & return & \"stays\" into field \"f\"" "Drag To"
make_drag_stack "Drag To" "500,60,800,260" "$field empty into field \"f\"" "Drag From"
status=0

drag_across "Drag From" "Drag To"
expect_report "Drag From" '\nstays\ndragEnter,dragEnd,' "moved"
expect_report "Drag To" 'dragged words\ndragEnter,dragDrop,' "moved"

drag_across "Drag From" "Drag To" alt
expect_report "Drag From" 'dragged words\nstays\ndragEnter,dragEnd,' "copied"
expect_report "Drag To" 'dragged words\ndragEnter,dragDrop,' "copied"

touch "$work/together"
drag_across "Drag From" "Drag To"
expect_report "Drag From" '\nstays\ndragEnter,dragEnd,' "moved in one engine"
expect_report "Drag To" 'dragged words\ndragEnter,dragDrop,' "moved in one engine"
rm "$work/together"

rm -f "$work/report" "$work"/*.txt "$work"/*.log
open_case_window "^Drag From" "$work/Drag From.lr"
xdotool mousemove --window "$id" 40 26
sleep 0.2
xdotool mousedown 1
for x in 50 100 200 320 360 250 120; do
  xdotool mousemove --window "$id" "$x" 55
  sleep 0.1
done
xdotool mousemove --window "$id" 100 55
# Released once the drag has come back over the field: a loaded engine may
# still be carrying it outside.
wait_for 20 file_holds "$work/Drag From.log" "dragEnter,dragEnter," || echo "Drag From heard no second dragEnter"
xdotool mouseup 1
wait_for 20 file_holds "$work/Drag From.log" "dragDrop," || echo "Drag From heard no dragDrop"
touch "$work/report" "$work/Drag To.txt"
wait_for_quit
pids=()
expect_report "Drag From" '\nstaysdragged words\ndragEnter,dragEnter,dragEnd,dragDrop,' "back into its field"

button='create button "b"
  set the rect of button "b" to "10,10,150,60"
  set the script of button "b" to'
make_drag_stack "Files From" "50,60,350,260" "$button \"on mouseDown\" & return & \"set the dragData[files] to \" & quote & \"$work/a b.txt\" & quote & \" & return & \" & quote & \"$work/c.txt\" & quote & return & \"end mouseDown\"" "Files To"
make_drag_stack "Files To" "500,60,800,260" "$button \"on dragEnter\" & return & \"set the acceptDrop to true\" & return & \"pass dragEnter\" & return & \"end dragEnter\" & return & \"on dragDrop\" & return & \"put the dragData[files] & return after url \" & quote & \"file:$work/Files To.log\" & quote & return & \"end dragDrop\"" "Files From"
drag_across "Files From" "Files To"
expect_report "Files To" "dragEnter,$work/a b.txt\n$work/c.txt\n" "files"
exit $status
