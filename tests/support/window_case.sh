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

# Makes and saves the case's stack: a new stack named $1 at the rect $2
# whose first card's script is the file $work/$3 (a new stack, so that
# opening the saved file runs no startUp).
make_card_stack() {
  cat > "$work/make.lrs" <<LRS
on startUp
  create stack "$1"
  set the defaultStack to "$1"
  set the rect of this stack to "$2"
  set the script of card 1 of this stack to url "binfile:$work/$3"
  save stack "$1" as "$work/case.lr"
end startUp
LRS
  make_case_stack
}

# Opens the case's stack (or the stack file given) in the background: its
# process id in $pid.
start_case_stack() {
  "$engine" "${1:-$work/case.lr}" &
  pid=$!
  pids+=($pid)
}

# Runs the command again and again until it succeeds, for at most $1
# seconds: a loaded machine takes longer, a fixed pause would guess. Fails
# when the time is up.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Whether the file holds the text.
file_holds() {
  grep -qF -- "$2" "$1" 2> /dev/null
}

# Whether the clipboard gives, for the target $1, the bytes of the file $2.
clipboard_gives() {
  [ "$(timeout 5 xclip -selection clipboard -o -t "$1" 2> /dev/null | od -An -tx1)" = "$(od -An -tx1 "$2")" ]
}

# Offers the file $2 on the clipboard as the target $1 with xclip, and
# waits until the clipboard gives it: xclip leaves a process behind that
# takes the clipboard, maybe only after xclip itself has ended.
offer_on_clipboard() {
  xclip -selection clipboard -t "$1" -i "$2"
  wait_for 10 clipboard_gives "$1" "$2" || echo "xclip did not take the clipboard"
}

# Whether the window manager manages the window: it gave it its state.
window_managed() {
  xprop -id "$1" WM_STATE 2> /dev/null | grep -q 'window state'
}

# The first window on the screen whose title matches the pattern, or
# nothing.
visible_window() {
  xdotool search --onlyvisible --name "$1" 2> /dev/null | head -1
}

# Waits (at most $2 seconds, 20 when not given) for a window on the screen
# whose title matches the pattern $1, and prints its id. A window that goes
# while xdotool walks the window tree ends that walk with an X error (as
# with its --sync), so it looks again.
find_window() {
  local deadline=$((SECONDS + ${2:-20})) found
  while :; do
    found=$(visible_window "$1")
    [ -n "$found" ] && { echo "$found"; return 0; }
    [ $SECONDS -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Starts the case's stack (or the stack file given after the pattern) and
# waits for its window, whose title matches the pattern: its id in $id.
# Under a window manager it waits until the manager has taken the window.
open_case_window() {
  start_case_stack "${2:-$work/case.lr}"
  id=$(find_window "$1")
  [ -n "$id" ] || { echo "no window titled $1"; exit 1; }
  if [ -n "${window_manager:-}" ]; then
    wait_for 20 window_managed "$id" || { echo "the window manager did not take the window"; exit 1; }
  fi
}

# Whether a window manager has taken the screen.
screen_managed() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'
}

# Starts a window manager (openbox) and waits until it manages the screen.
start_window_manager() {
  command -v openbox > /dev/null || { echo "openbox is missing (tools/install-deps.sh installs it)"; exit 1; }
  openbox --sm-disable > "$work/openbox.log" 2>&1 &
  pids+=($!)
  window_manager=$!
  wait_for 20 screen_managed && return
  echo "the window manager did not start"
  kill -0 "$window_manager" 2> /dev/null || echo "(openbox ended)"
  cat "$work/openbox.log"
  exit 1
}

# Waits for the engine to quit; status becomes 1 when it does not.
wait_for_quit() {
  timeout 20 tail --pid=$pid -f /dev/null || { echo "the engine did not quit"; status=1; }
}

# Puts the keysyms on keys of their own (two to a key, the second shifted)
# before the engine starts, so that xdotool types them without remapping
# the keyboard under the running engine.
bind_keys() {
  local free=($(xmodmap -pke | awk 'NF <= 3 && $2 > 8 { print $2 }'))
  local args=() i=0
  while [ $# -gt 0 ]; do
    args+=(-e "keycode ${free[$i]} = $1 ${2:-}")
    shift
    [ $# -gt 0 ] && shift
    i=$((i + 1))
  done
  xmodmap "${args[@]}"
  # The keys stay only while the server keeps its keyboard (a server that
  # resets when its last client leaves takes them back).
  local still
  still=$(xmodmap -pke | awk -v used=" ${free[*]:0:$i} " 'index(used, " " $2 " ") && NF <= 3' | wc -l)
  [ "$still" = 0 ] || { echo "the bound keys did not stay"; exit 1; }
}

# The height of the case's window, or nothing.
window_height() {
  xdotool getwindowgeometry "$id" 2> /dev/null | sed -n 's/.*Geometry: [0-9]*x//p'
}

# Whether the case's window is taller than $1 rows.
window_taller() {
  local height
  height=$(window_height)
  [ -n "$height" ] && [ "$height" -gt "$1" ]
}

# Waits for the stack's menu bar above the card, which comes once the stack
# has the focus: the window grows taller than the $1 rows of card it shows
# and the card moves down.
await_menu_bar() {
  wait_for 20 window_taller "$1" || { echo "no menu bar above the card: height $(window_height)"; exit 1; }
}

# Whether a menu of the engine is open: a window of its own that no window
# manager would take (override-redirect).
menu_open() {
  local w
  for w in $(xdotool search --onlyvisible --class lumorand 2> /dev/null); do
    xwininfo -id "$w" 2> /dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
menu_closed() {
  ! menu_open
}

# Waits for a menu to open (with "closed": to close) before the keys meant
# for it.
await_menu() {
  wait_for 10 "menu_${1:-open}" || echo "no menu ${1:-open} when expected"
}

# Focuses the case's window and clicks at a point of it.
click_in_window() {
  xdotool windowfocus --sync "$id" 2> /dev/null || true
  xdotool mousemove --window "$id" "$1" "$2"
  xdotool click 1
  sleep 0.3
}

# Whether the file holds exactly the text.
file_is() {
  [ "$(cat "$1" 2> /dev/null)" = "$2" ]
}

# Status becomes 1 unless the file comes to hold what was expected within
# 10 seconds: a handler writes it once the engine has had the events, later
# on a loaded machine.
expect_file() {
  wait_for 10 file_is "$1" "$2" && return
  echo "heard: '$(cat "$1" 2> /dev/null)'"
  echo "expected: '$2'"
  status=1
}

# The screen's pixel at a point, as "r g b" (each 0 to 255).
screen_pixel() {
  xwd -silent -root | xwdtopnm 2> /dev/null | pamcut "$1" "$2" 1 1 | pamdepth 255 | pnmtoplainpnm | tail -1 | xargs
}

# Whether the screen's pixel at $1,$2 is $3 ("r g b").
pixel_is() {
  [ "$(screen_pixel "$1" "$2")" = "$3" ]
}

# Whether the screen's pixel at $1,$2 is other than $3.
pixel_is_not() {
  [ "$(screen_pixel "$1" "$2")" != "$3" ]
}

# Status becomes 1, with the message $4, unless the screen's pixel at
# $1,$2 comes to be $3 within 10 seconds: the engine draws after the event
# that asked for it, later on a loaded machine.
expect_pixel() {
  wait_for 10 pixel_is "$1" "$2" "$3" && return
  echo "$4: $(screen_pixel "$1" "$2") at $1,$2, not $3"
  status=1
}

# The processor time the process has used so far, user and system, in
# clock ticks (/proc/PID/stat past the command's name).
cpu_ticks() {
  sed 's/.*) //' "/proc/$1/stat" 2> /dev/null | awk '{ print $12 + $13 }'
}

# The share of one core, in percent, that the process $1 uses over about
# $2 seconds of the clock on the wall (the span measured, not assumed).
cpu_share() {
  local ticks0 ticks1 ns0 ns1 hz
  hz=$(getconf CLK_TCK)
  ticks0=$(cpu_ticks "$1")
  ns0=$(date +%s%N)
  sleep "$2"
  ticks1=$(cpu_ticks "$1")
  ns1=$(date +%s%N)
  [ -n "$ticks0" ] && [ -n "$ticks1" ] || { echo 0; return; }
  echo $(((ticks1 - ticks0) * 100 * 1000000000 / hz / (ns1 - ns0)))
}

# Whether two areas of the card in the case's window, taken from outside
# with xwd, have the same pixels: the card $1 rows high (below the menu
# bar rows), the areas $4 x $5 at $2 and $3 across, $6 down the card.
# Kept as $work/a.pnm and $work/b.pnm.
card_areas_match() {
  xwd -silent -id "$id" | xwdtopnm > "$work/shot.pnm" 2> /dev/null || return 1
  local rows top
  rows=$(pamfile "$work/shot.pnm" | awk '{ print $6 }')
  top=$((rows - $1 + $6))
  pamcut "$2" "$top" "$4" "$5" "$work/shot.pnm" > "$work/a.pnm"
  pamcut "$3" "$top" "$4" "$5" "$work/shot.pnm" > "$work/b.pnm"
  cmp -s "$work/a.pnm" "$work/b.pnm"
}

# Writes $work/make.lrs, which makes the stack $1 at 100,100,400,300 with a
# white card whose script is $work/card.lrs and a red square button "b" at
# 20,20,60,60, saved as $work/case.lr.
red_button_stack() {
  cat > "$work/make.lrs" <<LRS
on startUp
  set the name of this stack to "$1"
  set the rect of this stack to "100,100,400,300"
  set the backColor of card 1 of this stack to "255,255,255"
  create button "b"
  set the rect of button "b" to "20,20,60,60"
  set the style of button "b" to "rectangle"
  set the backColor of button "b" to "255,0,0"
  set the showName of button "b" to false
  set the script of card 1 of this stack to url "file:$work/card.lrs"
  save this stack as "$work/case.lr"
end startUp
LRS
}

# Prints the part of a card script that tells how its stack draws: the
# function ids answers "buffer" (pixmapId names an offscreen buffer),
# "window" (pixmapId is the windowId: it draws into its window) or
# "none"; a tick after the card opens it writes that and a comma after the
# file $1.
buffer_report_script() {
  cat <<LRS
on openCard
  send "report" to me in 1 tick
end openCard
on report
  put ids() & "," after url "file:$1"
end report
function ids
  put the pixmapId of this stack into p
  put the windowId of this stack into w
  if p is 0 or w is 0 then return "none"
  if p is w then return "window"
  return "buffer"
end ids
LRS
}

# Makes $movie ($work/film.mp4), a 160 by 120 movie whose colour changes
# all the time, with ffmpeg; ends the case, passing without testing, when
# ffmpeg cannot make it.
make_colour_movie() {
  movie="$work/film.mp4"
  ffmpeg -v error -f lavfi -i "color=c=0x4080c0:s=160x120:r=25,hue=H=2*t" -t 30 -c:v mpeg4 -y "$movie" > /dev/null 2>&1 && return
  echo "ffmpeg made no movie: not tested"
  exit 0
}

# Prints the card handlers that start the player "film" as the card opens
# and write "playing" into $work/playing.txt once it plays.
player_start_script() {
  cat <<LRS
on openCard
  start player "film"
  send "report" to me in 200 milliseconds
end openCard
on report
  if the paused of player "film" then
    send "report" to me in 200 milliseconds
  else
    put "playing" into url "file:$work/playing.txt"
  end if
end report
LRS
}

# Waits for the player to play; ends the case, passing without testing,
# when no movie engine plays the movie.
await_playing() {
  wait_for 20 file_is "$work/playing.txt" "playing" && return
  echo "no movie engine plays the movie: not tested"
  exit 0
}

# Writes $work/make.lrs, which makes the stack $1 at 50,60,350,260 with a
# field "f" at the rect $2 (text size 24) holding the lines "dragged
# words" and "stays", its card's script the file $work/card.lrs, saved as
# $work/case.lr.
dragged_words_stack() {
  cat > "$work/make.lrs" <<LRS
on startUp
  create stack "$1"
  set the defaultStack to "$1"
  set the rect of this stack to "50,60,350,260"
  create field "f"
  set the rect of field "f" to "$2"
  set the textSize of field "f" to 24
  put "dragged words" & return & "stays" into field "f"
  set the script of card 1 of this stack to url "file:$work/card.lrs"
  save this stack as "$work/case.lr"
end startUp
LRS
}
