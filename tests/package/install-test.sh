#!/usr/bin/env bash
# Installs the built package into a minimal Debian root as a user would (apt-get install ./deb,
# which fetches what it depends on), runs both programs there, then purges the package and checks
# that none of its files is left. The minimal root (debootstrap's minbase, of this machine's Debian
# release and from its mirror) is made once and kept as a tar file in WORK; each run unpacks a fresh
# copy. Needs root (chroot, unshare); it also works inside such a root, as on a fresh machine.
# Usage: install-test.sh PACKAGE_DIR WORK_DIR VERSION
set -euo pipefail
packages=$1 work=$2 version=$3

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing into a Debian root needs root"
  exit 77
fi
# The root's /proc is mounted in a mount namespace of the test's own, which ends with the test
# however it ends (the kill of a timeout included), and the mount with it. Inside a chroot, whose /
# is no mount point, the namespace's mounts cannot be made private (they would reach the machine's
# own): there the trap below is what unmounts.
if [ "${VARNOCLE_OWN_MOUNTS:-0}" != 1 ] && mountpoint -q /; then
  exec env VARNOCLE_OWN_MOUNTS=1 unshare --mount --propagation private "$0" "$@"
fi
deb=$(ls "$packages"/varnocle_"$version"_*.deb)

mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 !~ /security/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
[ -n "$mirror" ] || { echo "no Debian mirror configured on this machine"; exit 1; }
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

mkdir -p "$work"
cache=$work/minbase-$codename.tar
if [ ! -s "$cache" ]; then
  rm -rf "$work/pristine"
  debootstrap --variant=minbase "$codename" "$work/pristine" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 5 "$work/debootstrap.log"; echo "debootstrap failed"; exit 1; }
  tar -C "$work/pristine" -cf "$cache.tmp" . && mv "$cache.tmp" "$cache" && rm -rf "$work/pristine"
fi

root=$work/root
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
cleanup
mkdir "$root"
tar -C "$root" -xf "$cache"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"

# A user's environment in the root: games are on a user's PATH in Debian, not on root's.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games "$@"
}

in_root apt-get update -qq
# Without the recommended packages: what the package depends on must be enough to run it.
in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 ||
  { tail -n 20 "$work/install.log"; echo "apt-get install failed"; exit 1; }

status=0
answer=$(in_root varnocle --version) || { echo "varnocle --version failed with $?"; status=1; }
case "$answer" in
  *"$version"*) ;;
  *) echo "varnocle --version does not name $version: $answer"; status=1 ;;
esac
# The whole game on the headless backend, fonts and all, for a second of play.
frame=$(in_root varnocle-sim --ticks 40) || { echo "varnocle-sim failed with $?"; status=1; }
case "$frame" in
  tick=40\ *) ;;
  *) echo "varnocle-sim printed no frame of tick 40: $frame"; status=1 ;;
esac

files=$(in_root dpkg-query -L varnocle)
in_root apt-get purge -y -qq varnocle >"$work/purge.log" 2>&1 ||
  { tail -n 20 "$work/purge.log"; echo "apt-get purge failed"; exit 1; }
if in_root dpkg-query -W -f='${Status}\n' varnocle 2>/dev/null | grep -q installed; then
  echo "varnocle is still installed after the purge"
  status=1
fi
while IFS= read -r file; do
  if [ -f "$root$file" ] || [ -L "$root$file" ]; then
    echo "left behind after the purge: $file"
    status=1
  fi
done <<<"$files"

[ $status -eq 0 ] && echo "installed, ran and purged $(basename "$deb") in a minimal $codename root"
exit $status
