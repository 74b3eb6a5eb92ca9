#!/usr/bin/env bash
# A card printed from a script file (no interface, though a display is
# there) and from its window: each text of the printed card is as wide as
# the window draws it (a 41-character line, "OK", Chinese and Japanese
# with their spaces), the focused field's caret is not printed, and with
# printCardBorders the frame is the card's own outermost ring, at 72 and
# at 150 dots per inch alike.
#
#   print_text.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
support=$(cd "$(dirname "$0")/../support" && pwd)
command -v pdftoppm > /dev/null || { echo "pdftoppm is missing (tools/install-deps.sh installs poppler-utils)"; exit 1; }

# The card prints itself as it opens, its empty field "caret" holding the
# focus and showing the caret (which the window may show).
cat > "$work/card.script" <<'SCRIPT'
on openCard
  focus on field "caret"
  set the printCardBorders to true
  print this card
  put the result into url ("file:" & the defaultFolder & "/done")
end openCard
SCRIPT
cat > "$work/make.lrs" <<LRS
on addText n, t, r
  create field n
  set the rect of field n to r
  set the showBorder of field n to false
  set the textFont of field n to "DejaVu Sans"
  set the textSize of field n to 12
  set the unicodeText of field n to uniEncode(t, "UTF8")
end addText
on startUp
  create stack "Printed"
  set the defaultStack to "Printed"
  set the rect of this stack to "100,100,500,400"
  addText "line", "The quick brown fox jumps over a lazy dog", "10,10,390,40"
  addText "ok", "OK", "10,50,390,80"
  addText "chinese", "中文 文本 测试", "10,90,390,120"
  addText "japanese", "日本語 の テキスト", "10,130,390,160"
  addText "caret", "", "10,200,100,230"
  set the script of card 1 to url "file:$work/card.script"
  save stack "Printed" as "$work/case.lr"
end startUp
LRS
make_case_stack

status=0
mkdir "$work/headless" "$work/window"
cat > "$work/headless/print.lrs" <<LRS
on startUp
  go stack "$work/case.lr"
end startUp
LRS
(cd "$work/headless" && "$engine" print.lrs)
[ -e "$work/headless/done" ] && file_is "$work/headless/done" "" || { echo "the script did not print: $(cat "$work/headless/done" 2> /dev/null)"; status=1; }

cd "$work/window"
open_case_window "^Printed"
wait_for 20 test -e "$work/window/done" || { echo "the window did not print"; exit 1; }

# The text extents, one line "name width" per field, of a picture whose
# card's top left corner is at $2,$3 (72 pixels to the inch).
extents() {
  PYTHONPATH="$support" python3 - "$@" <<'PY'
import sys
from pnm import read
magic, w, h, data = read(sys.argv[1])
x0, y0 = int(sys.argv[2]), int(sys.argv[3])
step = 1 if magic == b'P5' else 3
def dark(x, y):
    return data[(y * w + x) * step] < 128
for name, top in (('line', 10), ('ok', 50), ('chinese', 90), ('japanese', 130), ('caret', 200)):
    cols = [x for x in range(x0 + 10, x0 + 390) for y in range(y0 + top, y0 + top + 30) if dark(x, y)]
    print(name, max(cols) - min(cols) + 1 if cols else 0)
PY
}

# The window's card: the bottom 300 rows (a menu bar may lie above).
shoot() {
  xwd -id "$id" -silent | xwdtopnm 2> /dev/null > "$work/window.ppm"
}
drawn() {
  shoot
  local height
  height=$(sed -n 2p "$work/window.ppm" | cut -d' ' -f2)
  extents "$work/window.ppm" 0 $((height - 300)) > "$work/window.txt"
  ! grep -q ' 0$' <(grep -v caret "$work/window.txt")
}
wait_for 20 drawn || { echo "the window does not show the texts:"; cat "$work/window.txt"; exit 1; }

for run in headless window; do
  pdftoppm -r 72 -gray "$work/$run/Printed.pdf" "$work/$run/p72"
  pdftoppm -r 150 -gray "$work/$run/Printed.pdf" "$work/$run/p150"
  extents "$work/$run/p72-1.pgm" 72 72 > "$work/$run.txt"
  while read -r name width; do
    printed=$(awk -v n="$name" '$1 == n { print $2 }' "$work/$run.txt")
    if [ "$name" = caret ]; then
      [ "$printed" = 0 ] || { echo "$run: the caret was printed"; status=1; }
    elif [ $((printed - width)) -gt 2 ] || [ $((width - printed)) -gt 2 ]; then
      echo "$run: the field $name prints $printed pixels wide, the window draws it $width"
      status=1
    fi
  done < "$work/window.txt"
  # The frame: the card's outermost ring and nothing beside it.
  rings=$(PYTHONPATH="$support" python3 - "$work/$run/p72-1.pgm" "$work/$run/p150-1.pgm" <<'PY'
import sys
from pnm import read
for path, k in ((sys.argv[1], 1), (sys.argv[2], 150 / 72)):
    _, w, h, data = read(path)
    mid = int(272 * k)
    rows = [y for y in range(h) if data[y * w + mid] < 250]
    cols = [x for x in range(w) if data[int(250 * k) * w + x] < 250]
    rows = [y for y in rows if y < 80 * k or y > 360 * k]
    cols = [x for x in cols if x < 80 * k or x > 460 * k]
    print(' '.join(map(str, rows)), '/', ' '.join(map(str, cols)))
PY
)
  expected="72 371 / 72 471
150 151 773 774 / 150 151 981 982"
  [ "$rings" = "$expected" ] || { echo "$run: the card's frame lies at rows / columns"; echo "$rings"; status=1; }
done
exit $status
