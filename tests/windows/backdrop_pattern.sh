#!/usr/bin/env bash
# A backdrop of a pattern (the id of an image of the stack) covers the
# screen behind the windows with that image repeated from the screen's top
# left corner: an 8 x 8 image whose left half is blue and right half
# yellow shows blue at x 0 to 3 and yellow at x 4 to 7 of every 8.
#
#   backdrop_pattern.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"

cat > "$work/card.lrs" <<'LRS'
on openCard
  set the backdrop to the short id of image "tile"
end openCard
LRS
cat > "$work/make.lrs" <<LRS
on startUp
  create stack "Pattern Case"
  set the defaultStack to "Pattern Case"
  set the rect of this stack to "100,100,300,200"
  create image "tile"
  set the rect of image "tile" to 10,10,18,18
  repeat with y = 1 to 8
    repeat with x = 1 to 8
      if x <= 4 then put numToChar(0) & numToChar(0) & numToChar(0) & numToChar(255) after d
      else put numToChar(0) & numToChar(255) & numToChar(255) & numToChar(0) after d
    end repeat
  end repeat
  set the imageData of image "tile" to d
  set the script of card 1 to url "file:$work/card.lrs"
  save stack "Pattern Case" as "$work/case.lr"
end startUp
LRS
make_case_stack
open_case_window "^Pattern Case"
status=0
expect_pixel 801 600 "0 0 255" "the backdrop's pattern, left half"
expect_pixel 805 601 "255 255 0" "the backdrop's pattern, right half"
expect_pixel 1001 999 "0 0 255" "the backdrop's pattern further on"
exit $status
