#!/usr/bin/env bash
# Short waits in a window do not spin (run by tests/run_xvfb.sh): a
# handler that sends itself a message every 10 ms, a loop of 10 ms waits
# and a move over 5 seconds (stepped every syncRate) each leave the engine
# nearly idle, measured from its processor time over 2 seconds (a spin
# takes a whole core), and the messages and the move still arrive.
#
#   short_timers.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"
status=0

# Runs the card handler "begin" of the file $work/card.lrs in a window,
# measures the engine over 2 seconds once it has written "started", and
# waits for it to write its last word $2; $1 names the case.
measure() {
  rm -f "$out"
  make_card_stack "Timers" "100,100,600,400" card.lrs
  open_case_window "^Timers"
  wait_for 20 file_holds "$out" started || { echo "$1: the handler did not start"; status=1; }
  share=$(cpu_share "$pid" 2)
  [ "$share" -le 25 ] || { echo "$1: the engine took $share% of a core"; status=1; }
  wait_for 30 file_holds "$out" "$2" || { echo "$1: heard '$(cat "$out")', not $2"; status=1; }
  kill "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
}

cat > "$work/card.lrs" <<LRS
global gTicks
on openCard
  put "started" into url "file:$out"
  send "tick" to me in 10 milliseconds
end openCard
on tick
  global gTicks
  add 1 to gTicks
  if gTicks = 400 then put "ticked" after url "file:$out"
  else send "tick" to me in 10 milliseconds
end tick
LRS
measure "a 10 ms timer" ticked

cat > "$work/card.lrs" <<LRS
on openCard
  send "begin" to me in 1 tick
end openCard
on begin
  put "started" into url "file:$out"
  repeat 400 times
    wait 10 milliseconds
  end repeat
  put "waited" after url "file:$out"
end begin
LRS
measure "10 ms waits" waited

cat > "$work/card.lrs" <<LRS
on openCard
  send "begin" to me in 1 tick
end openCard
on begin
  create button "mover"
  set the rect of button "mover" to 10,10,50,30
  put "started" into url "file:$out"
  move button "mover" to 400,200 in 4 seconds
  put the loc of button "mover" after url "file:$out"
end begin
LRS
measure "a move over 4 seconds" "400,200"
exit $status
