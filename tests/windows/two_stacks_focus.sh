#!/usr/bin/env bash
# Two stacks opened from one handler under a window manager (run by
# tests/run_xvfb.sh): the window manager's notice that a window became
# active is only recorded, never answered with a request of the engine's,
# so the active window settles on the second stack and stays there (a few
# changes of _NET_ACTIVE_WINDOW, the engine idle), and a click on the
# first window then makes it active. Toplevel and modeless, two toplevel
# and two modeless stacks are tried. Without a window manager, a stack
# whose openCard handler opens a second one with toplevel comes up every
# time.
#
#   two_stacks_focus.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
status=0

# Makes the stack "Opener" whose card opens the stacks A and B in the
# modes $1 and $2 from one handler, sent from its openCard ($3 "now":
# from openCard itself, with only A).
make_opener() {
  if [ "${3:-}" = now ]; then
    cat > "$work/card.lrs" <<LRS
on openCard
  if there is a stack "A" then exit openCard
  create stack "A"
  set the rect of stack "A" to 500,100,700,250
  $1 stack "A"
end openCard
LRS
  else
    cat > "$work/card.lrs" <<LRS
on openCard
  send "build" to me in 1 tick
end openCard
on build
  create stack "A"
  set the rect of stack "A" to 500,100,700,250
  $1 stack "A"
  create stack "B"
  set the rect of stack "B" to 500,400,700,550
  $2 stack "B"
end build
LRS
  fi
  make_card_stack "Opener" "100,100,400,300" card.lrs
}

# The window of the title $1 is the active one.
window_active() {
  [ "$(xdotool getactivewindow 2> /dev/null)" = "$1" ]
}

# Ends the engine of the case and waits for its windows to go.
end_engine() {
  kill "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  wait_for 20 sh -c '! xdotool search --onlyvisible --name "^(Opener|A|B)( \\*)?$" > /dev/null 2>&1'
}

# Opens A and B in the modes and watches the active window for 2 seconds.
try_pair() {
  make_opener "$1" "$2"
  open_case_window "^Opener"
  a=$(find_window "^A( \\*)?$" 20) || { echo "$1/$2: no window A"; status=1; end_engine; return; }
  b=$(find_window "^B( \\*)?$" 20) || { echo "$1/$2: no window B"; status=1; end_engine; return; }
  wait_for 20 window_managed "$b" || echo "$1/$2: the window manager did not take B"
  timeout 2 xprop -root -spy _NET_ACTIVE_WINDOW > "$work/spy.txt" 2> /dev/null &
  spy=$!
  share=$(cpu_share "$pid" 2)
  wait "$spy"
  changes=$(($(wc -l < "$work/spy.txt") - 1))
  [ "$changes" -le 6 ] || { echo "$1/$2: the active window changed $changes times in 2 seconds"; status=1; }
  [ "$share" -le 25 ] || { echo "$1/$2: the engine took $share% of a core while nothing happened"; status=1; }
  xdotool mousemove --window "$a" 100 70 click 1
  wait_for 10 window_active "$a" || { echo "$1/$2: a click did not activate A"; status=1; }
  end_engine
}

start_bare() {
  for run in 1 2 3 4; do
    make_opener toplevel "" now
    open_case_window "^Opener"
    find_window "^A( \\*)?$" 20 > /dev/null || { echo "run $run: openCard's toplevel stack did not come up"; status=1; }
    end_engine
  done
}

start_bare
start_window_manager
try_pair toplevel modeless
try_pair toplevel toplevel
try_pair modeless modeless
exit $status
