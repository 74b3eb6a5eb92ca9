# encrypt and decrypt against the openssl tool, both ways, in password and
# key mode; the tool's warning on its old key derivation is dropped.
d=$TMPDIR/enc && mkdir "$d" && cd "$d" || exit 1
printf 'Quercus robur, station 12: 34 stems counted.' > plain
tool() { openssl enc "$@" -provider legacy -provider default 2>/dev/null; }
for c in aes-128-cbc aes-256-cbc bf-cbc des3; do
  v=$(printf %s "$c" | tr a-z- A-Z_)
  export "IN_$v=$(tool -"$c" -md md5 -pass pass:s3cret -in plain | base64 -w0)"
done
export KEYED=$(tool -aes-128-cbc -K 000102030405060708090a0b0c0d0e0f -iv 00000000000000000000000000000000 -in plain | base64 -w0)
"$LR" "$OLDPWD/$1" > out || exit 1
grep -v '^out ' out
# What the engine wrote, decrypted by the tool.
grep '^out ' out | while read -r _ mode c data; do
  if [ "$mode" = pw ]; then
    printf %s "$data" | base64 -d | tool -d -"$c" -md md5 -pass pass:s3cret
  else
    printf %s "$data" | base64 -d | tool -d -"$c" -K 000102030405060708090a0b0c0d0e0f -iv 00000000000000000000000000000000
  fi
  echo " <- $mode $c"
done
