#!/usr/bin/env bash
# Installs the Debian packages that are missing for one use of the checkout:
#
#   tools/install-deps.sh run        building and playing the game (make run)
#   tools/install-deps.sh test       that and every part of the tests (make test)
#   tools/install-deps.sh releases   the other Debian releases' checks (make test-releases)
#
# It never removes a package: where apt could only install them by removing
# another, it names the packages in the way and stops with status 1. Once
# everything is there it calls neither apt nor sudo. Otherwise it runs apt-get
# as root, or through sudo.
set -euo pipefail

run=(
  g++ cmake make pkg-config
  # The game's SDL 1.2 is sdl12-compat, whatever the release names its -dev package
  # (see sdl12_compat_dev below): every release's has this name or provides it.
  libsdl1.2-compat-dev
  libsdl-gfx1.2-dev libgtk-3-dev libx11-dev libwayland-dev
  libsdl2-dev # SDL 2's header, for the calls the runtime makes beneath SDL 1.2
  librsvg2-bin imagemagick # the icons, drawn at build time
)
test=(
  "${run[@]}"
  clang libclang-rt-dev libgtest-dev libxtst-dev libxkbcommon-dev
  xvfb xdotool x11-utils util-linux iproute2 perl python3
  openbox # a window manager, for the start-up benchmark beside none
  sway xwayland grim # a headless Wayland desktop
  # A sound server of the test's own, as a desktop has it, with a null sink
  # recorded through pactl and parec; dbus-run-session gives it a session bus.
  pipewire wireplumber pipewire-pulse pulseaudio-utils dbus-daemon
  dpkg-dev file desktop-file-utils appstream groff-base lintian # the package and its checks
)
releases=(debootstrap git util-linux)

case ${1:-} in
run) wanted=("${run[@]}") ;;
test) wanted=("${test[@]}") ;;
releases) wanted=("${releases[@]}") ;;
*)
  echo "usage: tools/install-deps.sh run|test|releases" >&2
  exit 2
  ;;
esac

# Every name an installed package answers to: its own, and those it provides
# (Debian testing's libsdl1.2-dev provides libsdl1.2-compat-dev).
declare -A installed=()
while read -r status package provides; do
  [ "$status" = ii ] || continue
  installed[$package]=1
  for name in $provides; do installed[$name]=1; done
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Provides}\n' | sed 's/ ([^)]*)//g; s/,//g')

missing=()
for p in "${wanted[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
    exit 1
  }
  as_root=(sudo "${as_root[@]}")
fi
"${as_root[@]}" apt-get update -qq

# The -dev package built from sdl12-compat. On Debian 12 that is
# libsdl1.2-compat-dev, and libsdl1.2-dev is classic SDL 1.2; from Debian 13
# sdl12-compat's is libsdl1.2-dev, and the other name is provided or transitional.
sdl12_compat_dev() {
  local name source
  for name in libsdl1.2-dev libsdl1.2-compat-dev; do
    source=$(apt-cache show --no-all-versions "$name" 2>/dev/null | sed -n 's/^Source: \([^ ]*\).*/\1/p')
    [ "$source" != sdl12-compat ] || { echo "$name"; return; }
  done
  echo "install-deps: apt knows no -dev package of sdl12-compat on this release" >&2
  exit 1
}
for i in "${!missing[@]}"; do
  [ "${missing[i]}" != libsdl1.2-compat-dev ] || missing[i]=$(sdl12_compat_dev)
done

# apt's own plan first: what it would remove is named, and nothing is done.
plan=$(apt-get -s install "${missing[@]}" 2>&1) || {
  echo "$plan" >&2
  echo "install-deps: apt cannot install ${missing[*]}" >&2
  exit 1
}
removed=$(sed -n 's/^Remv \([^ ]*\).*/\1/p' <<<"$plan" | paste -s -d ' ')
if [ -n "$removed" ]; then
  echo "install-deps: installing ${missing[*]} would remove installed packages in conflict with them: $removed" >&2
  echo "install-deps: nothing was installed or removed; resolve the conflict, then run this again." >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get install -y -qq --no-remove "${missing[@]}"
