# The rsa commands against openssl pkeyutl, on keys made here by genrsa.
d=$TMPDIR/rsa && mkdir "$d" && cd "$d" || exit 1
openssl genrsa -out key.pem 2048 2>/dev/null
openssl rsa -in key.pem -pubout -out pub.pem 2>/dev/null
openssl genrsa -aes128 -passout pass:phrase -out locked.pem 2048 2>/dev/null
openssl rsa -in locked.pem -passin pass:phrase -pubout -out lockedpub.pem 2>/dev/null
openssl req -x509 -new -key key.pem -subj /CN=lumorand.test -days 2 -out cert.pem 2>/dev/null
printf 'Fagus sylvatica' > plain
export KEY="$(cat key.pem)" PUB="$(cat pub.pem)" LOCKED="$(cat locked.pem)" CERT="$(cat cert.pem)" \
  LOCKEDPUB="$(cat lockedpub.pem)"
export SEALED=$(openssl pkeyutl -encrypt -pubin -inkey pub.pem -in plain | base64 -w0)
export SIGNED=$(openssl pkeyutl -sign -inkey key.pem -in plain | base64 -w0)
"$LR" "$OLDPWD/$1" > out || exit 1
grep -v '^out ' out
grep '^out ' out | while read -r _ what data; do
  printf %s "$data" | base64 -d > data
  case $what in
    sealed) openssl pkeyutl -decrypt -inkey key.pem -in data ;;
    signed) openssl pkeyutl -verifyrecover -pubin -inkey pub.pem -in data ;;
  esac
  echo " <- $what"
done
