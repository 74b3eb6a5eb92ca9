#!/usr/bin/env bash
# The window title after a card is deleted (run by tests/run_xvfb.sh): in
# a stack of 51 cards, deleting card 2 while it shows goes to the next
# card, which is card 2 of 50 once the deleted one is gone, and the title
# says so.
#
#   delete_card_title.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/stack.lrs" <<LRS
on openStack
  if the number of cards of this stack > 1 then exit openStack
  repeat 50 times
    create card
  end repeat
  go card 2
  send "deleteIt" to me in 1 tick
end openStack
on deleteIt
  delete this card
  put the number of cards of this stack && the number of this card into url "file:$out"
end deleteIt
LRS
cat > "$work/make.lrs" <<LRS
on startUp
  create stack "Addresses"
  set the rect of stack "Addresses" to "100,100,400,300"
  set the script of stack "Addresses" to url "binfile:$work/stack.lrs"
  save stack "Addresses" as "$work/case.lr"
end startUp
LRS
make_case_stack
open_case_window "^Addresses"
status=0
expect_file "$out" "50 2"
title_is() {
  [ "$(xdotool getwindowname "$id" 2> /dev/null)" = "$1" ]
}
wait_for 10 title_is "Addresses (2) *" || { echo "the title is '$(xdotool getwindowname "$id")'"; status=1; }
exit $status
