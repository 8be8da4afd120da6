#!/usr/bin/env bash
# The journeys on two real monitors: Debian's X server with the dummy driver and a second output
# made with xrandr (two-monitors.conf says how), Wine outside its virtual desktop in a prefix of
# its own, so that it reports both monitors: the primary 1920 x 1080 at (0, 0) and 2560 x 1440
# left or right of it. Arguments: left|right (where the larger monitor stands), the journeys'
# executable (Glasswriter.exe beside it), and any further arguments for it (--gtest_filter=...).
# Stops the X server and the prefix's wineserver it started, also on failure. Fails, and says
# why, when the X server cannot start: the tier is not skipped.
set -uo pipefail
arrangement=$1
journeys=$2
shift 2
case $arrangement in
  left) side=--left-of second_at=-2560 ;;
  right) side=--right-of second_at=1920 ;;
  *)
    echo "usage: run.sh left|right JOURNEYS.exe [ARGUMENTS...]" >&2
    exit 2
    ;;
esac
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
# A prefix of its own, with no virtual desktop; the shared one keeps its desktop.
export WINEPREFIX=${GW_TWOMON_WINEPREFIX:-$root/build/wineprefix-twomon}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
# Which arrangement the journeys check Wine reports.
export GW_TWO_MONITORS=$arrangement

# Generous: the X server and a first Wine start can take many seconds on a busy machine.
step_seconds=60

xorg_pid="" work="" wine_used=""
cleanup() {
  # Wine's processes hold the display: they end before it goes.
  if [ -n "$wine_used" ]; then
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
  fi
  if [ -n "$xorg_pid" ]; then
    kill "$xorg_pid" 2>/dev/null
    wait "$xorg_pid" 2>/dev/null
  fi
  [ -n "$work" ] && rm -rf "$work"
}
trap cleanup EXIT
# Stopped from outside (Ctrl+C, a time-out that asks first): the cleanup still runs.
trap 'exit 143' TERM HUP
trap 'exit 130' INT
work=$(mktemp -d)

fail() {
  echo "FAILED: $*"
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

# Ours answers on the display: the dummy driver's first output, not another server that took
# the number meanwhile.
server_answers() { xrandr 2>/dev/null | grep -q '^DUMMY0 connected'; }

# start_xorg: the X server on the first free display; sets DISPLAY and xorg_pid.
start_xorg() {
  local n
  for n in $(seq 150 199); do
    [ -e "/tmp/.X${n}-lock" ] && continue
    [ -e "/tmp/.X11-unix/X${n}" ] && continue
    Xorg ":$n" -config "$here/two-monitors.conf" -noreset -nolisten tcp \
      -logfile "$work/xorg.log" >"$work/xorg.out" 2>&1 &
    xorg_pid=$!
    export DISPLAY=":$n"
    local deadline=$((SECONDS + step_seconds))
    while kill -0 "$xorg_pid" 2>/dev/null && ((SECONDS < deadline)); do
      server_answers && return 0
      sleep 0.2
    done
    # Another server may have taken the number at the same moment: only then try the next.
    if ! kill -0 "$xorg_pid" 2>/dev/null && grep -q 'Server is already active' "$work/xorg.out"; then
      wait "$xorg_pid" 2>/dev/null
      xorg_pid=""
      continue
    fi
    echo "-- the X server said:"
    tail -n 20 "$work/xorg.out"
    fail "the X server (Xorg with the dummy driver) did not start on :$n"
  done
  fail "no free display for the X server"
}

start_xorg
# The second output, then its place beside the primary.
xrandr --newmode 2560x1440_60 312.25 2560 2752 3024 3488 1440 1443 1448 1493 -hsync +vsync ||
  fail "xrandr could not make the 2560 x 1440 mode"
xrandr --addmode DUMMY1 2560x1440_60 || fail "xrandr could not give DUMMY1 the mode"
xrandr --output DUMMY1 --mode 2560x1440_60 $side DUMMY0 || fail "xrandr could not place DUMMY1"
# Settled once the server reports both monitors where they belong (xrandr places the screen's
# origin at the left-most output: left of the primary, the primary moves to x 2560).
if [ "$arrangement" = left ]; then
  want_primary=1920/.*x1080/.*+2560+0 want_second=2560/.*x1440/.*+0+0
else
  want_primary=1920/.*x1080/.*+0+0 want_second=2560/.*x1440/.*+1920+0
fi
arranged() {
  local monitors
  monitors=$(xrandr --listmonitors 2>/dev/null) &&
    grep -q "^Monitors: 2$" <<<"$monitors" &&
    grep -q " +\*DUMMY0 $want_primary " <<<"$monitors" &&
    grep -q " +DUMMY1 $want_second " <<<"$monitors"
}
wait_for "xrandr reports the primary and the larger monitor $side it" arranged

. "$root/scripts/wine-prefix-lib"
# A wineserver still running for this prefix keeps the monitors it saw: it ends first, so the
# journeys' own start reads this arrangement.
wine_used=1
wineserver -k >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
ensure_prefix || fail "the Wine prefix $WINEPREFIX could not be made"
# Every program of this prefix on the X root window (no virtual desktop): each Wine window is
# an X window, and the monitors are the X server's.
"$WINE" reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1
# The command itself started a desktop while the value still stood (a fresh prefix has it):
# every later program would join that virtual desktop. Wait for it to end with the server.
wineserver -w

echo "two monitors ($arrangement): $(xrandr --listmonitors | tail -n +2 | tr -s ' ' | tr '\n' ';')"
# In the background, so that a signal is handled at once rather than when the journeys end.
"$WINE" "$journeys" "$@" </dev/null &
wait $!
exit $?
