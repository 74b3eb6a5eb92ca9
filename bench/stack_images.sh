#!/usr/bin/env bash
# Opening a stack file of many large pictures: 40 cards, each with a
# 4096 x 4096 PNG picture (64 MB of pixels decoded), made and saved by a
# script. Opening the stack decodes only what its first card shows; visiting
# every card and reading each picture's pixels keeps at most the bound of
# decoded pixels, the pictures of the cards left behind going back to their
# stored form.
#
#   bench/stack_images.sh [ENGINE]     ENGINE defaults to build/lr
#
# Prints the time and the maximum resident size of each run (GNU time's).
set -eu
engine=${1:-build/lr}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import struct, sys, zlib
d, w = sys.argv[1], 4096
z = zlib.compressobj(9)
data = b''.join(z.compress(b'\0' + bytes((x * 7 + y) & 255 for x in range(w * 3)) if y < 2 else b'\0' + bytes(w * 3))
                for y in range(w)) + z.flush()
def chunk(t, b):
    return struct.pack('>I', len(b)) + t + b + struct.pack('>I', zlib.crc32(t + b) & 0xffffffff)
open(d + '/big.png', 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, w, 8, 2, 0, 0, 0))
                                  + chunk(b'IDAT', data) + chunk(b'IEND', b''))
PY
cat > "$work/stack.lrs" <<'LRS'
on startUp
  switch $1
  case "make"
    set the name of this stack to "pictures"
    repeat with i = 1 to 40
      if i > 1 then create card
      import paint from file $2
    end repeat
    save this stack as $3
    put the result & "|" & the number of cards
    break
  case "open"
    go stack $2
    put the result & "|" & the number of cards of stack "pictures"
    break
  case "visit"
    go stack $2
    repeat with i = 1 to the number of cards
      go card i
      put length(the imageData of image 1) into n
    end repeat
    put the result & "|" & n
    break
  end switch
end startUp
LRS
run() {
  out=$( { /usr/bin/time -f '%e %M' "$engine" "$work/stack.lrs" "$@" > "$work/out"; } 2>&1 | tail -1)
  echo "$1: $(cat "$work/out") in ${out% *} s, peak $((${out#* } / 1024)) MB"
}
run make "$work/big.png" "$work/pictures.lr"
echo "stack file: $(( $(stat -c %s "$work/pictures.lr") / 1024 )) KB"
run open "$work/pictures.lr"
run visit "$work/pictures.lr"
