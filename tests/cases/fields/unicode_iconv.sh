# The engine's unicodeText through iconv and back; UTF-16LE is this
# machine's order (the tests run on little-endian hosts).
d=$TMPDIR/uc && mkdir "$d"
"$LR" "$1" write "$d/out.utf16"
iconv -f UTF-16LE -t UTF-8 "$d/out.utf16"
echo
printf 'Ελληνικά και English\nдва' | iconv -f UTF-8 -t UTF-16LE > "$d/in.utf16"
"$LR" "$1" read "$d/in.utf16"
