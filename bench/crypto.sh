#!/usr/bin/env bash
# Speed of encrypt and decrypt with aes-256-cbc and a password on a 100 MB
# value, against `openssl enc` on the same bytes, printed as ratios (engine
# time over tool time; lower is better).
#
#   bench/crypto.sh [ENGINE]     (default: build/lr beside this folder)
#
# The value is made in the script (100 MB of zero bytes); the time of a run
# that only makes the value (and, for decrypting, encrypts it) is
# subtracted, so a busy machine shows as noise: every time is the best of
# five runs. Both sides use the same salt, so their outputs must be equal.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}
. "$here/timing.sh"
need "$engine" openssl md5sum
size=104857600
head -c $size /dev/zero > "$scratch/data"

best() {
  local b="" t
  for _ in 1 2 3 4 5; do
    t=$(seconds "$@")
    if [ -z "$b" ] || [ "$(awk "BEGIN { print ($t < $b) }")" = 1 ]; then b=$t; fi
  done
  echo "$b"
}
script() {
  printf 'on startUp\n  put binaryEncode("x%d", "") into data\n%s\nend startUp\n' "$size" "$1" > "$scratch/$2.lrs"
  echo "$scratch/$2.lrs"
}
enc='  encrypt data using "aes-256-cbc" with "bench" and salt "01234567"'
make_only=$(script '  put length(data)' make)
encrypt=$(script "$enc
  put length(it)" encrypt)
check=$(script "$enc
  put binaryDecode(\"H*\", md5Digest(it), h) into n
  put h
  decrypt it using \"aes-256-cbc\" with \"bench\"
  put it is data" check)
decrypt=$(script "$enc
  decrypt it using \"aes-256-cbc\" with \"bench\"
  put length(it)" decrypt)
tool() { openssl enc -aes-256-cbc -md md5 -pass pass:bench -S 3031323334353637 "$@" 2>/dev/null; }
tool -in "$scratch/data" -out "$scratch/data.enc"

# The tool leaves out the header when it is given the salt.
want=$({ printf Salted__01234567; cat "$scratch/data.enc"; } | md5sum | cut -d' ' -f1)
if [ "$("$engine" "$check" | tr '\n' ' ')" != "$want true " ]; then
  echo "encrypt or decrypt: not what openssl enc makes of the data" >&2
  exit 1
fi
t_make=$(best "$engine" "$make_only")
t_enc=$(best "$engine" "$encrypt")
t_dec=$(best "$engine" "$decrypt")
t_tool_enc=$(best tool -in "$scratch/data" -out /dev/null)
t_tool_dec=$(best tool -d -in "$scratch/data.enc" -out /dev/null)
awk -v m="$t_make" -v e="$t_enc" -v d="$t_dec" -v te="$t_tool_enc" -v td="$t_tool_dec" 'BEGIN {
  printf "encrypt aes-256-cbc %6.3f s  openssl enc    %6.3f s  ratio %.2f (aim 1.2)\n", e - m, te, (e - m) / te
  printf "decrypt aes-256-cbc %6.3f s  openssl enc -d %6.3f s  ratio %.2f (aim 1.2)\n", d - e, td, (d - e) / td }'
