# Datagrams: the engine's client against a loopback peer that answers each
# datagram, and the engine's own datagram listener.
python3 socket_peer.py udp > "$TMPDIR/port" &
peer=$!
i=0
while [ ! -s "$TMPDIR/port" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
PEER=$(cat "$TMPDIR/port") LISTEN=$(python3 socket_peer.py freeport) timeout 30 "$LR" "$1"
kill $peer
