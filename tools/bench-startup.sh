#!/usr/bin/env bash
# Start-up of the whole program under Xvfb, from launch to the first frame on
# the screen, on a 1920x1080 display: with no window manager, where the game
# covers the display by itself, and under openbox, an EWMH window manager that
# makes the game's window full screen. The two take turns, launch after launch,
# on two X servers alike, so that both see the same load. Target: the median with
# no window manager at most 1.5 times the median under openbox. The figures of a
# shared, noisy machine are for reading; only a run that could not be measured
# exits non-zero.
#
#   tools/bench-startup.sh [BUILD]      (default: build)
set -uo pipefail

build=${1:-build}
# shellcheck source=../tests/e2e/lib.sh
source "$(dirname "$0")/../tests/e2e/lib.sh" "$build/heliomants" "$build/tests/e2e/xprobe"
set +e

readonly LAUNCHES=15 # each way
readonly TARGET_PERCENT=150

# The X server openbox runs on, beside the one with no window manager
MANAGED_DISPLAY=
MANAGED_XPID=
end_servers() {
  local status=$?
  [ -z "$MANAGED_XPID" ] || kill -TERM "$MANAGED_XPID" 2>/dev/null
  (exit "$status")
  e2e_cleanup # the other server, the game, and the files
}
trap end_servers EXIT
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# One launch on the X server DISPLAY and its milliseconds to the first frame,
# which shows the score's first digit where the scaled picture puts it; appended
# to the file SAMPLES.
launch_once() {
  local samples=$2 since probe
  export DISPLAY=$1
  since=$(date +%s%N)
  "$E2E_XPROBE" first-white "${POINT[@]}" "$since" 10000 >>"$samples" &
  probe=$!
  e2e_launch
  wait "$probe" || echo "bench-startup: no first frame within 10 s" >&2
  kill -TERM "$E2E_PID" 2>/dev/null
  wait "$E2E_PID" 2>/dev/null
  E2E_PID=
}

# Prints the median of the numbers in SAMPLES, one a line, and their range.
median() {
  sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR) printf "%d %d %d %d\n", v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}

for program in "$E2E_GAME" "$E2E_XPROBE"; do
  [ -x "$program" ] || { echo "bench-startup: $program is not built" >&2; exit 1; }
done
command -v openbox >/dev/null || { echo "bench-startup: openbox is not installed" >&2; exit 1; }
e2e_xserver 1920x1080x24
MANAGED_DISPLAY=$DISPLAY
MANAGED_XPID=$E2E_XPID
openbox >/dev/null 2>&1 &
e2e_poll 10 "openbox starts" wm_up
e2e_xserver 1920x1080x24
BARE_DISPLAY=$DISPLAY
read -r -a POINT < <(e2e_screen_point 102 6)
bare=$E2E_TMP/bare
managed=$E2E_TMP/managed
: >"$bare"
: >"$managed"
for ((k = 0; k < LAUNCHES; k++)); do
  launch_once "$BARE_DISPLAY" "$bare"
  launch_once "$MANAGED_DISPLAY" "$managed"
done

echo "== start-up: launch to the first frame, 1920x1080, $LAUNCHES launches each way in turn"
echo "  load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
read -r bare_ms bare_min bare_max bare_n < <(median "$bare")
read -r managed_ms managed_min managed_max managed_n < <(median "$managed")
if [ -z "${bare_ms:-}" ] || [ -z "${managed_ms:-}" ]; then
  echo "bench-startup: no launch measured one way" >&2
  exit 1
fi
echo "  no window manager: median $bare_ms ms ($bare_min to $bare_max, $bare_n launches)"
echo "  under openbox: median $managed_ms ms ($managed_min to $managed_max, $managed_n launches)"
percent=$((bare_ms * 100 / managed_ms))
ratio=$(awk -v p="$percent" 'BEGIN { printf "%.2f", p / 100 }')
if [ "$percent" -le "$TARGET_PERCENT" ]; then
  echo "  no window manager / openbox: $ratio (target: at most 1.5)"
else
  echo "  no window manager / openbox: $ratio, OVER the target of 1.5"
fi
exit 0
