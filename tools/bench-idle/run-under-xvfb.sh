#!/usr/bin/env bash
# Runs the idle benchmark on a private Xvfb display (with SDL's dummy audio driver when the
# machine has no sound device). Usage: tools/bench-idle/run-under-xvfb.sh BUILD_DIR [seconds]
set -euo pipefail
build=${1:-build}
bench=$build/tools/bench-idle/varnocle-bench-idle
[ -x "$bench" ] || { echo "no $bench: build first" >&2; exit 1; }

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null & echo "pid $!")
read -r _ xvfb <&3
read -r number <&3 || { echo "Xvfb did not start" >&2; exit 1; }
trap 'kill "$xvfb" 2>/dev/null || true' EXIT

DISPLAY=:$number VARNOCLE_BACKEND=sdl SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  VARNOCLE_BENCH_SECONDS=${2:-10} "$bench"
