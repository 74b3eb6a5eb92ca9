#!/usr/bin/env bash
# An image showing another image's pixmap by its id (run by
# tests/run_xvfb.sh): after the set, the window shows the owner's pixels in
# the borrower's place; once the owner is deleted, the borrower draws its
# own picture again.
#
#   supplied_pixmap.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.lrs" <<LRS
function pixelRun pRed, pBlue, pCount
  put empty into d
  repeat pCount
    put numToChar(0) & numToChar(pRed) & numToChar(0) & numToChar(pBlue) after d
  end repeat
  return d
end pixelRun
on openCard
  create image "owner"
  set the rect of image "owner" to 20,20,60,60
  set the imageData of image "owner" to pixelRun(255, 0, 1600)
  create image "user"
  set the rect of image "user" to 100,100,120,120
  set the imageData of image "user" to pixelRun(0, 255, 400)
  put "ready," after url "file:$out"
end openCard
global gLent
on mouseUp
  if gLent is empty then
    put true into gLent
    set the imagePixmapId of image "user" to the imagePixmapId of image "owner"
    put "lent," after url "file:$out"
  else
    delete image "owner"
    put "deleted" after url "file:$out"
  end if
end mouseUp
LRS
make_card_stack "Lending" "100,100,400,300" card.lrs
open_case_window "^Lending"
status=0
expect_file "$out" "ready,"
expect_pixel 210 210 "0 0 255" "the borrower before"
click_in_window 250 150
expect_file "$out" "ready,lent,"
# The borrower takes the owner's size: 40 x 40 red from 100,100.
expect_pixel 210 210 "255 0 0" "the lent pixmap"
expect_pixel 235 235 "255 0 0" "the lent pixmap's far corner"
click_in_window 250 150
expect_file "$out" "ready,lent,deleted"
expect_pixel 210 210 "0 0 255" "the borrower after the owner went"
expect_pixel 130 130 "255 255 255" "the owner's place"
xwd -root -silent | xwdtopnm 2> /dev/null | pnmtopng > /tmp/supplied_shot.png 2> /dev/null
exit $status
