# shellcheck shell=bash source-path=SCRIPTDIR
# The game on a Wayland desktop, one case per run, named by the fourth argument:
# through XWayland with no settings, as a player starts it, natively with the
# player's SDL_VIDEODRIVER=wayland, and natively with no settings where there is
# no XWayland. Each is played from its start to Escape,
# or until the compositor is killed under it, which is a lost display: the game
# says so, saves the scores and ends with status 1.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/compositor.sh" "$3"
source "$(dirname "$0")/figures.sh"

# Only the cases choose the video driver and path
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION LIBGL_ALWAYS_SOFTWARE
readonly NATIVE=SDL_VIDEODRIVER=wayland

# Mesa's drivers and llvmpipe's LLVM, as the game has them mapped
gl_mapped() {
  { grep -E -o '[^/ ]*(libEGL_mesa|libGLX_mesa|_dri|libLLVM)[^/ ]*$' "/proc/$E2E_PID/maps" || true; } |
    sort -u | paste -s -d ' '
}

# A game under way from the table, on the desktop of MODE, with NAME=VALUE pairs
# added to the game's environment: the table's best score, then Return.
play_from_table() {
  local mode=$1
  shift
  # shellcheck disable=SC2059
  printf "$E2E_TABLE_BEFORE" >"$E2E_WORK/Krellostra.dat"
  e2e_compositor "$mode"
  e2e_hand_over
  e2e_launch "$@"
  e2e_wait_up
  e2e_expect_text scores 490 5 15 "004000"
  e2e_poll 10 "a new game" e2e_key_until Return 0.1 e2e_shot_shows_text ready 240 200 20 "PLAYER 1"
}

# Play goes on: the ship turns and fires, and the picture keeps changing.
fly() {
  e2e_key Right+space 0.5
  e2e_poll 5 "the game draws on in play" e2e_draws_on
}

# Started, played and quit with Escape: status 0 and the table saved. With no
# settings SDL runs on X through XWayland, where the compositor draws in
# software, so the game takes SDL's software path: no Mesa mapped.
session() {
  play_from_table "$@"
  if [ "$1" = xwayland ]; then
    local gl
    gl=$(gl_mapped)
    [ -z "$gl" ] || e2e_fail "Mesa mapped through XWayland with no settings: $gl"
  fi
  fly
  echo "note: peak $(($(e2e_peak_rss_kb) / 1024)) MiB"
  e2e_quit
  e2e_expect_status 0
  e2e_expect_file Krellostra.dat "$E2E_TABLE_AFTER"
}

# The compositor killed in play: the message for the display of KIND, the
# table saved and status 1, within a few seconds.
compositor_lost() {
  local kind=$1
  shift
  play_from_table "$@"
  fly
  e2e_kill_compositor
  e2e_wait_exit 10
  e2e_expect_status 1
  e2e_expect_stderr "lost the connection to the $kind display"
  e2e_expect_file Krellostra.dat "$E2E_TABLE_AFTER"
}

case_xwayland_session() { session xwayland; }
case_xwayland_compositor_lost() { compositor_lost X xwayland; }
case_native_session() { session native "$NATIVE"; }
case_native_compositor_lost() { compositor_lost Wayland native "$NATIVE"; }
# A Wayland desktop without X (XWayland turned off) and no settings: the game
# finds no X display and takes SDL's Wayland driver by itself.
case_no_x_session() { session native; }

# The compositor's close request reaches the game as the same quit event as a
# lost connection; with the connection whole, the game plays on.
case_native_close_request() {
  play_from_table native "$NATIVE"
  swaymsg -s "$E2E_SWAY_SOCKET" "[pid=$E2E_PID] kill" >/dev/null ||
    e2e_fail "sway did not pass on the close request"
  e2e_poll 5 "the game draws on after the close request" e2e_draws_on
  e2e_running || e2e_fail "the game ended on the close request"
  e2e_quit
  e2e_expect_status 0
  e2e_expect_file Krellostra.dat "$E2E_TABLE_AFTER"
}

# Where the message box is on sway: "floating", "tiled", or "absent".
box_placement() {
  swaymsg -s "$E2E_SWAY_SOCKET" -t get_tree | python3 -c '
import json, sys
def placement(node, floating):
    if node.get("name") == "Error" and node.get("pid"):
        return "floating" if floating else "tiled"
    for child, is_floating in [(c, False) for c in node.get("nodes", [])] + \
                              [(c, True) for c in node.get("floating_nodes", [])]:
        found = placement(child, floating or is_floating)
        if found:
            return found
    return None
print(placement(json.load(sys.stdin), False) or "absent")'
}
box_floats() {
  local placement
  placement=$(box_placement)
  E2E_WHY=$placement
  [ "$placement" = floating ]
}

# The message box on a tiling compositor: a small dialog that sway floats, not a
# window tiled over the whole screen. Closed, it lets the game go on.
case_box_floats() {
  e2e_compositor native
  e2e_hand_over
  e2e_launch SDL_AUDIODRIVER=nosuchdriver
  e2e_poll 15 "the error box floats" box_floats
  swaymsg -s "$E2E_SWAY_SOCKET" '[title="^Error$"] kill' >/dev/null || e2e_fail "sway cannot close the box"
  e2e_wait_up
  e2e_quit
  e2e_expect_status 0
  e2e_expect_stderr "Could Not Initialize Audio Hardware"
}

"case_$4"
e2e_pass "$4"
