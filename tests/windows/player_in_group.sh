#!/usr/bin/env bash
# A player in a group smaller than itself (run by tests/run_xvfb.sh): the
# group clips its controls to its rectangle, and a playing movie without
# alwaysBuffer, whose frames go straight into the window, keeps to it as
# well: the part of the player outside the group shows the card frame
# after frame (its pixels match a stretch of the bare card beside it),
# while the frames change inside the group. The movie is made with ffmpeg
# (the case passes without testing when ffmpeg cannot make it or no movie
# engine plays it).
#
#   player_in_group.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
make_colour_movie
player_start_script > "$work/card.lrs"
cat > "$work/make.lrs" <<LRS
on startUp
  create stack "Grouped Player"
  set the defaultStack to "Grouped Player"
  set the rect of this stack to "100,100,400,300"
  set the backColor of card 1 of this stack to "255,255,255"
  create player "film"
  set the showBorder of player "film" to false
  set the lockLoc of player "film" to true
  set the rect of player "film" to "20,20,180,140"
  set the looping of player "film" to true
  set the fileName of player "film" to "$movie"
  group player "film"
  set the name of last group to "box"
  set the showBorder of group "box" to false
  set the lockLoc of group "box" to true
  set the rect of group "box" to "20,20,100,80"
  set the script of card 1 of this stack to url "file:$work/card.lrs"
  save this stack as "$work/case.lr"
end startUp
LRS
make_case_stack
open_case_window "^Grouped Player"
status=0
await_playing
# The frames change inside the group (60,50 on the card): the movie plays
# into the window.
wait_for 10 pixel_is_not 160 150 "$(screen_pixel 160 150)" || { echo "the movie did not play on the screen"; status=1; }
# The player's part right of the group (100 to 180 across, 20 to 140 down)
# stays the card's, as the bare card right of the player (200 to 280).
for _ in $(seq 20); do
  card_areas_match 200 100 200 80 120 20 ||
    { echo "a frame was drawn outside the player's group"; status=1; break; }
  sleep 0.05
done
# And the player's part below the group (20 to 100 across, 80 to 140
# down) beside the bare card there (200 to 280).
card_areas_match 200 20 200 80 60 80 || { echo "a frame was drawn below the player's group"; status=1; }
exit $status
