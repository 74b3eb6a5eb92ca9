#!/usr/bin/env bash
# What a running handler draws reaches the screen as it goes (run by
# tests/run_xvfb.sh): a handler that goes through twelve cards of
# different colours, busy for 150 ms on each without waiting, is watched
# from outside with xwd; most of the cards are seen, not only the ones
# the engine's twice-a-second look at its events would show. Locked, the
# screen shows none of them.
#
#   redraw_while_running.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.lrs" <<LRS
on mouseUp
  if the shiftKey is down then lock screen
  repeat 11 times
    go next card
    put the milliseconds into t
    repeat until the milliseconds - t > 150
    end repeat
  end repeat
  unlock screen
  go card 1
  put "done" into url "file:$out"
end mouseUp
LRS
cat > "$work/make.lrs" <<LRS
on startUp
  set the name of this stack to "Redraw Case"
  set the rect of this stack to "100,100,300,200"
  set the script of card 1 of this stack to url "file:$work/card.lrs"
  repeat with i = 1 to 12
    if i > 1 then create card
    set the backgroundColor of this card to (i * 20) & ",0," & (255 - i * 20)
  end repeat
  go card 1
  save this stack as "$work/case.lr"
end startUp
LRS
make_case_stack
open_case_window "^Redraw Case"
status=0

# Clicks (with Shift held until the handler is done: the screen locked)
# and samples the window's colour until the handler says it is done (at
# most 60 seconds): the number of different colours seen. The next click
# comes only after that, so that it never queues behind the running
# handler.
colours_seen() {
  rm -f "$out"
  xdotool mousemove --window "$id" 50 50
  [ "$1" = locked ] && xdotool keydown shift
  xdotool click 1
  : > "$work/seen.txt"
  local deadline=$((SECONDS + 60))
  until [ -e "$out" ] || [ $SECONDS -ge $deadline ]; do
    xwd -silent -id "$id" | xwdtopnm 2> /dev/null | pamcut 20 20 1 1 | pnmtoplainpnm | tail -1 >> "$work/seen.txt"
  done
  [ "$1" = locked ] && xdotool keyup shift
  [ -e "$out" ] || echo "the handler did not finish" >&2
  sort -u "$work/seen.txt" | wc -l
}
seen=$(colours_seen unlocked)
[ "$seen" -ge 8 ] || { echo "the running handler showed $seen of 12 cards"; status=1; }
seen=$(colours_seen locked)
[ "$seen" -le 2 ] || { echo "with the screen locked $seen colours were shown"; status=1; }
exit $status
