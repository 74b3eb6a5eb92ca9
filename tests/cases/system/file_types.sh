# fileType in the sidecars, and what is beside the files afterwards: no
# sidecar for a plain text file; the Finder information of the others read
# by Python from the AppleDouble file (type first, then creator).
d=$TMPDIR/types && mkdir "$d" && cd "$d" || exit 1
"$LR" "$OLDPWD/$1" || exit 1
ls -A
python3 - ._url.dat ._two.lr <<'PY'
import struct, sys
for name in sys.argv[1:]:
    data = open(name, "rb").read()
    magic, version = struct.unpack(">II", data[:8])
    count = struct.unpack(">H", data[24:26])[0]
    for i in range(count):
        entry, offset, length = struct.unpack(">III", data[26 + 12 * i:38 + 12 * i])
        if entry == 9:
            info = data[offset:offset + length]
            print(name, hex(magic), info[:4].decode(), info[4:8].decode())
PY
