#!/usr/bin/env bash
# An animated picture hidden and shown again (run by tests/run_xvfb.sh):
# while hidden it stops at its frame; shown again (with alwaysBuffer, which
# keeps its frames decoded, and without) it goes on stepping its frames,
# and left hidden it stays where it stopped. The frames are made with
# ffmpeg (the case passes without testing when ffmpeg cannot make them).
#
#   animation_shown_again.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"
# Ten frames, a tenth of a second each.
if ! ffmpeg -v error -f lavfi -i "color=c=0x4080c0:s=40x40:r=10,hue=H=2*PI*t" -t 1 -loop 0 -y "$work/frames.gif" \
    > /dev/null 2>&1; then
  echo "ffmpeg made no animated picture: not tested"
  exit 0
fi

# Opens a stack whose animation is hidden a while, then shown again when
# $1 is "show", with alwaysBuffer when $2 is "true"; status becomes 1
# unless it writes $3: whether the frame stayed while hidden, and whether
# the frames step afterwards (within two seconds).
animate() {
  rm -f "$out"
  cat > "$work/card.lrs" <<LRS
on openCard
  send "hideIt" to me in 300 milliseconds
end openCard
on hideIt
  hide image 1
  put the currentFrame of image 1 into hiddenAt
  wait 300 milliseconds
  put (the currentFrame of image 1 is hiddenAt) & "," after url "file:$out"
  if "$1" is "show" then show image 1
  send "look" && the currentFrame of image 1 & ",0" to me in 50 milliseconds
end hideIt
on look shownAt, tries
  if the currentFrame of image 1 is not shownAt then
    put "stepping" after url "file:$out"
  else if tries < 40 then
    send "look" && shownAt & "," & tries + 1 to me in 50 milliseconds
  else
    put "stopped" after url "file:$out"
  end if
end look
LRS
  cat > "$work/make.lrs" <<LRS
on startUp
  create stack "Animation"
  set the defaultStack to "Animation"
  set the rect of this stack to "100,100,300,250"
  import paint from file "$work/frames.gif"
  set the alwaysBuffer of image 1 to $2
  set the script of card 1 of this stack to url "file:$work/card.lrs"
  save this stack as "$work/case.lr"
end startUp
LRS
  make_case_stack
  open_case_window "^Animation"
  expect_file "$out" "$3"
  kill "$pid"
  wait "$pid" 2> /dev/null
}

status=0
animate show true "true,stepping"
animate show false "true,stepping"
animate hide false "true,stopped"
exit $status
