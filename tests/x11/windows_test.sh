#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's windows under a real X server and window manager (Xvfb and
# openbox), driven with xdotool and checked with the window manager's own view:
# after every message box the window the operator works in is on top; after
# the planner, database and set-up round trips and after a restart the main
# window's frame is where it was, to the pixel; every window is on the screen.
#
# Usage: windows_test.sh TAVREL_BINARY SOURCE_DIR
set -uo pipefail

tavrel=$(readlink -f -- "$1")
source_dir=$(cd -- "$2" && pwd)
screen_w=1280
screen_h=1024
wait_limit=${TAVREL_X11_WAIT:-90} # seconds for any one condition; a loaded machine is slow

fail() {
  printf 'FAIL: %s\n' "$*" >&2
  if [[ -n ${work:-} && -s $work/openbox.log ]]; then
    printf -- '--- openbox said:\n' >&2
    tail -n 10 "$work/openbox.log" >&2
  fi
  if [[ -n ${work:-} && -s $work/tavrel.log ]]; then
    printf -- '--- the program said:\n' >&2
    tail -n "${TAVREL_X11_LOG_LINES:-20}" "$work/tavrel.log" >&2
  fi
  if [[ -n ${DISPLAY:-} ]] && command -v xprop >/dev/null; then
    printf -- '--- windows, bottom to top:\n' >&2
    for w in $(stacking 2>/dev/null); do
      printf '%s %s\n' "$w" "$(xprop -id "$w" WM_NAME 2>/dev/null | sed 's/.*= //')" >&2
    done
  fi
  exit 1
}
note() { printf '%s\n' "$*"; }

for tool in Xvfb openbox xdotool xprop xwininfo xdpyinfo; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/install-deps installs it"
done
[[ -x $tavrel ]] || fail "no program at $tavrel"

work=$(mktemp -d) || fail "no scratch folder"
xvfb_pid=
wm_pid=
app_pid=
cleanup() {
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
  done
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    [[ -n $pid ]] && wait "$pid" 2>/dev/null
  done
  rm -rf -- "$work"
}
trap cleanup EXIT

# Polls a command until it succeeds or the wait limit passes.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + wait_limit))
  until "$@" >/dev/null; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.2
  done
}

# ---- An X server of our own, on a free display --------------------------------

start_xvfb() {
  # The server picks a free display number itself and writes it to fd 5, so
  # tests running side by side never share one.
  Xvfb -displayfd 5 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp -noreset \
    5>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local deadline=$((SECONDS + wait_limit)) n
  while :; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"
    n=$(tr -dc '0-9' <"$work/display" 2>/dev/null)
    if [[ -n $n ]] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
      export DISPLAY=":$n"
      return 0
    fi
    ((SECONDS < deadline)) || fail "timed out waiting for Xvfb"
    sleep 0.1
  done
}

start_xvfb
note "X server on $DISPLAY"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for "openbox" wm_running

# ---- What the window manager sees ---------------------------------------------

stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ',' | tr ' ' '\n' | sed '/^$/d'; }
top_window() { stacking | tail -n 1; }
# The client windows with a title matching $1 that the window manager manages.
managed_named() {
  local w
  for w in $(stacking); do
    xprop -id "$w" WM_NAME 2>/dev/null | grep -q -- "$1" && printf '%s\n' "$w"
  done
}
# As a decimal id, the way xdotool prints them.
dec() { printf '%d\n' "$1"; }
# "left top" of a window's frame on the screen.
frame_of() {
  local w=$1 ext l r t b x y
  ext=$(xprop -id "$w" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  [[ -n $ext ]] || return 1
  IFS=, read -r l r t b <<<"$ext"
  x=$(xwininfo -id "$w" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$w" | awk '/Absolute upper-left Y/ {print $4}')
  printf '%d %d\n' $((x - l)) $((y - t))
}
# Every managed window's frame lies fully on the screen.
all_on_screen() {
  local w ext l r t b x y width height
  for w in $(stacking); do
    ext=$(xprop -id "$w" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r l r t b <<<"${ext:-0,0,0,0}"
    x=$(xwininfo -id "$w" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$w" | awk '/Absolute upper-left Y/ {print $4}')
    width=$(xwininfo -id "$w" | awk '/Width:/ {print $2}')
    height=$(xwininfo -id "$w" | awk '/Height:/ {print $2}')
    if ((x - l < 0 || y - t < 0 || x + width + r > screen_w || y + height + b > screen_h)); then
      printf 'off the screen: %s %s at (%d,%d) %dx%d\n' "$w" \
        "$(xprop -id "$w" WM_NAME | sed 's/.*= //')" $((x - l)) $((y - t)) \
        $((width + l + r)) $((height + t + b)) >&2
      return 1
    fi
  done
}
# A window just mapped may stand a moment where the window system first put
# it; the program then moves it within a few seconds.
check_on_screen() {
  local deadline=$((SECONDS + 10))
  until all_on_screen 2>/dev/null; do
    ((SECONDS < deadline)) || {
      all_on_screen
      fail "$1: a window is not fully on the screen"
    }
    sleep 0.2
  done
}

main_title='Dravik Libration Calculator'
main_window() { managed_named "$main_title" | head -n 1; }
main_shown() { [[ -n $(main_window) ]]; }
main_gone() { [[ -z $(main_window) ]]; }
named_shown() { [[ -n $(managed_named "$1") ]]; }
named_gone() { [[ -z $(managed_named "$1") ]]; }
# A message box: a modal window of the program.
message_box() {
  local w
  for w in $(stacking); do
    xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MODAL && printf '%s\n' "$w"
  done | tail -n 1
}
box_shown() { [[ -n $(message_box) ]]; }
window_gone() { ! stacking | grep -qix -- "$1"; }
box_gone() { [[ -z $(message_box) ]]; }
frame_is() { [[ $(frame_of "$1") == "$2" ]]; }
is_top() { [[ $(dec "$(top_window)") == $(dec "$1") ]]; }
is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == $(dec "$1") ]]; }

# Like wait_for, but only a few seconds and without failing: for a box that
# may or may not come.
wait_briefly() {
  local deadline=$((SECONDS + 5))
  until "$@" >/dev/null; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# With TAVREL_X11_SHOTS set to a folder, a picture of the screen for a person
# to look at; the checks never compare pictures.
shot() {
  [[ -n ${TAVREL_X11_SHOTS:-} ]] && command -v import >/dev/null || return 0
  mkdir -p -- "$TAVREL_X11_SHOTS" && import -window root "$TAVREL_X11_SHOTS/$1.png"
}

# The main window's place moved by (dx, dy).
beside_main() {
  local x y
  read -r x y <<<"$home"
  printf '%d %d\n' $((x + $1)) $((y + $2))
}

# Clicks at (x, y) inside a window's client area.
click_in() { xdotool mousemove --window "$(dec "$1")" "$2" "$3" click 1; }

# ---- The program in a scratch data folder -------------------------------------

cp "$source_dir/data/DravikDXCC.ini" "$work/DravikDXCC.ini" || fail "no shipped station list"
cp "$source_dir/tests/data/setup/reference.dat" "$work/Tavrel.DAT" || fail "no set-up file"
printf '[Position]\r\nLeft=140\r\nTop=60\r\nWidth=1009\r\nHeight=770\r\n' >"$work/TavrelS.ini"

start_program() {
  (cd "$work" && QT_QPA_PLATFORM=xcb exec "$tavrel") >>"$work/tavrel.log" 2>&1 &
  app_pid=$!
  wait_for "the main window" main_shown
  # Up once its frame is there and the start-up chart has been drawn.
  wait_for "the main window's frame" frame_of "$(main_window)"
}

# Upper tabs, as designed (the main window at its design size).
planner_tab=(126 12)
database_tab=(245 13)
setup_tab=(361 13)
exit_tab=(971 12)

start_program
main=$(main_window)
note "main window $main at $(frame_of "$main")"
wait_for "the main window at the settings file's place" frame_is "$main" "140 60"
check_on_screen "start"
home="140 60"

# Brings the main window back and checks it is where it was, enabled and on top.
expect_main_back() {
  wait_for "the main window back ($1)" main_shown
  main=$(main_window)
  wait_for "the main window at $home after $1 (it is at $(frame_of "$main"))" frame_is "$main" "$home"
  wait_for "the main window on top after $1" is_top "$main"
  check_on_screen "$1"
  shot "main-after-${1// /-}"
  note "ok: $1 leaves the main window at $home"
}

# ---- Planner round trip ---------------------------------------------------------

planner_round_trip() {
  click_in "$main" "${planner_tab[@]}"
  wait_for "the planner" named_shown 'Dravik Libration Planner'
  local planner
  planner=$(managed_named 'Dravik Libration Planner')
  wait_for "the planner on top" is_top "$planner"
  wait_for "the planner active" is_active "$planner"
  check_on_screen "planner shown"
  shot planner
  if [[ ${1:-} == with-database ]]; then
    # "Select a Dx Station": the database over the planner, beside the
    # (hidden) main window's place; closing it returns to the planner.
    click_in "$planner" 695 29
    wait_for "the database over the planner" named_shown 'Dravik Dx Data Base'
    local database
    database=$(managed_named 'Dravik Dx Data Base')
    wait_for "the database window on top" is_top "$database"
    xprop -id "$database" WM_TRANSIENT_FOR | grep -qi "$planner" ||
      fail "the database window is not transient for the planner"
    wait_for "the database window at $(beside_main 100 50) (it is at $(frame_of "$database"))" \
      frame_is "$database" "$(beside_main 100 50)"
    check_on_screen "database over the planner"
    shot database-over-planner
    xdotool key Escape
    wait_for "the database window to close" named_gone 'Dravik Dx Data Base'
    wait_for "the planner on top again" is_top "$planner"
    wait_for "the planner active again" is_active "$planner"
    note "ok: the database over the planner returns to the planner"
  fi
  xdotool key Escape # its "&Close [Esc]"
  wait_for "the planner to close" named_gone 'Dravik Libration Planner'
  expect_main_back "a planner round trip"
}
planner_round_trip with-database
planner_round_trip

# ---- Set-up window, a message box over it, round trip -----------------------------

click_in "$main" "${setup_tab[@]}"
wait_for "the set-up window" named_shown 'Home Data Set Up'
setup=$(managed_named 'Home Data Set Up')
wait_for "the set-up window on top" is_top "$setup"
# Active, it stands 100 right of and 100 below the main window.
wait_for "the set-up window at $(beside_main 100 100) (it is at $(frame_of "$setup"))" \
  frame_is "$setup" "$(beside_main 100 100)"
xprop -id "$setup" WM_TRANSIENT_FOR | grep -qi "$main" ||
  fail "the set-up window is not transient for the main window"
check_on_screen "set-up shown"
# Options, "Delete the highlighted entry ...": no station picked yet, a message.
click_in "$setup" 180 402
wait_for "the message over the set-up window" box_shown
box=$(message_box)
wait_for "the message box on top" is_top "$box"
xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$setup" ||
  fail "the message box is not transient for the set-up window"
check_on_screen "message over the set-up window"
shot message-over-set-up
xdotool key Return
wait_for "the message to close" box_gone
wait_for "the set-up window on top after the message (top: $(top_window))" is_top "$setup"
wait_for "the set-up window active after the message" is_active "$setup"
note "ok: after a message the set-up window is on top, not the disabled main window"
shot set-up-after-message
# "Save your Home Data": the set-up file's notice, then the question whether
# the station goes into the database (Yes). After each box the set-up window
# is on top again, with the main window enabled behind it.
click_in "$setup" 234 148
answered=0
while wait_briefly box_shown; do
  box=$(message_box)
  wait_for "the message box on top" is_top "$box"
  check_on_screen "message while saving"
  xdotool key Return
  # The next box may follow at once: this one is to go.
  wait_for "the message to close" window_gone "$box"
  answered=$((answered + 1))
  ((answered < 5)) || fail "messages keep coming after saving"
done
((answered >= 1)) || fail "saving the home data showed no message"
wait_for "the set-up window on top after saving (top: $(top_window))" is_top "$setup"
[[ -s $work/DravikDXCC.ini ]] || fail "the station list was not saved"
note "ok: saving the home data answered $answered messages; the set-up window stays on top"
shot set-up-after-saving
xdotool key Escape # "&Close [Esc]"
wait_for "the set-up window to close" named_gone 'Home Data Set Up'
expect_main_back "a set-up round trip"

# ---- Station database, the protected-row message, round trip ------------------------

click_in "$main" "${database_tab[@]}"
wait_for "the database window" named_shown 'Dravik Dx Data Base'
database=$(managed_named 'Dravik Dx Data Base')
wait_for "the database window on top" is_top "$database"
wait_for "the database window at $(beside_main 100 50) (it is at $(frame_of "$database"))" \
  frame_is "$database" "$(beside_main 100 50)"
check_on_screen "database shown"
# A double click in the protected list.
xdotool mousemove --window "$(dec "$database")" 190 33 click --repeat 2 --delay 100 1
wait_for "the protected-row message" box_shown
box=$(message_box)
wait_for "the message box on top" is_top "$box"
check_on_screen "message over the database window"
shot message-over-database
xdotool key Return
wait_for "the message to close" box_gone
wait_for "the database window on top after the message (top: $(top_window))" is_top "$database"
note "ok: after a message the database window is on top"
xdotool key Escape
wait_for "the database window to close" named_gone 'Dravik Dx Data Base'
expect_main_back "a database round trip"

# ---- The operator moves the main window; round trip and restart ---------------------

xdotool windowmove "$(dec "$main")" 200 90
wait_for "the main window moved by the operator" frame_is "$main" "200 90"
home="200 90"
planner_round_trip

exit_program() {
  click_in "$main" "${exit_tab[@]}"
  wait_for "the exit question" box_shown
  wait_for "the exit question on top" is_top "$(message_box)"
  xdotool key Return
  local deadline=$((SECONDS + wait_limit))
  while kill -0 "$app_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the program did not end after Exit"
    sleep 0.2
  done
  wait "$app_pid" 2>/dev/null
  app_pid=
}
exit_program
if ! grep -q 'Left=200' "$work/TavrelS.ini" || ! grep -q 'Top=90' "$work/TavrelS.ini"; then
  fail "the settings file holds $(tr '\r\n' '  ' <"$work/TavrelS.ini") instead of Left=200, Top=90"
fi
start_program
main=$(main_window)
wait_for "the main window at its place after a restart" frame_is "$main" "$home"
check_on_screen "restart"
note "ok: a restart leaves the main window at $home"
exit_program
note "all window checks passed"
