#!/usr/bin/env bash
# Loopback socket speed against python3 sockets doing the same through the
# same echo peer: 100 MB written and read back with read ... for (in 1 MB
# pieces), and round trips of 1-byte requests per second. Printed as ratios
# (engine time over python's; lower is better), each the best of three.
#
#   bench/sockets.sh [ENGINE]     (default: build/lr beside this folder)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}
. "$here/timing.sh"
need "$engine" python3
work=$scratch
trips=20000

# The echo peer on a free loopback port, for at most ten minutes.
cat > "$work/echo.py" <<'PY'
import socket, threading, time
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 0))
s.listen(16)
print(s.getsockname()[1], flush=True)
s.settimeout(600)
def serve(c):
    c.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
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
trap 'kill $peer 2> /dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
port=$(cat "$work/port")

cat > "$work/bulk.lrs" <<LRS
on startUp
  put "127.0.0.1:$port" into s
  put "x" into d
  repeat 20
    put d after d
  end repeat
  open socket s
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

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

lr=$(best "$engine" "$work/bulk.lrs")
[ "$(cat "$scratch/out")" = 104857600 ] || { echo "bulk: the engine read $(cat "$scratch/out")" >&2; exit 1; }
py=$(best python3 "$work/bulk.py")
echo "socket 100 MB write and read back: engine ${lr}s, python3 ${py}s, ratio $(ratio "$lr" "$py")"
lr=$(best "$engine" "$work/trips.lrs")
py=$(best python3 "$work/trips.py")
echo "socket $trips 1-byte round trips: engine $(awk -v t="$lr" -v n=$trips 'BEGIN { printf "%.0f", n / t }')/s," \
  "python3 $(awk -v t="$py" -v n=$trips 'BEGIN { printf "%.0f", n / t }')/s, time ratio $(ratio "$lr" "$py")"
