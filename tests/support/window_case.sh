# The common part of the window cases under tests/windows, sourced by each
# with the engine's path as its first argument: a work folder removed at
# the end, with every engine started killed.
set -u
engine=$1
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2> /dev/null; done; rm -rf "$work"' EXIT

# Runs $work/make.lrs, which saves the case's stack as $work/case.lr.
make_case_stack() {
  "$engine" "$work/make.lrs" || { echo "the stack was not saved"; exit 1; }
}

# Opens the case's stack (or the stack file given) in the background: its
# process id in $pid.
start_case_stack() {
  "$engine" "${1:-$work/case.lr}" &
  pid=$!
  pids+=($pid)
}

# Starts the case's stack (or the stack file given after the pattern) and
# waits for its window, whose title matches the pattern: its id in $id.
open_case_window() {
  start_case_stack "${2:-$work/case.lr}"
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1)
  [ -n "$id" ] || { echo "no window titled $1"; exit 1; }
}

# Waits for the engine to quit; status becomes 1 when it does not.
wait_for_quit() {
  timeout 20 tail --pid=$pid -f /dev/null || { echo "the engine did not quit"; status=1; }
}
