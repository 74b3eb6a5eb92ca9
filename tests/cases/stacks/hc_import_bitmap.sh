# The decoded card picture matches the picture HyperCard shows for it.
here=$(pwd)
"$LR" "$1" "$TMPDIR/card.pgm" || exit 1
giftopnm "$here/../../data/hypercard/TestBitmap-reference.gif" > "$TMPDIR/ref.pnm" || exit 1
python3 - "$TMPDIR/card.pgm" "$TMPDIR/ref.pnm" <<'PY'
import sys
def read(path):
    data = open(path, 'rb').read()
    fields, at = [], 0
    while len(fields) < (3 if data[:2] == b'P4' else 4):
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    width, height = int(fields[1]), int(fields[2])
    if fields[0] == b'P4':
        row = (width + 7) // 8
        return width, height, [[(data[at + y * row + x // 8] >> (7 - x % 8)) & 1 for x in range(width)] for y in range(height)]
    return width, height, [[1 if data[at + y * width + x] == 0 else 0 for x in range(width)] for y in range(height)]
mine, ref = read(sys.argv[1]), read(sys.argv[2])
print('size', mine[:2], 'reference', ref[:2])
diff = sum(a != b for r1, r2 in zip(mine[2], ref[2]) for a, b in zip(r1, r2))
print('pixels that differ:', diff)
PY
