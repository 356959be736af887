# shellcheck shell=bash source-path=SCRIPTDIR
# The game on a real sound server, as on a desktop: PipeWire, WirePlumber and
# pipewire-pulse of the test's own with a null sink, whose monitor is recorded
# with parec to hear what the game plays. SDL picks its way to the server by
# itself: no SDL_AUDIODRIVER is set for the game. One case per run, named by the
# third argument.
#
# The server, its clients and the game share a runtime folder and a home under
# the test's temporary folder, and a session bus of their own, which WirePlumber
# needs: the script runs again under dbus-run-session. So no other test or
# session is in the way. Run as root, as CI does, the three run as they do for a
# user.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null ||
    { echo "FAIL: no dbus-run-session: the package dbus-daemon is missing" >&2; exit 1; }
  E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

unset SDL_AUDIODRIVER PULSE_SERVER PULSE_RUNTIME_PATH PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR \
  XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME
export XDG_RUNTIME_DIR=$E2E_TMP/runtime HOME=$E2E_TMP/home
export PULSE_CLIENTCONFIG=$E2E_TMP/client.conf
# pactl, polling for the server, makes pulse/ in the runtime folder when it is
# missing, and pipewire-pulse fails when that happens while it starts.
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_RUNTIME_DIR/pulse" "$HOME"
echo "autospawn = no" >"$PULSE_CLIENTCONFIG"

readonly SINK=heliomants
readonly RATE=44100
readonly WINDOW_BYTES=$((RATE * 4 * 3 / 10)) # the last 0.3 s of a recording
readonly HEARD=1000 # the RMS level, of 32767, above which a sound is heard
SERVER_PIDS=()
RECORDER_PID=

for tool in pipewire wireplumber pipewire-pulse parec pactl; do
  command -v $tool >/dev/null || e2e_fail "no $tool: tools/install-deps.sh test installs it"
done

# e2e_cleanup takes the test's status from $?, which stop_sound keeps.
stop_sound() {
  local status=$?
  stop_recorder
  stop_server
  return "$status"
}
trap 'stop_sound && e2e_cleanup || e2e_cleanup' EXIT

server_up() { pactl info >/dev/null 2>&1; }
# pipewire-pulse answers before WirePlumber, which keeps the default, is ready.
sink_made_default() {
  pactl set-default-sink $SINK 2>/dev/null && [ "$(pactl get-default-sink 2>/dev/null)" = $SINK ]
}

# The three as a desktop session starts them, then the null sink as the default,
# where the game's sound goes rather than to a sound card the machine may have.
start_server() {
  local daemon
  # The other two are PipeWire's clients, which give up without it: they start
  # once it has made its socket anew (a killed PipeWire leaves its old one).
  rm -f "$XDG_RUNTIME_DIR/pipewire-0"
  for daemon in pipewire wireplumber pipewire-pulse; do
    "$daemon" >>"$E2E_TMP/$daemon.log" 2>&1 &
    SERVER_PIDS+=($!)
    [ "$daemon" != pipewire ] || e2e_wait 10 test -S "$XDG_RUNTIME_DIR/pipewire-0" ||
      e2e_fail "PipeWire did not start: $(tail -n 5 "$E2E_TMP/pipewire.log")"
  done
  e2e_wait 10 server_up ||
    e2e_fail "the sound server did not start: $(tail -n 5 "$E2E_TMP"/{pipewire,wireplumber,pipewire-pulse}.log)"
  pactl load-module module-null-sink sink_name=$SINK rate=$RATE >/dev/null ||
    e2e_fail "no null sink on the sound server"
  e2e_wait 10 sink_made_default ||
    e2e_fail "the null sink is not the default: $(tail -n 5 "$E2E_TMP/wireplumber.log")"
}

# As a crash would end them, or a restart that does not wait for their clients.
stop_server() {
  [ ${#SERVER_PIDS[@]} -gt 0 ] || return 0
  kill -KILL "${SERVER_PIDS[@]}" 2>/dev/null || true
  wait "${SERVER_PIDS[@]}" 2>/dev/null || true
  SERVER_PIDS=()
  # The sockets they leave, so that a new start waits for PipeWire's own again
  # rather than letting WirePlumber try the dead one.
  rm -f "$XDG_RUNTIME_DIR"/pipewire-0*
}

# Records the sink's monitor, from now on, into NAME.raw.
start_recorder() {
  stop_recorder
  parec -d "$SINK.monitor" --raw --format=s16le --rate=$RATE --channels=2 --latency-msec=20 \
    >"$E2E_TMP/$1.raw" 2>>"$E2E_TMP/parec.log" &
  RECORDER_PID=$!
}

stop_recorder() {
  [ -n "$RECORDER_PID" ] || return 0
  kill "$RECORDER_PID" 2>/dev/null || true
  wait "$RECORDER_PID" 2>/dev/null || true
  RECORDER_PID=
}

# The RMS level of the last 0.3 s of recording NAME, of 32767; nothing while
# the recording is shorter.
level() {
  tail -c $WINDOW_BYTES "$E2E_TMP/$1.raw" | perl -e '
    local $/; my @s = unpack "s<*", <STDIN>;
    exit if @s < '$((WINDOW_BYTES / 2))';
    my $sum = 0; $sum += $_ * $_ for @s;
    printf "%d\n", sqrt($sum / @s);'
}

# Recording NAME holds 0.3 s of sound above, or of silence below, the level
# heard: "heard NAME", "silent NAME".
heard() {
  local now
  now=$(level "$1")
  E2E_WHY="level ${now:-not yet measured}"
  [ -n "$now" ] && [ "$now" -gt $HEARD ]
}
silent() {
  local now
  now=$(level "$1")
  E2E_WHY="level ${now:-not yet measured}"
  [ "$now" = 0 ]
}

# The game's connections to the server, "ID API" a line: those of its process.
# SDL's pulseaudio driver comes through pipewire-pulse, its pipewire driver
# (SDL 3's choice) as PipeWire's own client, which names the process only on
# the connection, not on its stream.
game_clients() {
  pactl list clients 2>/dev/null | awk -v pid="\"$E2E_PID\"" '
    function ours() { if (process == pid) print id, api }
    /^Client #/ { ours(); id = substr($2, 2); api = "none"; process = "" }
    $1 == "client.api" { api = $3 }
    $1 == "application.process.id" { process = $3 }
    END { ours() }'
}

# The game's stream plays on the server.
game_stream() {
  local clients
  clients=$(game_clients | cut -d ' ' -f 1 | paste -s -d ' ')
  [ -n "$clients" ] && pactl list sink-inputs 2>/dev/null |
    awk -v clients=" $clients " '$1 == "Client:" && index(clients, " " $2 " ") { found = 1 } END { exit !found }'
}

sdl_audio_driver() {
  if game_clients | grep -q '"pipewire-pulse"'; then echo "pulseaudio (through pipewire-pulse)"; else echo pipewire; fi
}

# The game with the start of start.env (e2e_fixed_start), its stream on the server.
launch() {
  e2e_xserver 640x480x16
  e2e_fixed_start
  e2e_launch
  e2e_wait_up
  e2e_poll 10 "the game's stream on the sound server" game_stream
}

# A new game from the high-score screen, up to the end of its get-ready pause.
# Its first wave keeps off the ship's column, where Up alone flies the ship.
start_playing() {
  e2e_start_game e2e_shot_shows_text ready 240 200 20 "PLAYER 1"
  e2e_poll 5 "the get-ready screen ends" eval '! e2e_shot_shows_text play 240 200 20 "PLAYER 1"'
}

# The high-score screen is silent, and a game's thrust is heard on the sink.
case_reaches_sink() {
  start_server
  launch
  start_recorder attract
  e2e_poll 5 "the high-score screen's silence on the sink" silent attract
  e2e_pass "the game plays on the sound server, SDL's audio driver $(sdl_audio_driver); no sound before a game"

  start_playing
  start_recorder play
  xdotool keydown Up
  e2e_poll 5 "the engine heard on the sink" heard play
  xdotool keyup Up
  e2e_pass "thrust heard on the sink, $E2E_WHY"
  e2e_quit
  e2e_expect_status 0
}

# The server killed with thrust held, and started again: the game draws on
# meanwhile, its stream is back within two seconds of the server, and the engine
# is heard again within three, without the key being pressed anew.
case_server_restart() {
  local up
  start_server
  launch
  start_playing
  start_recorder before
  xdotool keydown Up
  e2e_poll 5 "the engine heard on the sink" heard before
  e2e_pass "thrust heard before the restart, $E2E_WHY"

  stop_recorder
  stop_server
  e2e_poll 5 "the game draws on without its sound server" e2e_draws_on
  start_server
  up=${EPOCHREALTIME/./}
  start_recorder after
  e2e_poll 2 "the game's stream back on the restarted server" game_stream
  e2e_pass "the game's stream back $(((${EPOCHREALTIME/./} - up) / 1000)) ms after the server"
  if ! e2e_wait 3 heard after || [ $((${EPOCHREALTIME/./} - up)) -gt 3000000 ]; then
    e2e_fail "the engine not heard again within 3 s of the server: $E2E_WHY"
  fi
  e2e_pass "the engine heard again $(((${EPOCHREALTIME/./} - up) / 1000)) ms after the server, $E2E_WHY"
  xdotool keyup Up
  e2e_expect_stderr "lost the audio device"
  e2e_quit
  e2e_expect_status 0
}

case_"$3"
