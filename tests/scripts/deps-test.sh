#!/bin/sh
# What scripts/deps installs, on a machine where every package is missing (dpkg-query and apt-get
# are stand-ins that record what would be installed): `test` brings the packages of the Windows
# build, the fuzz targets, the package's tests and the browser build only when
# VARNOCLE_SKIP_WINDOWS, VARNOCLE_SKIP_FUZZ, VARNOCLE_SKIP_PACKAGE and VARNOCLE_SKIP_WEB leave those
# steps in (VARNOCLE_SKIP_LINUX the package's too), and --check installs nothing and fails naming
# what is missing. linux-test brings only what the normal build and its own tests need.
# Usage: deps-test.sh DEPS
set -eu
deps=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho "$@" >>"%s/apt-get.log"\n' "$work" >"$work/bin/apt-get"
# Not root and no sudo would stop at printing the command, so the stand-ins run as if root.
printf '#!/bin/sh\n[ "$1" = -u ] && echo 0 || exec /usr/bin/id "$@"\n' >"$work/bin/id"
# clang, when it is not installed yet, answers for the libFuzzer of its version.
printf '#!/bin/sh\necho 14.0.6\n' >"$work/bin/clang"
chmod +x "$work/bin/"*

status=0
# installed ENV-ASSIGNMENTS... : the packages `scripts/deps test` installs, one a line.
installed() {
  rm -f "$work/apt-get.log"
  env -u VARNOCLE_SKIP_WINDOWS -u VARNOCLE_SKIP_FUZZ -u VARNOCLE_SKIP_PACKAGE -u VARNOCLE_SKIP_WEB \
    -u VARNOCLE_SKIP_LINUX PATH="$work/bin:$PATH" "$@" \
    "$deps" test >/dev/null
  sed -n 's/^install -y -qq --no-install-recommends //p' "$work/apt-get.log" | tr ' ' '\n'
}
check() { # check DESCRIPTION ENV-ASSIGNMENTS... -- PRESENT... -- ABSENT...
  what=$1
  shift
  vars=
  while [ "$1" != -- ]; do vars="$vars $1"; shift; done
  shift
  list=$(installed $vars) || { echo "FAIL: $what: scripts/deps test failed"; status=1; return; }
  present=1
  for p in "$@"; do
    if [ "$p" = -- ]; then present=0; continue; fi
    found=0
    printf '%s\n' "$list" | grep -qx -- "$p" && found=1
    if [ $present -eq 1 ] && [ $found -eq 0 ]; then echo "FAIL: $what: $p is not installed"; status=1; fi
    if [ $present -eq 0 ] && [ $found -eq 1 ]; then echo "FAIL: $what: $p is installed for nothing"; status=1; fi
  done
}
check "every step" -- g++ xvfb wine64 g++-mingw-w64-x86-64-posix googletest clang 'libfuzzer-[0-9]*-dev' \
  debootstrap lintian dpkg-dev emscripten chromium chromium-driver python3-selenium --
check "without Windows" VARNOCLE_SKIP_WINDOWS=1 -- g++ xvfb clang debootstrap -- wine64 \
  g++-mingw-w64-x86-64-posix googletest
check "without fuzzing" VARNOCLE_SKIP_FUZZ=1 -- g++ xvfb wine64 debootstrap -- clang 'libfuzzer-[0-9]*-dev'
# dpkg-dev also unpacks the FreeType source the browser build compiles.
check "without the package" VARNOCLE_SKIP_PACKAGE=1 VARNOCLE_SKIP_WEB=1 -- g++ xvfb wine64 clang -- debootstrap \
  lintian appstream dpkg-dev
check "without the normal build's tests" VARNOCLE_SKIP_LINUX=1 -- g++ xvfb wine64 clang emscripten -- debootstrap \
  lintian
check "without the browser" VARNOCLE_SKIP_WEB=1 -- g++ xvfb wine64 clang lintian -- emscripten chromium \
  chromium-driver python3-selenium
check "a skip set to 0 skips nothing" VARNOCLE_SKIP_WINDOWS=0 -- wine64 --

list=$(rm -f "$work/apt-get.log"; PATH="$work/bin:$PATH" "$deps" linux-test >/dev/null &&
  sed -n 's/^install -y -qq --no-install-recommends //p' "$work/apt-get.log" | tr ' ' '\n')
for p in g++ libsdl2-dev xvfb xdotool; do
  printf '%s\n' "$list" | grep -qx -- "$p" || { echo "FAIL: linux-test: $p is not installed"; status=1; }
done
for p in wine64 clang emscripten debootstrap; do
  printf '%s\n' "$list" | grep -qx -- "$p" && { echo "FAIL: linux-test: $p is installed for nothing"; status=1; }
done

rm -f "$work/apt-get.log"
if message=$(PATH="$work/bin:$PATH" "$deps" --check package 2>&1); then
  echo "FAIL: --check passed with every package missing"; status=1
fi
case "$message" in *debhelper*) ;; *) echo "FAIL: --check does not name what is missing: $message"; status=1 ;; esac
if [ -e "$work/apt-get.log" ]; then echo "FAIL: --check ran apt-get"; status=1; fi

[ $status -eq 0 ] && echo "scripts/deps installs what the steps that run need"
exit $status
