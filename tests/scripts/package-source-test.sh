#!/bin/sh
# What scripts/package puts into the source package, on a small checkout of its own: the files
# version control tracks as they stand (an edit not yet committed included), not a file it does not
# track nor one deleted from the tree; outside a checkout, the tree without its build folders.
# Usage: package-source-test.sh SCRIPTS_DIR
set -eu
scripts=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
mkdir -p "$tree/scripts" "$tree/debian" "$tree/build-x"
cp "$scripts/package" "$scripts/deps" "$tree/scripts/"
echo tracked >"$tree/debian/control"
echo gone >"$tree/deleted.txt"
(cd "$tree" && git init -q && git add . && git -c user.name=t -c user.email=t@t commit -qm t)
echo edited >"$tree/debian/control"
rm "$tree/deleted.txt"
echo untracked >"$tree/debian/notes.txt"
echo built >"$tree/build-x/out.o"

status=0
expect() { # expect DESCRIPTION TEST...
  what=$1
  shift
  if ! "$@"; then
    echo "FAIL: $what"
    status=1
  fi
}
"$tree/scripts/package" --source-only "$work/out" || { echo "FAIL: scripts/package --source-only failed"; exit 1; }
src=$work/out/src
expect "a tracked file is packed as it stands" grep -qx edited "$src/debian/control"
expect "the scripts are packed" test -x "$src/scripts/package"
expect "an untracked file is left out" test ! -e "$src/debian/notes.txt"
expect "a file deleted from the tree is left out" test ! -e "$src/deleted.txt"
expect "a build folder is left out" test ! -e "$src/build-x"
expect "version control's own folder is left out" test ! -e "$src/.git"

rm -rf "$tree/.git"
"$tree/scripts/package" --source-only "$work/out" || { echo "FAIL: scripts/package --source-only failed outside a checkout"; exit 1; }
expect "outside a checkout the tree is packed" grep -qx untracked "$src/debian/notes.txt"
expect "outside a checkout a build folder is left out" test ! -e "$src/build-x"
[ $status -eq 0 ] && echo "scripts/package packs what version control tracks"
exit $status
