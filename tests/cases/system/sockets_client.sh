# An echo peer on a free loopback port, for the engine's client sockets.
python3 socket_peer.py echo > "$TMPDIR/port" &
peer=$!
i=0
while [ ! -s "$TMPDIR/port" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
PORT=$(cat "$TMPDIR/port") timeout 60 "$LR" "$1"
kill $peer
