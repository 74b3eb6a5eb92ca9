#!/usr/bin/env bash
# A player's offscreen world (run by tests/run_xvfb.sh): a playing movie
# with alwaysBuffer takes each frame into its world and the card draws the
# player's rectangle again with what lies over it, so a button over the
# player stays on the screen frame after frame; without alwaysBuffer each
# frame goes straight into the window, over the button. The movie is made
# with ffmpeg (the case passes without testing when ffmpeg cannot make it
# or no movie engine plays it).
#
#   player_buffer.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
make_colour_movie

{ player_start_script; cat <<LRS
on mouseUp
  set the alwaysBuffer of player "film" to false
  put "unbuffered" into url "file:$work/unbuffered.txt"
end mouseUp
LRS
} > "$work/card.lrs"
cat > "$work/make.lrs" <<LRS
on startUp
  create stack "Buffered Player"
  set the defaultStack to "Buffered Player"
  set the rect of this stack to "100,100,400,300"
  create player "film"
  set the showBorder of player "film" to false
  set the lockLoc of player "film" to true
  set the rect of player "film" to "20,20,180,140"
  set the looping of player "film" to true
  set the alwaysBuffer of player "film" to true
  set the fileName of player "film" to "$movie"
  create button "over"
  set the style of button "over" to "rectangle"
  set the showName of button "over" to false
  set the backColor of button "over" to "255,0,0"
  set the rect of button "over" to "80,60,120,100"
  set the script of card 1 of this stack to url "file:$work/card.lrs"
  save this stack as "$work/case.lr"
end startUp
LRS
make_case_stack
open_case_window "^Buffered Player"
status=0
await_playing
# The button's middle (100,80 on the card) stays red while frames come.
for _ in $(seq 20); do
  colour=$(screen_pixel 200 180)
  [ "$colour" = "255 0 0" ] || { echo "a frame covered the button over a buffered player: $colour"; status=1; break; }
  sleep 0.05
done
# The frames around the button change: the movie plays on the screen.
wait_for 10 pixel_is_not 130 130 "$(screen_pixel 130 130)" || { echo "the movie did not play on the screen"; status=1; }
click_in_window 250 150
expect_file "$work/unbuffered.txt" "unbuffered"
wait_for 10 pixel_is_not 200 180 "255 0 0" ||
  { echo "the frames of a player without alwaysBuffer did not go straight into the window"; status=1; }
exit $status
