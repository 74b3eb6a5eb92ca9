#!/usr/bin/env bash
# The card of the HyperCard stack TestBitmap, opened in a window, shows
# what HyperCard showed for it (its reference picture), pixel for pixel:
# in particular the background's group, which holds only a hidden picture,
# draws nothing.
#
#   hypercard_bitmap_card.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
data="$(cd "$(dirname "$0")/../data/hypercard" && pwd)"
cp "$data/TestBitmap.stack" "$work/"
start_case_stack "$work/TestBitmap.stack"
id=$(timeout 20 xdotool search --sync --onlyvisible --name "^TestBitmap" | head -1)
[ -n "$id" ] || { echo "no window"; exit 1; }
sleep 1
xwd -id "$id" -silent | xwdtopnm 2> /dev/null | pnmcut 0 0 512 342 | ppmtopgm > "$work/shown.pgm"
giftopnm "$data/TestBitmap-reference.gif" | ppmtopgm > "$work/ref.pgm"
python3 - "$work/shown.pgm" "$work/ref.pgm" <<'PY'
import sys
def dark(path):
    data = open(path, 'rb').read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    w, h = int(fields[1]), int(fields[2])
    return (w, h), [b < 128 for b in data[at:at + w * h]]
(size, a), (ref_size, b) = dark(sys.argv[1]), dark(sys.argv[2])
differ = sum(x != y for x, y in zip(a, b))
if size != ref_size or differ:
    print(size, ref_size, differ, "pixels differ from the reference picture")
    sys.exit(1)
PY
