# The engine as a server: 200 clients at once on a free loopback port, each
# checking that its echo comes back whole and in order.
port=$(python3 socket_peer.py freeport)
PORT=$port timeout 60 "$LR" "$1" &
engine=$!
python3 socket_peer.py clients 200 "$port"
wait $engine
