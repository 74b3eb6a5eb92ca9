#!/usr/bin/env bash
# Speed of md5Digest, base64Encode and base64Decode on a 100 MB value,
# against md5sum and base64 on the same bytes, printed as ratios (engine
# time over tool time; lower is better).
#
#   bench/digest.sh [ENGINE]     (default: build/lr beside this folder)
#
# The value is made in the script with binaryEncode (100 MB of zero bytes;
# the speed of both algorithms does not depend on the data). Each engine
# run is timed whole, and the time of a run that only makes the value (and,
# for decoding, its encoding) is subtracted. Every time is the best of
# three runs.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}
size=104857600
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

head -c $size /dev/zero > "$work/data"
base64 "$work/data" > "$work/data.b64"

now() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }
# best COMMAND...: the shortest of three wall-clock times.
best() {
  local b="" t0 t1 t
  for _ in 1 2 3; do
    t0=$(now); "$@" > /dev/null 2> "$work/stderr"; t1=$(now)
    if [ -s "$work/stderr" ]; then cat "$work/stderr" >&2; exit 1; fi
    t=$(calc "$t1 - $t0")
    if [ -z "$b" ] || [ "$(calc "$t < $b")" = 1 ]; then b=$t; fi
  done
  echo "$b"
}

script() {
  printf 'on startUp\n  put binaryEncode("x%d", "") into data\n%s\nend startUp\n' "$size" "$1" > "$work/$2.lrs"
  echo "$work/$2.lrs"
}

make_only=$(script '  put length(data)' make)
md5=$(script '  put length(md5Digest(data))' md5)
enc=$(script '  put length(base64Encode(data))' enc)
enc_only=$(script '  put base64Encode(data) into encoded
  put length(encoded)' enconly)
dec=$(script '  put base64Encode(data) into encoded
  put length(base64Decode(encoded))' dec)

t_make=$(best "$engine" "$make_only")
t_md5=$(best "$engine" "$md5")
t_enc=$(best "$engine" "$enc")
t_enc_only=$(best "$engine" "$enc_only")
t_dec=$(best "$engine" "$dec")
t_md5sum=$(best md5sum "$work/data")
t_b64=$(best base64 "$work/data")
t_b64d=$(best base64 -d "$work/data.b64")

ratio() { calc "int(100 * ($1) / $2 + 0.5) / 100"; }
printf 'md5Digest     %6.3f s  md5sum     %6.3f s  ratio %s (aim 1.2)\n' \
  "$(calc "$t_md5 - $t_make")" "$t_md5sum" "$(ratio "$t_md5 - $t_make" "$t_md5sum")"
printf 'base64Encode  %6.3f s  base64     %6.3f s  ratio %s (aim 2)\n' \
  "$(calc "$t_enc - $t_make")" "$t_b64" "$(ratio "$t_enc - $t_make" "$t_b64")"
printf 'base64Decode  %6.3f s  base64 -d  %6.3f s  ratio %s (aim 2)\n' \
  "$(calc "$t_dec - $t_enc_only")" "$t_b64d" "$(ratio "$t_dec - $t_enc_only" "$t_b64d")"
