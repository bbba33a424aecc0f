#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Charts redraw completely on a real X server (Xvfb and openbox): the
# signal-width chart is taken through all ten bands and back to 70 cm, and its
# picture must equal, pixel for pixel, that of a program freshly started and
# set to 70 cm once. A label, caption or point left from an earlier band shows
# as a difference.
#
# Usage: charts_test.sh TAVREL_BINARY SOURCE_DIR
set -uo pipefail

tavrel=$(readlink -f -- "$1")
source_dir=$(cd -- "$2" && pwd)
wait_limit=${TAVREL_X11_WAIT:-90}

fail() {
  printf 'FAIL: %s\n' "$*" >&2
  [[ -n ${work:-} && -s $work/tavrel.log ]] && tail -n 20 "$work/tavrel.log" >&2
  exit 1
}
note() { printf '%s\n' "$*"; }

for tool in Xvfb openbox xdotool xprop xwininfo xdpyinfo import convert compare; do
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

wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + wait_limit))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.2
  done
}

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset 5>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_up() {
  local n
  n=$(tr -dc '0-9' <"$work/display" 2>/dev/null)
  [[ -n $n ]] && xdpyinfo -display ":$n" && export DISPLAY=":$n"
}
wait_for "Xvfb" display_up
display_up >/dev/null
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_for "openbox" bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"

cp "$source_dir/data/DravikDXCC.ini" "$work/DravikDXCC.ini" || fail "no shipped station list"
cp "$source_dir/tests/data/setup/reference.dat" "$work/Tavrel.DAT" || fail "no set-up file"
printf '[Position]\r\nLeft=100\r\nTop=40\r\nWidth=1009\r\nHeight=770\r\n' >"$work/TavrelS.ini"

main_window() { xdotool search --onlyvisible --name 'Dravik Libration Calculator' | head -n 1; }

start_program() {
  (cd "$work" && QT_QPA_PLATFORM=xcb exec "$tavrel") >>"$work/tavrel.log" 2>&1 &
  app_pid=$!
  wait_for "the main window" main_window
  main=$(main_window)
  sleep 2
}
stop_program() {
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=
}

# Design coordinates: the window stands at its design size, 1009 x 770.
click() {
  xdotool mousemove --window "$main" "$1" "$2" click 1
  sleep "${3:-1.5}"
}
band() { click $((25 + 65 * ($1 / 2))) $((242 + 28 * ($1 % 2))); }
signal_width_chart() { click 219 313 3; }

# The chart area, with the pointer away and any hint gone.
chart_picture() {
  xdotool mousemove 1270 1010
  sleep 2
  import -window "$main" -crop 997x432+6+332 +repage "$work/$1.png" ||
    fail "no picture of the chart"
}

start_program
signal_width_chart
for b in 1 2 3 4 5 6 7 8 9 0; do band "$b"; done
chart_picture cycled
stop_program

start_program
signal_width_chart
band 0
chart_picture fresh
stop_program

# The last line of each station's result box looks the Moon up at the extreme's
# time on the running clock, so it differs between two runs a minute apart; it
# is blanked in both pictures.
for p in cycled fresh; do
  convert "$work/$p.png" -fill black \
    -draw 'rectangle 0,28 333,46' -draw 'rectangle 664,28 996,46' \
    -draw 'rectangle 0,409 333,428' -draw 'rectangle 664,409 996,428' "$work/$p.png" ||
    fail "the pictures could not be masked"
done
diff_pixels=$(compare -metric AE "$work/cycled.png" "$work/fresh.png" "$work/diff.png" 2>&1 >/dev/null)
if [[ -n ${TAVREL_X11_SHOTS:-} ]]; then
  mkdir -p -- "$TAVREL_X11_SHOTS" && cp "$work"/{cycled,fresh,diff}.png "$TAVREL_X11_SHOTS"/
fi
[[ $diff_pixels =~ ^[0-9]+$ ]] || fail "the pictures could not be compared: $diff_pixels"
((diff_pixels == 0)) || fail "$diff_pixels pixels of the chart differ after the band cycle"
note "ok: after all ten bands the chart equals a fresh one, pixel for pixel"
