# shellcheck shell=bash source-path=SCRIPTDIR
# An X server with no window manager, as in an arcade cabinet or a bare xinit
# session, and a display larger than the game's: nobody makes the game's window
# full screen but the game. Its window covers the screen soon after the first
# frame, with the picture scaled to the screen's height and centred; the keys
# reach it with the pointer in a corner, away from the picture.
source "$(dirname "$0")/lib.sh"

e2e_xserver 1920x1080x24
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q -E 'not found|no such atom' ||
  e2e_fail "the X server has a window manager"
xdotool mousemove $((E2E_WIDTH - 1)) $((E2E_HEIGHT - 1))

# The first frame shows the score's first digit, whose top-left dot is white:
# watched where the scaled picture puts it.
read -r x y < <(e2e_screen_point 102 6)
"$E2E_XPROBE" first-white "$x" "$y" "$(date +%s%N)" 10000 >"$E2E_TMP/startup" &
probe=$!
e2e_launch
wait "$probe" || e2e_fail "no first digit of the score at ($x, $y) of the screen"
e2e_poll 2 "the game's window covers the screen" e2e_covers_screen
e2e_expect_text scores 100 5 15 "0"
e2e_expect_text scores 490 5 15 "001860"
e2e_pass "the window covers the screen, $(cat "$E2E_TMP/startup") ms after launch"

e2e_quit
e2e_expect_status 0
e2e_expect_file Krellostra.dat '[Game Data]\r\nHiScore = 1860\r\nSecond = 1725\r\nThird = 1270\r\nFullScreen = 1\r\n'
e2e_pass "quit with Escape, the pointer in a corner"
