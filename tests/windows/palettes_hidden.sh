#!/usr/bin/env bash
# Palettes while the engine is in the background (run by
# tests/run_xvfb.sh): with hidePalettes on (its default), focusing another
# program's window hides the engine's palette and sends "suspend";
# focusing the engine's window again shows the palette and sends "resume".
#
#   palettes_hidden.sh ENGINE
. "$(dirname "$0")/../support/window_case.sh" "$1"
out="$work/heard.txt"

cat > "$work/card.lrs" <<LRS
on openCard
  send "makeTools" to me in 1 tick
end openCard
on makeTools
  create stack "Tools"
  set the rect of stack "Tools" to 400,100,500,160
  palette stack "Tools"
  set the defaultStack to "Main"
end makeTools
on suspend
  put "suspend," after url "file:$out"
end suspend
on resume
  put "resume," after url "file:$out"
end resume
LRS
make_card_stack "Main" "100,100,300,200" card.lrs
cat > "$work/other.lrs" <<LRS
on startUp
  set the name of this stack to "Other"
  set the rect of this stack to "100,400,300,500"
  save this stack as "$work/other.lr"
end startUp
LRS
"$engine" "$work/other.lrs"
open_case_window "^Main"
main=$id
palette=$(find_window "^Tools" 10)
[ -n "$palette" ] || { echo "no palette window"; exit 1; }
open_case_window "^Other" "$work/other.lr"
other=$id
status=0
# Whether the palette is shown, within 5 seconds of asking.
palette_shown() {
  for _ in $(seq 200); do
    state=$(xwininfo -id "$palette" | sed -n 's/.*Map State: //p')
    [ "$state" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
xdotool windowfocus --sync "$main"
palette_shown IsViewable || { echo "the palette is not shown while the engine is in front"; status=1; }
xdotool windowfocus --sync "$other"
palette_shown IsUnMapped || { echo "the palette stayed while another program was in front"; status=1; }
xdotool windowfocus --sync "$main"
palette_shown IsViewable || { echo "the palette did not come back"; status=1; }
ends_in_resume() {
  case "$(cat "$out" 2> /dev/null)" in *suspend,resume,) return 0 ;; esac
  return 1
}
wait_for 10 ends_in_resume
heard=$(cat "$out" 2> /dev/null)
case "$heard" in
  *suspend,resume,) ;;
  *) echo "heard: '$heard', expected it to end in 'suspend,resume,'"; status=1 ;;
esac
exit $status
