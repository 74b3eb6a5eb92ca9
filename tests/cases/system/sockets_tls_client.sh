# Secure client sockets against `openssl s_server -rev` (which sends each
# line back reversed), `openssl s_server -www` (a status page) and a TLS
# echo peer, all on free loopback ports with
# a self-signed certificate for localhost made here.
d=$TMPDIR/tls && mkdir "$d" || exit 1
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$d/key.pem" -out "$d/cert.pem" -days 2 \
  -subj /CN=localhost -addext subjectAltName=DNS:localhost 2> /dev/null || exit 1
cat "$d/cert.pem" "$d/key.pem" > "$d/both.pem"
printf 'not a certificate\n' > "$d/junk.pem"
mkdir "$d/authorities" && cp "$d/cert.pem" "$d/authorities/" && openssl rehash "$d/authorities" || exit 1
port=$(python3 socket_peer.py freeport)
timeout 60 openssl s_server -accept "127.0.0.1:$port" -cert "$d/cert.pem" -key "$d/key.pem" \
  -rev -quiet > /dev/null 2>&1 < /dev/null &
server=$!
wport=$(python3 socket_peer.py freeport)
timeout 60 openssl s_server -accept "127.0.0.1:$wport" -cert "$d/cert.pem" -key "$d/key.pem" \
  -www -quiet > /dev/null 2>&1 < /dev/null &
www=$!
python3 socket_peer.py tls "$d/both.pem" > "$d/port" &
peer=$!
i=0
while [ $i -lt 200 ]; do
  [ -s "$d/port" ] && python3 -c "import socket; [socket.create_connection(('127.0.0.1', p), 1) for p in ($port, $wport)]" \
    2> /dev/null && break
  sleep 0.05; i=$((i + 1))
done
PORT=$port WPORT=$wport EPORT=$(cat "$d/port") CERTS=$d timeout 60 "$LR" "$1"
status=$?
kill $server $www $peer 2> /dev/null
exit $status
