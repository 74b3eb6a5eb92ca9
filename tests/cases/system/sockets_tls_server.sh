# The engine accepting secure connections on a free loopback port, with a
# self-signed certificate for localhost made here: `openssl s_client`
# connects with verification, sends a line and then a megabyte, and checks
# what comes back.
d=$TMPDIR/tls && mkdir "$d" || exit 1
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$d/key.pem" -out "$d/cert.pem" -days 2 \
  -subj /CN=localhost -addext subjectAltName=DNS:localhost 2> /dev/null || exit 1
cat "$d/cert.pem" "$d/key.pem" > "$d/both.pem"
port=$(python3 socket_peer.py freeport)
PORT=$port CERTS=$d timeout 60 "$LR" "$1" > "$d/engine.out" &
engine=$!
i=0
while [ ! -e "$d/ready" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i + 1)); done
# What comes back goes to the file named; the status is printed.
client() {
  timeout 30 openssl s_client -connect "127.0.0.1:$port" -servername localhost -CAfile "$d/cert.pem" \
    -verify_hostname localhost -verify_return_error -quiet > "$1" 2> "$d/client.err"
  echo "s_client status $?"
}
printf 'hello from s_client\n' | client "$d/line.back"
cat "$d/line.back"
head -c 1048576 /dev/urandom > "$d/bulk"
{ printf 'bulk\n'; cat "$d/bulk"; } | client "$d/bulk.back"
cmp -s "$d/bulk.back" "$d/bulk" && echo "bulk echoed intact"
wait $engine
echo "engine status $?"
cat "$d/engine.out"
