# shellcheck shell=bash source-path=SCRIPTDIR
# A first session as a player has it, on a screen of the size given as the
# third argument: the high-score screen, Return, the get-ready screen with the
# ship, thrust, a shot, turning, a pause and its end, and Escape, after which
# the settings file holds the defaults, byte for byte.
#
# The game starts as start.env says (e2e_fixed_start): its first wave keeps off
# the column x = 320, where the ship flies with its nose up. So it thrusts and
# fires before it turns: it keeps its ship, its shot hits nothing, and on the
# column every white pixel below the HUD is the ship's or the shot's. Elsewhere
# rocks drift over everything, so only points that must show are checked.
source "$(dirname "$0")/lib.sh"

# The white pixels of the ship's column in screenshot NAME, one "X Y" a line.
column_whites() { e2e_whites "$1" | awk '$1 >= 305 && $1 <= 335 && $2 > 24'; }

# The column's white pixels in screenshot NAME without a shot's: a shot is two
# side by side, the ship's dots lie apart. A shot may fly with the ship, as fast.
ship_dots() {
  column_whites "$1" | awk '{ x[NR] = $1; y[NR] = $2; seen[$1 " " $2] = 1 } END {
    for (i = 1; i <= NR; i++)
      if (!(((x[i] - 1) " " y[i]) in seen) && !(((x[i] + 1) " " y[i]) in seen)) print x[i], y[i] }'
}

# The heading of the ship's nose in screenshot NAME, in degrees clockwise from
# up; false unless the column shows the ship's four dots. The nose lies 7 pixels
# out from the centre, the notch 3 and the tail corners 8.5, so the nose lies
# farthest from the four dots' mean (9 pixels; the corners 7.2).
ship_heading() {
  ship_dots "$1" | awk '{ x[NR] = $1; y[NR] = $2; cx += $1 / 4; cy += $2 / 4 }
    END { if (NR != 4) exit 1
          for (i = 1; i <= 4; i++) { d = (x[i] - cx) ^ 2 + (y[i] - cy) ^ 2; if (d > far) { far = d; n = i } }
          printf "%d\n", (atan2(x[n] - cx, cy - y[n]) * 180 / 3.14159265 + 360) % 360 }'
}

# The ship's heading now, in HEADING; E2E_WHY says what the column showed instead.
heading_now() {
  e2e_shot ship
  HEADING=$(ship_heading ship) && return
  E2E_WHY="the ship's dots on the column: $(ship_dots ship | tr '\n' ' ')"
  return 1
}

e2e_xserver "$3"
e2e_fixed_start
e2e_launch
e2e_wait_up

# The high-score screen comes first, with the defaults of a first run.
e2e_expect_text scores 490 5 15 "001860"
e2e_expect_text scores 250 180 15 "1ST 001860"
e2e_save_shot scores high-scores
e2e_pass "high-score screen"

# Return starts a game: the get-ready screen, with the ship at rest at the
# centre, two spare ships and no score yet.
get_ready_shown() {
  local spares
  e2e_shot ready
  e2e_shows_text ready 240 200 20 "PLAYER 1" || return 1
  spares=$(e2e_spare_ships ready)
  if [ "$(e2e_white_count ready "$E2E_SHIP_AT_REST")" != 4 ]; then
    E2E_WHY="no ship at rest at the centre"
    return 1
  elif [ "$spares" != 2 ]; then
    E2E_WHY="$spares spare ships shown, not 2"
    return 1
  fi
  e2e_shows_text ready 100 5 15 "000000"
}
e2e_start_game get_ready_shown
e2e_pass "new game"

# Play begins when the get-ready text goes, about two seconds after Return.
e2e_poll 5 "the get-ready screen ends" eval '! e2e_shot_shows_text play 240 200 20 "PLAYER 1"'

# Up moves the ship off its place; its dots there go dark.
left_its_place() { e2e_shot thrust && [ "$(e2e_white_count thrust "$E2E_SHIP_AT_REST")" -le 1 ]; }
e2e_poll 10 "the ship leaves its place on Up" e2e_key_until Up 0.25 left_its_place
e2e_pass "thrust"

# Space fires: a shot is two white pixels side by side, here on the ship's column.
shot_in() {
  column_whites "$1" | awk '{ seen[$1 " " $2] = 1 } END {
    for (p in seen) { split(p, xy, " "); if (((xy[1] + 1) " " xy[2]) in seen) found = 1 }
    exit !found }'
}
fired() { e2e_shot fired && shot_in fired; }
e2e_poll 10 "a shot on the ship's column after Space" e2e_key_until space 0.1 fired
e2e_save_shot fired play
e2e_pass "firing"

# Right turns clockwise: a fifth of a second turns the nose by less than a half
# turn. Turning does not change the ship's course, so it stays on its column.
turned_clockwise_from() {
  heading_now || return 1
  [ $(((HEADING - $1 + 360) % 360)) -gt 0 ] && [ $(((HEADING - $1 + 360) % 360)) -lt 180 ]
}
e2e_poll 10 "the ship's four dots on its column" heading_now
from=$HEADING
[ "$from" = 0 ] || e2e_fail "the nose points at $from degrees before any turn"
e2e_poll 10 "the nose turns clockwise on Right" e2e_key_until Right 0.2 turned_clockwise_from "$from"
[ "$(e2e_spare_ships ship)" = 2 ] || e2e_fail "a ship was lost: $(e2e_spare_ships ship) spare ships shown"
e2e_pass "turning, with the first ship kept"

# P pauses: the picture stands still while the game reads its keys, and Escape
# goes unseen until P is pressed again. Had the pause taken Escape, the game
# would end on the first frame after it; instead it goes on drawing, frame after
# frame.
e2e_press p
e2e_poll 10 "the game pauses after P" e2e_paused paused1 paused2
e2e_press Escape
e2e_press p
e2e_poll 10 "the game draws on after the second P" e2e_draws_on
e2e_running || e2e_fail "the game ended on an Escape given during the pause"
e2e_pass "pause"

e2e_quit
e2e_expect_status 0
e2e_expect_file Krellostra.dat "$E2E_SETTINGS_FIRST_RUN"
e2e_pass "quit and saved"
