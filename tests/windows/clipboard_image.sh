#!/usr/bin/env bash
# Pictures on the system clipboard shared with xclip on an X server (run by
# tests/run_xvfb.sh): a PNG another program copied reads in the engine as
# the same PNG; a GIF the engine copies is offered as image/png, which
# pngcheck accepts. Then the paint selection: a picture selected whole (by
# a flip) and copied reaches xclip as that PNG, and a PNG xclip holds
# pastes into the image as a floating selection.
#
#   clipboard_image.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
gif="R0lGODlhAgABAIAAAP8AAAAA/ywAAAAAAgABAAACAkQKADs="

cat > "$work/card.lrs" <<LRS
on openStack
  put the clipboardData["image"] into url "binfile:$work/read.png"
  set the clipboardData["image"] to base64Decode("$gif")
  put empty into url "file:$work/copied.txt"
  send "poll" to me in 100 milliseconds
end openStack

on poll
  if there is a file "$work/done.txt" then quit
  if there is a file "$work/phase2.txt" and there is no file "$work/copied2.txt" then copyPicture
  if there is a file "$work/phase3.txt" and there is no file "$work/pasted.txt" then
    paste
    put the selectedImage & "," & the tool into url "file:$work/pasted.txt"
  end if
  send "poll" to me in 100 milliseconds
end poll

-- A 3 x 2 picture, red 10 to 60, flipped (which selects it whole) and
-- copied.
on copyPicture
  put empty into px
  repeat with i = 1 to 6
    put numToChar(0) & numToChar(i * 10) & numToChar(0) & numToChar(0) after px
  end repeat
  create image "p"
  set the rect of image "p" to 10,10,13,12
  set the imageData of image "p" to px
  flip image "p" horizontal
  copy
  put empty into url "file:$work/copied2.txt"
end copyPicture
LRS
cat > "$work/make.lrs" <<LRS
on startUp
  set the clipboardData["image"] to base64Decode("$gif")
  put the clipboardData["image"] into url "binfile:$work/in.png"
  -- a new stack, so that opening the saved file runs no startUp
  create stack "Picture Case"
  set the defaultStack to "Picture Case"
  set the script of card 1 of this stack to url "file:$work/card.lrs"
  save stack "Picture Case" as "$work/case.lr"
end startUp
LRS
make_case_stack
pngcheck -q "$work/in.png" > /dev/null || { echo "the engine wrote no PNG"; exit 1; }

offer_on_clipboard image/png "$work/in.png"
start_case_stack
for _ in $(seq 100); do [ -e "$work/copied.txt" ] && break; sleep 0.1; done
status=0
[ -e "$work/copied.txt" ] || { echo "the engine did not copy"; exit 1; }
cmp -s "$work/in.png" "$work/read.png" || { echo "the engine read another picture"; status=1; }
targets=$(timeout 10 xclip -selection clipboard -t TARGETS -o)
case "$targets" in *image/png*) ;; *) echo "offered: $targets"; status=1 ;; esac
timeout 10 xclip -selection clipboard -t image/png -o > "$work/out.png"
pngcheck -q "$work/out.png" > /dev/null || { echo "xclip read no PNG"; status=1; }

# The copied selection: a 3 x 2 PNG whose first pixel is the last of the
# picture's first row before the flip.
touch "$work/phase2.txt"
for _ in $(seq 100); do [ -e "$work/copied2.txt" ] && break; sleep 0.1; done
[ -e "$work/copied2.txt" ] || { echo "the engine did not copy the picture"; status=1; }
timeout 10 xclip -selection clipboard -t image/png -o > "$work/picture.png"
pngcheck -q "$work/picture.png" > /dev/null || { echo "xclip read no PNG of the picture"; status=1; }
read -r size first < <(python3 - "$work/picture.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
at, idat, ihdr = 8, b"", None
while at < len(data):
    n, kind = struct.unpack(">I4s", data[at:at + 8])
    body = data[at + 8:at + 8 + n]
    if kind == b"IHDR":
        ihdr = struct.unpack(">IIBBBBB", body)
    elif kind == b"IDAT":
        idat += body
    at += 12 + n
rows = zlib.decompress(idat)
# The first pixel of the first row is stored as it is whatever the filter.
print("%dx%d" % (ihdr[0], ihdr[1]), rows[1])
PY
)
[ "$size" = "3x2" ] || { echo "the copied picture is $size"; status=1; }
[ "$first" = "30" ] || { echo "the copied picture starts with red $first"; status=1; }

# A PNG another program copied pastes as the floating selection.
offer_on_clipboard image/png "$work/in.png"
touch "$work/phase3.txt"
for _ in $(seq 100); do [ -e "$work/pasted.txt" ] && break; sleep 0.1; done
pasted=$(cat "$work/pasted.txt" 2> /dev/null)
[ "$pasted" = "image 1,select tool" ] || { echo "after the paste: $pasted"; status=1; }
touch "$work/done.txt"
wait_for_quit
exit $status
