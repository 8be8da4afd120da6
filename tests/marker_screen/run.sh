#!/usr/bin/env bash
# Marker ink as a person sees it: the real program outside Wine's virtual desktop, on an Xvfb
# with the Composite extension and a compositor, over a window of known colour, driven with
# real X input (xdotool). The ink must read back from the screen as the pen colour at half
# opacity over that window, and no press of the stroke may reach the window below.
# Then the extras over the same window: the spotlight dims outside its circle to half black and
# leaves the window as it is inside, with the toolbar bright above it; the laser's dot reads as
# the pen colour and its trail is gone a second after the drag, and neither takes a press.
# Last smooth ink (stored on from the start; the highlighter's strokes stay marker ink): an
# ellipse's edge reads as blends of the pen colour and the window below.
# Arguments: Glasswriter.exe, marker_backdrop.exe, and optionally four PNG files that receive a
# picture of the ink over the window, one of the spotlight, one of the same ellipse with and
# without smooth ink and one of the laser's dot and trail at the end of a drag (for the README).
# A click with painting off, on the ink or through the spotlight, is not checked here: this Wine
# routes an X click on a click-through (WS_EX_TRANSPARENT) layered window to the topmost window at
# the point, colour key or not, so the overlay takes it (docs/wine-testing.md); the
# virtual-desktop tests of the marker layer and the spotlight show their windows pass clicks on.
set -uo pipefail
program=$1
backdrop=$2
picture=${3:-}
spot_picture=${4:-}
smooth_picture=${5:-}
laser_picture=${6:-}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# A prefix of its own, with no virtual desktop at all; the shared one keeps its desktop.
export WINEPREFIX=${GW_MARKER_WINEPREFIX:-$root/build/wineprefix-x11}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64

# Generous bounds: one step of the program can take seconds on a busy machine.
step_seconds=60

xvfb_pid="" compositor_pid="" work=""
cleanup() {
  [ -n "$xvfb_pid" ] && wineserver -k >/dev/null 2>&1
  [ -n "$compositor_pid" ] && kill "$compositor_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
}
trap cleanup EXIT
work=$(mktemp -d)

# Always a display of its own, with Composite asked for by name: the compositor runs there and
# must not change what the tests on the shared display read.
unset DISPLAY
. "$root/scripts/xvfb-lib"
start_xvfb_composite || exit 125
xvfb_pid=$XVFB_PID
xcompmgr >/dev/null 2>&1 &
compositor_pid=$!
. "$root/scripts/wine-prefix-lib"
ensure_prefix || exit 125
# Every program of this prefix on the X root window: each Wine window is an X window.
"$WINE" reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1
# The command itself started a desktop while the value still stood (a fresh prefix has it):
# every later program would join that virtual desktop. Wait for it to end with the server.
wineserver -w

fail() {
  echo "FAILED: $*"
  echo "-- the window below reported:"
  cat "$work/backdrop.out" 2>/dev/null
  exit 1
}

# wait_for WHAT COMMAND...: polls COMMAND until it succeeds, for at most step_seconds.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + step_seconds))
  until "$@"; do
    ((SECONDS < deadline)) || fail "waited ${step_seconds} s for: $what"
    sleep 0.2
  done
}

# The screen as the compositor shows it: RRGGBB of one pixel.
screen_pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tail -n 1
}
# The name of the top-level window under the pointer.
window_at_pointer() {
  local id
  id=$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p')
  # Over the bare root the id reads 0, and xwininfo given 0 waits for a click to choose one.
  [ -n "$id" ] && [ "$id" != 0 ] &&
    timeout 10 xwininfo -id "$id" 2>/dev/null | sed -n 's/^xwininfo: Window id: [^ ]* "\(.*\)"$/\1/p'
}
channel() { echo $((16#${1:$2:2})); }
# near_blend PIXEL PEN BELOW: each channel within 2 of the pen colour at 50 % over BELOW.
near_blend() {
  local i d
  for i in 0 2 4; do
    d=$((2 * $(channel "$1" $i) - $(channel "$2" $i) - $(channel "$3" $i)))
    ((d >= -4 && d <= 4)) || return 1
  done
}

# The scene. Screen places: the toolbar stands where a first run puts it (100, 100); the window
# below at (600, 400); the stroke runs across its second line of text, and the ink is checked
# and clicked right of that text, well inside the stroke.
below_color=F4ECD8 pen_color=FFFF00 # pen: yellow, stored as 0x00BBGGRR
toolbar_x=100 toolbar_y=100
paint_button="$((toolbar_x + 39)) $((toolbar_y + 11))"
on_led="$((toolbar_x + 35)) $((toolbar_y + 53))"
below_left=600 below_top=400
stroke_y=460 stroke_from=620 stroke_to=1060
ink_x=1000 ink_y=460

led_lit() {
  local p
  p=$(screen_pixel $on_led)
  [ -n "$p" ] && (($(channel "$p" 2) > 160 && $(channel "$p" 0) < $(channel "$p" 2)))
}
led_unlit() {
  local p
  p=$(screen_pixel $on_led)
  [ -n "$p" ] && ! led_lit
}
overlay_placed() {
  timeout 10 xwininfo -name Paint_Form 2>/dev/null | grep -q 'IsViewable' &&
    timeout 10 xwininfo -name Paint_Form | grep -q -- '-geometry 1920x1080+0+0'
}
pointer_on_toolbar() { [ "$(window_at_pointer)" = Glasswriter ]; }
backdrop_ready() { grep -q '^ready' "$work/backdrop.out"; }
shows_below_color() { [ "$(screen_pixel $ink_x $ink_y)" = "$below_color" ]; }
shows_blend() { near_blend "$(screen_pixel $ink_x $ink_y)" "$pen_color" "$below_color"; }

# A first run with the highlighter on: yellow, bold (marker ink 24 pixels wide), free style.
cat >"$work/settings.reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\SOFTWARE\\varnholt\\Glasswriter]
"cpPenColor"=dword:0000ffff
"cpPenWidth"=dword:00000006
"cpDeskPaintType"=dword:00000000
"cpFill"=dword:00000000
"cpMonitor"=dword:00000001

[HKEY_CURRENT_USER\\SOFTWARE\\varnholt\\Glasswriter\\Extra]
"Highlighter"=dword:00000001
"SmoothInk"=dword:00000001
REG
"$WINE" reg delete 'HKCU\SOFTWARE\varnholt\Glasswriter' /f >/dev/null 2>&1
"$WINE" reg import "$(winepath -w "$work/settings.reg" 2>/dev/null)" >/dev/null 2>&1 ||
  fail "the settings could not be imported"

"$WINE" "$backdrop" $below_left $below_top 520 160 $below_color 600 >"$work/backdrop.out" 2>&1 &
wait_for "the window below painted" backdrop_ready
wait_for "the window below on the screen" shows_below_color

"$WINE" "$program" >/dev/null 2>&1 &
wait_for "the overlay placed over the screen" overlay_placed
xdotool mousemove --sync $paint_button
wait_for "the toolbar under the pointer on \"Paint\"" pointer_on_toolbar
wait_for "the toolbar painted, painting off" led_unlit
xdotool click 1
wait_for "painting on (the green LED) after one click on \"Paint\"" led_lit

# One stroke, pressed and released once.
xdotool mousemove --sync $stroke_from $stroke_y mousedown 1
for x in $(seq $((stroke_from + 40)) 40 $stroke_to); do
  xdotool mousemove --sync "$x" $stroke_y
done
xdotool mouseup 1
deadline=$((SECONDS + step_seconds))
until shows_blend; do
  if ((SECONDS >= deadline)); then
    fail "the ink at ($ink_x, $ink_y) reads $(screen_pixel $ink_x $ink_y), not $pen_color at 50 % over $below_color (+-2)"
  fi
  sleep 0.2
done
grep -q '^below' "$work/backdrop.out" && fail "a press of the stroke reached the window below"

if [ -n "$picture" ]; then
  import -window root -crop "560x200+$((below_left - 20))+$((below_top - 20))" "$picture" ||
    fail "the picture could not be saved"
fi

echo "marker ink on screen: the blend checks passed"

# near_dim PIXEL BELOW: each channel within 3 of BELOW at half opacity under black.
near_dim() {
  local i d
  for i in 0 2 4; do
    d=$(($(channel "$1" $i) - $(channel "$2" $i) * 127 / 255))
    ((d >= -3 && d <= 3)) || return 1
  done
}
# near_color PIXEL WANT: each channel within 3.
near_color() {
  local i d
  for i in 0 2 4; do
    d=$(($(channel "$1" $i) - $(channel "$2" $i)))
    ((d >= -3 && d <= 3)) || return 1
  done
}
# Right of the text, below the stroke: the window's own colour when nothing covers it.
spot_x=1100 spot_y=530 far_x=640 far_y=545
reads_below() { [ "$(screen_pixel "$1" "$2")" = "$below_color" ]; }
far_dimmed() { near_dim "$(screen_pixel $far_x $far_y)" "$below_color"; }
far_clear() { reads_below $far_x $far_y; }
centre_clear() { reads_below $((spot_x - 10)) $((spot_y + 10)); }

xdotool mousemove --sync $spot_x $spot_y
xdotool key ctrl+F11
wait_for "the spotlight dims the window outside its circle to half black (it reads $(screen_pixel $far_x $far_y))" far_dimmed
wait_for "the window shows as it is inside the circle (it reads $(screen_pixel $((spot_x - 10)) $((spot_y + 10))), at the centre's edge $(screen_pixel $((spot_x - 150)) $spot_y))" centre_clear
led_lit || fail "the toolbar is dimmed: the green LED reads $(screen_pixel $on_led)"
if [ -n "$spot_picture" ]; then
  import -window root -crop "800x400+$((spot_x - 600))+$((spot_y - 200))" "$spot_picture" ||
    fail "the spotlight's picture could not be saved"
fi
xdotool key ctrl+F11
wait_for "the window back as it is with the spotlight off" far_clear

# The laser: its dot in the pen colour at the pointer; a drag's trail gone a second later.
dot_x=900 dot_y=545
dot_shown() { near_color "$(screen_pixel $dot_x $dot_y)" "$pen_color"; }
xdotool key ctrl+F7
xdotool mousemove --sync $dot_x $dot_y
wait_for "the laser's dot in the pen colour at the pointer" dot_shown
xdotool mousemove --sync 660 $dot_y mousedown 1
for x in $(seq 700 40 1060); do
  xdotool mousemove --sync "$x" $dot_y
  # For the picture, at a hand's pace: the trail then spans most of its second.
  if [ -n "$laser_picture" ]; then sleep 0.08; fi
done
# While the button is still down: the dot at the drag's end, the trail behind it fading.
if [ -n "$laser_picture" ]; then
  import -window root -crop "520x80+$((below_left + 20))+$((dot_y - 40))" "$laser_picture" ||
    fail "the laser's picture could not be saved"
fi
xdotool mouseup 1
trail_gone() { reads_below 800 $dot_y && reads_below 700 $dot_y; }
wait_for "the laser's trail gone after the drag" trail_gone
grep -q '^below' "$work/backdrop.out" && fail "a press of the laser's drag reached the window below"
echo "extras on screen: the spotlight and laser checks passed"

# Smooth ink: an ellipse (a tool the highlighter leaves alone) over the window below. Its pen
# band's middle reads as the pen colour; its outer edge as blends of the pen and the window,
# which the pen without smooth ink never shows.
xdotool key ctrl+F7
wait_for "the laser's dot gone after Ctrl+F7" reads_below 1060 $dot_y
circle_button="$((toolbar_x + 174)) $((toolbar_y + 11))"
circle_selected() {
  local p
  p=$(screen_pixel $((toolbar_x + 161 + 24)) $((toolbar_y + 3)))
  [ -n "$p" ] && (($(channel "$p" 2) > $(channel "$p" 0) + 12 && $(channel "$p" 2) > $(channel "$p" 4) + 12))
}
xdotool mousemove --sync $circle_button
wait_for "the toolbar under the pointer on \"Ellipse\"" pointer_on_toolbar
xdotool click 1
wait_for "\"Ellipse\" chosen" circle_selected
ellipse_left=620 ellipse_top=410 ellipse_right=850 ellipse_bottom=560
ellipse_mid_y=$(((ellipse_top + ellipse_bottom) / 2))
# drag_ellipse LEFT: an ellipse from (LEFT, ellipse_top), as wide as the first, pressed and
# released once.
drag_ellipse() {
  local from=$1 x
  xdotool mousemove --sync "$from" $ellipse_top mousedown 1
  for x in $(seq 30 30 $((ellipse_right - ellipse_left))); do
    xdotool mousemove --sync $((from + x)) $((ellipse_top + x * (ellipse_bottom - ellipse_top) / (ellipse_right - ellipse_left)))
  done
  xdotool mouseup 1
}
drag_ellipse $ellipse_left
band_drawn() { near_color "$(screen_pixel $((ellipse_left + 3)) $ellipse_mid_y)" "$pen_color"; }
wait_for "the ellipse's band in the pen colour (it reads $(screen_pixel $((ellipse_left + 3)) $ellipse_mid_y))" band_drawn
# Above and below the middle the band runs slanted across the rows: its outer edge there.
soft_edge() {
  local y p
  for y in $((ellipse_mid_y - 40)) $((ellipse_mid_y + 40)); do
    while read -r p; do
      [ "$p" != "$pen_color" ] && [ "$p" != "$below_color" ] &&
        (($(channel "$p" 4) > 0 && $(channel "$p" 4) < $(channel "$below_color" 4))) && return 0
    done < <(import -window root -crop "100x1+$((ellipse_left - 2))+$y" -depth 8 txt:- 2>/dev/null |
      sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p')
  done
  return 1
}
wait_for "a blend of the pen and the window at the ellipse's edge" soft_edge
grep -q '^below' "$work/backdrop.out" && fail "a press of the ellipse reached the window below"
echo "smooth ink on screen: the edge checks passed"

# For the README: smooth ink off from the "Extras" menu (its last item), the same ellipse again
# beside the first, and both over the window in one picture.
if [ -n "$smooth_picture" ]; then
  extras_button="$((toolbar_x + 331 + 13)) $((toolbar_y + 47 + 8))"
  # The menu opens down and right of the pointer: a place below the toolbar it covers.
  menu_x=$((toolbar_x + 331 + 13 + 40)) menu_y=$((toolbar_y + 47 + 8 + 30))
  xdotool mousemove --sync $extras_button
  wait_for "the toolbar under the pointer on \"Extras\"" pointer_on_toolbar
  without_menu=$(screen_pixel $menu_x $menu_y)
  menu_open() { [ "$(screen_pixel $menu_x $menu_y)" != "$without_menu" ]; }
  menu_closed() { [ "$(screen_pixel $menu_x $menu_y)" = "$without_menu" ]; }
  xdotool click 1
  wait_for "the \"Extras\" menu open" menu_open
  xdotool key Up Return
  wait_for "the \"Extras\" menu closed" menu_closed
  second_left=$((ellipse_right + 20))
  drag_ellipse $second_left
  aliased_drawn() { near_color "$(screen_pixel $((second_left + 3)) $ellipse_mid_y)" "$pen_color"; }
  wait_for "the second ellipse drawn" aliased_drawn
  # Where the two ellipses come closest, four times as large: smooth left, without right.
  import -window root -crop "120x90+$((ellipse_right - 50))+$((ellipse_top + 30))" png:- |
    convert - -filter point -resize 400% "$smooth_picture" ||
    fail "the smooth ink's picture could not be saved"
fi
