#!/usr/bin/env bash
# Runs COMMAND (make test unless given) in a fresh clone of this checkout's
# committed HEAD on a minimal Debian RELEASE, as a newcomer would: a user with
# passwordless sudo and a 0700 home, on a system with sudo, make, git and the
# sound stack of a GNOME desktop (pipewire-audio). Prints the result, then the
# packages the run added and removed.
#
#   tools/test-release.sh trixie                 make test on Debian 13
#   tools/test-release.sh forky 'make run'       make run on testing
#   AGAIN=1 NO_SUDO=1 tools/test-release.sh trixie 'make run'
#
# The release's tree is made with debootstrap once and kept, with sudo and
# pipewire-audio in it, under /var/tmp/heliomants-releases/RELEASE/root
# (HELIOMANTS_RELEASES for another folder). Each run starts on that tree again,
# its changes held apart in an overlay; with AGAIN=1 it goes on from where the
# last run left the packages. The clone is made afresh every time. With
# NO_SUDO=1 the user has no sudo right.
#
# The machine is entered as the root of a mount namespace of its own
# (pivot_root), not with chroot, inside which the kernel refuses user namespaces,
# which tests make. make run gets the display of an Xvfb of this machine's, and
# the game is ended with Escape once its window shows; a box it shows first is
# closed with Return. Needs root, or sudo.
set -euo pipefail

usage="usage: [AGAIN=1] [NO_SUDO=1] tools/test-release.sh RELEASE [COMMAND]"
release=${1:?$usage}
command=${2:-make test}
if [ "$(id -u)" -ne 0 ]; then
  exec sudo env AGAIN="${AGAIN:-}" NO_SUDO="${NO_SUDO:-}" HELIOMANTS_RELEASES="${HELIOMANTS_RELEASES:-}" \
    "$0" "$@"
fi

checkout=$(git -c safe.directory="*" -C "$(dirname "$0")/.." rev-parse --show-toplevel)
head=$(git -c safe.directory="*" -C "$checkout" rev-parse HEAD)
place=${HELIOMANTS_RELEASES:-/var/tmp/heliomants-releases}/$release
base=$place/root
user=newcomer
mirror=http://deb.debian.org/debian

say() { echo "test-release $release: $*"; }

# Runs COMMAND... as root in the machine. The tree is the release's own, or
# with UPPER set, the release's under an overlay whose changes go to UPPER.
# CLONE=1 first clones the checkout into the user's home.
in_machine() {
  unshare --mount --propagation private -- bash -euo pipefail -c '
    base=$1 upper=$2 checkout=$3 head=$4 user=$5 clone=$6
    shift 6
    if [ -n "$upper" ]; then
      new=$upper.merged
      mkdir -p "$upper" "$upper.work" "$new"
      mount -t overlay overlay -o "lowerdir=$base,upperdir=$upper,workdir=$upper.work" "$new"
    else
      new=$base
      mount --bind "$new" "$new" # pivot_root takes a mount point
    fi
    mount -t proc proc "$new/proc"
    mount -t sysfs sysfs "$new/sys"
    mount --bind /dev "$new/dev"
    mount --bind /dev/pts "$new/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$new/dev/shm"
    mount -t tmpfs -o mode=755 tmpfs "$new/run"
    mount -t tmpfs -o mode=1777 tmpfs "$new/tmp"
    if [ "$clone" = 1 ]; then
      home=$new/home/$user
      rm -rf "$home/heliomants"
      git -c safe.directory="*" clone -q --no-hardlinks --no-checkout "$checkout" "$home/heliomants"
      git -C "$home/heliomants" checkout -q "$head"
      chown -R --reference="$home" "$home/heliomants"
    fi
    cd "$new"
    pivot_root . mnt
    umount -l /mnt
    exec "$@"
  ' in_machine "$base" "${UPPER:-}" "$checkout" "$head" "$user" "${CLONE:-0}" "$@"
}

# The release's tree, once: a minimal Debian with sudo and pipewire-audio, make
# and git, which a newcomer needs to get the game and type make run, and the user. Debootstrap removes its own folder from the tree when it succeeds.
# A release this debootstrap has no script for (testing) is made with sid's.
make_tree() {
  if [ ! -x "$base/usr/bin/apt-get" ] || [ -d "$base/debootstrap" ]; then
    local script=
    [ -e "/usr/share/debootstrap/scripts/$release" ] || script=/usr/share/debootstrap/scripts/sid
    say "making a minimal $release in $base (log: $place.log)"
    rm -rf "$base"
    mkdir -p "$place"
    debootstrap --variant=minbase "$release" "$base" "$mirror" $script >"$place.log" 2>&1 ||
      { tail -n 20 "$place.log" >&2; say "debootstrap failed" >&2; exit 1; }
  fi
  [ ! -e "$place/ready" ] || return 0
  say "installing sudo, pipewire-audio, make and git, and the user $user"
  # Package scripts start no daemons; the mirror's testing may be older than its
  # Release file's validity, which is accepted in this machine only.
  printf '#!/bin/sh\nexit 101\n' >"$base/usr/sbin/policy-rc.d"
  chmod 755 "$base/usr/sbin/policy-rc.d"
  echo 'Acquire::Check-Valid-Until "false";' >"$base/etc/apt/apt.conf.d/99heliomants-release"
  cp /etc/resolv.conf "$base/etc/resolv.conf"
  # The names a Debian installation gives itself; sudo looks its host up.
  [ -s "$base/etc/hosts" ] ||
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n127.0.1.1\t%s\n' \
      "$(hostname)" >"$base/etc/hosts"
  in_machine env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive sh -ec "
    apt-get update -qq
    apt-get install -y -qq sudo pipewire-audio make git >/dev/null
    id $user >/dev/null 2>&1 || useradd --create-home --shell /bin/bash $user
    chmod 700 /home/$user
    echo '$user ALL=(ALL) NOPASSWD:ALL' >/etc/sudoers.d/$user
    chmod 440 /etc/sudoers.d/$user"
  touch "$place/ready"
}

installed() {
  in_machine dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture}\n' |
    awk '$1 == "ii" { print $2 }' | LC_ALL=C sort
}

# With NO_SUDO the user's sudo right is taken away for this run.
sudo_right() {
  if [ -n "${NO_SUDO:-}" ]; then
    in_machine mv -f "/etc/sudoers.d/$user" "/etc/sudoers.d/.$user.off" 2>/dev/null || true
  else
    in_machine sh -c "[ ! -e /etc/sudoers.d/.$user.off ] || mv -f /etc/sudoers.d/.$user.off /etc/sudoers.d/$user"
  fi
}

mkdir -p "$place"
exec 9>"$place.lock"
flock -n 9 || { say "another run is using $place" >&2; exit 1; }
make_tree
export UPPER=$place/changes
if [ -z "${AGAIN:-}" ]; then
  rm -rf "$UPPER" "$UPPER.work"
fi
sudo_right
before=$(installed)

# make run plays the game: on the display of a private Xvfb, whose sockets the
# machine shares (the abstract one, in the network namespace they have in
# common), and Escape ends the game once its window shows.
display=()
player=
scratch=$(mktemp -d "${TMPDIR:-/tmp}/heliomants-release.XXXXXX")
stop_player() {
  [ -z "$player" ] || kill "$player" 2>/dev/null || true
  rm -rf "$scratch"
}
trap stop_player EXIT
if [[ $command == *"make run"* ]]; then
  for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { say "no $tool to play the game on: tools/install-deps.sh test" >&2; exit 1; }
  done
  player_display=$scratch/display
  (
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$player_display" >"$scratch/xvfb.log" 2>&1 &
    xvfb=$!
    trap 'kill $xvfb' EXIT
    until grep -qs '^[0-9]' "$player_display"; do sleep 0.1; done
    DISPLAY=:$(head -n 1 "$player_display")
    export DISPLAY
    # The game's box (no sound device in the machine) is closed with Return.
    while sleep 1; do
      for window in $(xdotool search --onlyvisible --class heliomants 2>/dev/null); do
        name=$(xdotool getwindowname "$window" 2>/dev/null) || continue
        key=Escape
        [ "$name" != Error ] || key=Return
        say "the game shows its window \"$name\": $key"
        xdotool windowfocus "$window" keydown $key sleep 0.1 keyup $key 2>/dev/null || true
      done
    done
  ) &
  player=$!
  for _ in $(seq 100); do
    ! grep -qs '^[0-9]' "$player_display" || break
    sleep 0.1
  done
  display=("DISPLAY=:$(head -n 1 "$player_display")")
fi

say "running '$command' as $user in ~/heliomants at ${head:0:12}${NO_SUDO:+, without sudo}${AGAIN:+, after the last run}"
started=$SECONDS
status=0
CLONE=1 in_machine setsid setpriv --reuid="$user" --regid="$user" --init-groups \
  env -i HOME="/home/$user" USER="$user" LOGNAME="$user" SHELL=/bin/bash LANG=C.UTF-8 \
  PATH=/usr/local/bin:/usr/bin:/bin "${display[@]}" bash -c 'cd ~/heliomants && eval "$1"' run "$command" \
  </dev/null || status=$?
minutes=$(((SECONDS - started + 30) / 60))
stop_player

after=$(installed)
added=$(comm -13 <(echo "$before") <(echo "$after"))
removed=$(comm -23 <(echo "$before") <(echo "$after"))
# The count of packages in LIST, and their names on one line
packages() { if [ -z "$1" ]; then echo 0; else echo "$(wc -l <<<"$1"): $(paste -s -d ' ' <<<"$1")"; fi; }
echo
if [ "$status" -eq 0 ]; then
  say "PASS: '$command' (about $minutes min)"
else
  say "FAIL: '$command' ended with status $status (about $minutes min)"
fi
say "packages added $(packages "$added")"
say "packages removed $(packages "$removed")"
[ "$status" -eq 0 ] && [ -z "$removed" ]
