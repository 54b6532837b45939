#!/usr/bin/env bash
# Checks what the built package ships for the desktop: its desktop entry and AppStream metadata pass
# their validators, the programs, their manual pages and the icon are where Debian keeps them, and
# the package's version (debian/changelog) is the project's (CMakeLists.txt).
# Usage: metadata-test.sh PACKAGE_DIR VERSION
set -euo pipefail
packages=$1 version=$2

deb=$(ls "$packages"/varnocle_*_*.deb)
case "$(basename "$deb")" in
  varnocle_"$version"_*.deb) ;;
  *) echo "$(basename "$deb") is not version $version: debian/changelog and the CMake project disagree"; exit 1 ;;
esac

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"

status=0
for path in usr/games/varnocle usr/games/varnocle-sim usr/share/man/man6/varnocle.6.gz \
  usr/share/man/man6/varnocle-sim.6.gz usr/share/applications/varnocle.desktop \
  usr/share/icons/hicolor/48x48/apps/varnocle.png; do
  [ -e "$tree/$path" ] || { echo "missing: /$path"; status=1; }
done

desktop-file-validate "$tree/usr/share/applications/varnocle.desktop" || status=1

metainfo=("$tree"/usr/share/metainfo/*.metainfo.xml)
if [ ! -f "${metainfo[0]}" ]; then
  echo "missing: /usr/share/metainfo/*.metainfo.xml"
  status=1
else
  appstreamcli validate --no-net --explain "${metainfo[@]}" || status=1
fi
exit $status
