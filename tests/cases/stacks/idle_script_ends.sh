# The engine must end by itself; a hang fails within the limit.
timeout 20 "$LR" "$1"
