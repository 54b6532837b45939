#!/usr/bin/env bash
# Measures the real program on a private Xvfb display with the sdl backend: the time from spawn to
# the window mapped and to its first frame, CPU on the title screen and during a game left alone,
# and resident memory. Usage: tools/bench-game/run-under-xvfb.sh [BUILD_DIR] [seconds] [WIDTHxHEIGHT]
# The screen is 1024x768 unless given; the program picks its scale for it (3840x2160: 2).
# The machine's other load counts in every figure: run it a few times and read the spread.
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
screen=${3:-1024x768}
[[ $screen =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "the screen is WIDTHxHEIGHT, not $screen" >&2; exit 1; }
screen_width=${BASH_REMATCH[1]}
screen_height=${BASH_REMATCH[2]}
program=$build/varnocle
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
for tool in Xvfb xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/deps build installs it)" >&2; exit 1; }
done

# The window's client area is 640 x 480 of the program's pixels (each shown as a block of the
# scale's size) and sits below the menu band; the play button is at (469, 156)-(569, 196) of the
# client area.
client_width=640
client_height=480
play_x=519
play_y=176
button_left=469
button_top=156

data=$(mktemp -d)
exec 3< <(Xvfb -displayfd 1 -screen 0 "${screen}x24" -nolisten tcp -noreset 2>/dev/null & echo "pid $!")
read -r _ xvfb <&3
read -r number <&3 || { echo "Xvfb did not start" >&2; exit 1; }
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT
export DISPLAY=:$number WAYLAND_DISPLAY=

now_ns() { echo "${EPOCHREALTIME//[.,]/}000"; }
milliseconds_since() { echo $((($(now_ns) - $1) / 1000000)); }
ticks=$(getconf CLK_TCK)
# utime + stime of the program, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
status_field() { awk -v f="$1:" '$1 == f { printf "%.1f MiB", $2 / 1024 }' "/proc/$pid/status"; }
# One pixel of the program's window, at window coordinates, as "r,g,b" (the window alone: a big
# screen is slow to read whole).
pixel() {
  import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p' | head -n 1
}
# A fingerprint of a rectangle of the window.
area() { import -window "$window" -crop "$1x$2+$3+$4" -depth 8 ppm:- 2>/dev/null | md5sum; }
alive() {
  kill -0 "$pid" 2>/dev/null && return
  local code=0
  wait "$pid" || code=$?
  pid=
  echo "the program exited with $code; its standard error: $(cat "$data/stderr.txt")" >&2
  exit 1
}
# CPU as a percentage of one core over $seconds of wall time.
measure_cpu() {
  local t0 c0 c1 elapsed
  t0=$(now_ns)
  c0=$(cpu_ticks)
  sleep "$seconds"
  alive
  c1=$(cpu_ticks)
  elapsed=$(($(now_ns) - t0))
  awk -v c=$((c1 - c0)) -v hz="$ticks" -v ns="$elapsed" 'BEGIN { printf "%.2f %% of a core", 100 * c / hz / (ns / 1e9) }'
}

# xev reports every top-level window mapped, as the server maps it; each report is stamped here.
maps=$data/maps
: >"$maps"
exec 4< <(stdbuf -oL xev -root -event substructure 2>/dev/null & echo "$!")
read -r xev <&4
(
  while read -r line; do
    case $line in
      MapNotify*) read -r line && echo "${EPOCHREALTIME//[.,]/}000 ${line#*window }" ;;
    esac
  done <&4 >>"$maps"
) &
watcher=$!
# xev says nothing when it is ready to listen: give it a moment.
sleep 1

start=$(now_ns)
XDG_DATA_HOME=$data VARNOCLE_BACKEND=sdl SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  "$program" >/dev/null 2>"$data/stderr.txt" &
pid=$!

window=
until window=$(xdotool search --onlyvisible --name '^Varnocle ' 2>/dev/null | head -n 1) && [ -n "$window" ]; do
  alive
  [ "$(milliseconds_since "$start")" -lt 20000 ] || { echo "no window after 20 s" >&2; exit 1; }
done
# The program's own work up to here, whatever else the machine is doing; a little after the map.
startup_cpu=$(($(cpu_ticks) * 1000 / ticks))
hex=$(printf '0x%x' "$window")
mapped_at=$(awk -v w="$hex" '$2 ~ "^" w "," { print $1; exit }' "$maps")
[ -n "$mapped_at" ] || { echo "xev did not see the window mapped" >&2; exit 1; }
mapped=$(((mapped_at - start) / 1000000))
kill "$watcher" "$xev" 2>/dev/null || true

geometry=$(xwininfo -id "$window")
left=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$geometry")
top=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$geometry")
height=$(awk '/  Height:/ { print $2 }' <<<"$geometry")
width=$(awk '/  Width:/ { print $2 }' <<<"$geometry")
scale=$((width / client_width))
[ "$width" = $((client_width * scale)) ] && [ "$scale" -ge 1 ] ||
  echo "warning: the window is $width pixels wide, not a multiple of $client_width" >&2
# The client area's top, in the window and on the screen.
client_top=$((height - client_height * scale))
top=$((top + client_top))

# The first frame: the play button's red face.
tried=$((mapped_at))
until [ "$(pixel $(((button_left + 3) * scale)) $((client_top + (button_top + 3) * scale)))" = "255,0,0" ]; do
  alive
  tried=$(now_ns)
  [ $(((tried - start) / 1000000)) -lt 20000 ] || { echo "no first frame after 20 s" >&2; exit 1; }
done
drawn="$(((tried - start) / 1000000)) to $(milliseconds_since "$start")"

echo "varnocle on Xvfb :$number ($screen), sdl backend, scale $scale, ${seconds} s per CPU figure"
echo "start to window mapped:      $mapped ms (target 300 ms)"
echo "CPU used by then:            $startup_cpu ms (read a little after the map; the rest is waiting)"
echo "start to first frame shown:  $drawn ms (a screen grab is slow: a wide bracket)"

sleep 1
alive
echo "title screen CPU:            $(measure_cpu) (target 0.5 %)"
echo "title screen memory:         VmRSS $(status_field VmRSS), VmHWM $(status_field VmHWM) (target 30 MiB)"

# "GIOCA" turns into "ABBANDONA" when the game starts: its face tells whether the click arrived.
button() { area $((100 * scale)) $((40 * scale)) $((button_left * scale)) $((client_top + button_top * scale)); }
before=$(button)
xdotool mousemove $((left + play_x * scale)) $((top + play_y * scale)) click 1
# Park the pointer off the window so no hover repaints count.
xdotool mousemove $((screen_width - 1)) $((screen_height - 1))
deadline=$(($(now_ns) + 5000000000))
while [ "$(button)" = "$before" ]; do
  alive
  [ "$(now_ns)" -lt "$deadline" ] || { echo "the game did not start" >&2; exit 1; }
  sleep 0.05
done
playing=$(button)

sleep 1
alive
echo "game CPU:                    $(measure_cpu) (target 1.5 %)"
echo "game memory:                 VmRSS $(status_field VmRSS), VmHWM $(status_field VmHWM) (target 30 MiB)"
if [ "$(button)" != "$playing" ] ||
  xdotool search --onlyvisible --name '^Classifica$' >/dev/null 2>&1; then
  echo "warning: the game ended while it was measured; use fewer seconds" >&2
fi
