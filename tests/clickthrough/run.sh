#!/usr/bin/env bash
# Click-through with real X input: Wine outside its virtual desktop (the probe gets a
# desktop of its own name, which has no size and so uses the X root window), xdotool clicks
# on Xvfb. Argument: the probe executable.
set -uo pipefail
probe=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export WINEPREFIX=${GW_WINEPREFIX:-$root/build/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64

started_xvfb=""
cleanup() {
  [ -n "$started_xvfb" ] || return 0
  wineserver -k >/dev/null 2>&1
  kill "$started_xvfb" 2>/dev/null
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  . "$root/scripts/xvfb-lib"
  start_xvfb || exit 125
  started_xvfb=$XVFB_PID
fi
. "$root/scripts/wine-prefix-lib"
ensure_prefix || exit 125
# Only this program leaves the virtual desktop: a desktop name without a size.
"$WINE" reg add 'HKCU\Software\Wine\AppDefaults\clickthrough_probe.exe\Explorer' \
  /v Desktop /d Probe /f >/dev/null 2>&1

fail=0
# run_probe MODE: starts the probe, clicks a see-through and a drawn pixel, prints its output.
run_probe() {
  local out
  out=$(mktemp)
  "$WINE" "$probe" "$1" >"$out" 2>/dev/null &
  local pid=$!
  for _ in $(seq 1 100); do
    grep -q ready "$out" && break
    sleep 0.1
  done
  xdotool mousemove 550 450 click 1   # see-through: client (250, 150)
  sleep 0.5
  xdotool mousemove 350 350 click 1   # the red block: client (50, 50)
  sleep 0.5
  wait "$pid"
  cat "$out"
  rm -f "$out"
}

expect() {  # expect OUTPUT PATTERN PRESENT(1|0) WHAT
  if [ "$(grep -c -- "$2" <<<"$1")" -gt 0 ] && [ "$3" = 1 ]; then return; fi
  if [ "$(grep -c -- "$2" <<<"$1")" -eq 0 ] && [ "$3" = 0 ]; then return; fi
  echo "FAILED: $4"
  echo "$1"
  fail=1
}

off=$(run_probe off)
expect "$off" "^ready" 1 "painting off: probe started"
expect "$off" "^below 250 150" 1 "painting off: a click on a see-through pixel reaches the window below"
expect "$off" "^below 50 50" 0 "painting off: a click on a drawn pixel does not reach the window below"
expect "$off" "^overlay 50 50" 1 "painting off: a click on a drawn pixel lands on the overlay"

on=$(run_probe on)
expect "$on" "^ready" 1 "painting on: probe started"
expect "$on" "^below" 0 "painting on: no press reaches the window below"
expect "$on" "^overlay" 0 "painting on: no press reaches the overlay"
expect "$on" "^backing-seethrough ff0000" 1 "painting on: the press drew a point"

[ "$fail" = 0 ] && echo "click-through: all checks passed"
exit "$fail"
