# A client reset while the engine still holds its socket, then another from
# the same local port; then 10,000 clients in 40 lanes on reused ports, a
# fifth of them reset in the middle of a line, every echo checked.
port=$(python3 socket_peer.py freeport)
PORT=$port timeout 60 "$LR" "$1" reuse &
engine=$!
python3 socket_peer.py reuse "$port"
wait $engine
port=$(python3 socket_peer.py freeport)
PORT=$port timeout 60 "$LR" "$1" load &
engine=$!
python3 socket_peer.py load 10000 40 "$port"
wait $engine
echo "exit $?"
