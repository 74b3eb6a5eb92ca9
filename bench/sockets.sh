#!/usr/bin/env bash
# Loopback socket speed against python3 sockets doing the same through the
# same echo peer: 100 MB written and read back with read ... for (in 1 MB
# pieces), and round trips of 1-byte requests per second; then the same
# 100 MB over TLS (a secure socket) against `openssl s_client` streaming
# them through a TLS echo peer. Printed as ratios (engine time over the
# other's; lower is better), each the best of three.
#
#   bench/sockets.sh [ENGINE]     (default: build/lr beside this folder)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}
. "$here/timing.sh"
need "$engine" python3 openssl
work=$scratch
trips=20000

# The echo peer on a free loopback port, for at most ten minutes.
cat > "$work/echo.py" <<'PY'
import socket, ssl, sys, threading, time
wrap = None
if len(sys.argv) > 1:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1])
    wrap = lambda c: context.wrap_socket(c, server_side=True)
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 0))
s.listen(16)
print(s.getsockname()[1], flush=True)
s.settimeout(600)
def serve(c):
    c.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    if wrap is not None:
        c = wrap(c)
    while True:
        d = c.recv(1 << 20)
        if not d:
            break
        c.sendall(d)
    c.close()
while True:
    c, _ = s.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
PY
python3 "$work/echo.py" > "$work/port" &
peer=$!
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj /CN=localhost -addext subjectAltName=DNS:localhost 2> /dev/null
cat "$work/cert.pem" "$work/key.pem" > "$work/both.pem"
python3 "$work/echo.py" "$work/both.pem" > "$work/tlsport" &
tlspeer=$!
trap 'kill $peer $tlspeer 2> /dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do [ -s "$work/port" ] && [ -s "$work/tlsport" ] && break; sleep 0.05; done
port=$(cat "$work/port")
tlsport=$(cat "$work/tlsport")

# The engine's bulk loop: 100 MB written and read back in 1 MB pieces.
#   bulk_script FILE SOCKET OPEN-COMMAND [FIRST-LINE]
bulk_script() {
  cat > "$1" <<LRS
on startUp
  ${4:-}
  put "$2" into s
  put "x" into d
  repeat 20
    put d after d
  end repeat
  $3 s
  put 0 into n
  repeat 100
    write d to socket s
    read from socket s for 1048576
    add the length of it to n
  end repeat
  close socket s
  put n
end startUp
LRS
}
bulk_script "$work/bulk.lrs" "127.0.0.1:$port" "open socket"
cat > "$work/bulk.py" <<PY
import socket
c = socket.create_connection(("127.0.0.1", $port))
d = b"x" * 1048576
n = 0
for _ in range(100):
    c.sendall(d)
    got = 0
    while got < len(d):
        got += len(c.recv(len(d) - got))
    n += got
c.close()
print(n)
PY
cat > "$work/trips.lrs" <<LRS
on startUp
  put "127.0.0.1:$port" into s
  open socket s
  repeat $trips
    write "x" to socket s
    read from socket s for 1
  end repeat
  close socket s
  put the result
end startUp
LRS
cat > "$work/trips.py" <<PY
import socket
c = socket.create_connection(("127.0.0.1", $port))
c.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
for _ in range($trips):
    c.sendall(b"x")
    c.recv(1)
c.close()
print()
PY

bulk_script "$work/tls.lrs" "localhost:$tlsport" "open secure socket" \
  "set the sslCertificates to \"$work/cert.pem\""
# s_client streams until its output has all the bytes, then is stopped.
cat > "$work/tls.sh" <<SH
( head -c 104857600 /dev/zero | openssl s_client -connect 127.0.0.1:$tlsport -CAfile "$work/cert.pem" \\
  -verify_hostname localhost -quiet 2> /dev/null & echo \$! > "$work/client.pid"; wait ) |
  { head -c 104857600 | wc -c; kill \$(cat "$work/client.pid"); }
SH

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

lr=$(best "$engine" "$work/bulk.lrs")
[ "$(cat "$scratch/out")" = 104857600 ] || { echo "bulk: the engine read $(cat "$scratch/out")" >&2; exit 1; }
py=$(best python3 "$work/bulk.py")
echo "socket 100 MB write and read back: engine ${lr}s, python3 ${py}s, ratio $(ratio "$lr" "$py")"
lr=$(best "$engine" "$work/trips.lrs")
py=$(best python3 "$work/trips.py")
echo "socket $trips 1-byte round trips: engine $(awk -v t="$lr" -v n=$trips 'BEGIN { printf "%.0f", n / t }')/s," \
  "python3 $(awk -v t="$py" -v n=$trips 'BEGIN { printf "%.0f", n / t }')/s, time ratio $(ratio "$lr" "$py")"
lr=$(best "$engine" "$work/tls.lrs")
[ "$(cat "$scratch/out")" = 104857600 ] || { echo "tls: the engine read $(cat "$scratch/out")" >&2; exit 1; }
ossl=$(best sh "$work/tls.sh")
echo "secure socket 100 MB write and read back: engine ${lr}s, openssl s_client ${ossl}s, ratio $(ratio "$lr" "$ossl")"
