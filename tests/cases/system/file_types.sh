# fileType kept in the files' extended attribute (read back by getfattr),
# in the Finder information of the sidecars the files with resource forks
# have (read by Python from the AppleDouble file: type first, then
# creator), and read from files the system's tools made: typed by
# setfattr, untyped, and typed in an old sidecar of their own.
d=$TMPDIR/types && mkdir "$d" && cd "$d" || exit 1
printf 'x' > tool-typed.txt && setfattr -n user.lumorand.filetype -v abcdEFGH tool-typed.txt || exit 1
printf 'x' > tool-plain.txt
printf 'x' > old-sidecar.txt
python3 - ._old-sidecar.txt <<'PY'
import struct, sys
finder = b"OLDTolDc" + bytes(24)
header = struct.pack(">II16sH", 0x00051607, 0x00020000, bytes(16), 1)
open(sys.argv[1], "wb").write(header + struct.pack(">III", 9, 38, 32) + finder)
PY
"$LR" "$OLDPWD/$1" || exit 1
ls -A
for f in plain.txt stream.dat url.dat two.lr old-sidecar.txt; do
  echo "$f $(getfattr --only-values -n user.lumorand.filetype "$f")"
done
python3 - ._url.dat ._two.lr ._old-sidecar.txt <<'PY'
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
