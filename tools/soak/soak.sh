#!/usr/bin/env bash
# Soaks the real program, built with the sanitizers, under random real X input on a private Xvfb
# display with openbox: keys, clicks and drags on every window of the program (buttons, menus, the
# about box, the name form, the question box, title bars), close requests answered at random,
# minimise and restore; and every four minutes a whole game in a fresh program, so that results are
# recorded. It checks that the program lives until a close question is answered Yes
# (it then exits 0 and is started again; an end with no question shown before the last input is a
# fault, whatever its code), that no sanitizer report appears, that Classifica.txt is
# valid after every recorded game, and at the end that the main window answers a close request
# within a second and exits cleanly. The leak checker stays on; what the host libraries keep until
# exit is suppressed by lsan.supp, by the host libraries' functions that keep it.
# Usage: tools/soak/soak.sh BUILD_DIR SECONDS [SEED]     (BUILD_DIR: a VARNOCLE_SANITIZE=ON build)
# SOAK_PROGRAM runs another program in place of BUILD_DIR/varnocle (the soak's own test does).
set -euo pipefail
build=$(cd "${1:?usage: soak.sh BUILD_DIR SECONDS [SEED]}" && pwd)
seconds=${2:?usage: soak.sh BUILD_DIR SECONDS [SEED]}
seed=${3:-$(date +%s)}
game_every=${SOAK_GAME_EVERY:-240}
here=$(cd "$(dirname "$0")" && pwd)
program=${SOAK_PROGRAM:-$build/varnocle}
[ -x "$program" ] || { echo "soak: no $program: build first" >&2; exit 1; }
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "soak: $tool is missing (scripts/deps test installs it)" >&2; exit 1; }
done
RANDOM=$seed

work=$(mktemp -d)
xvfb= wm= pid=
faults=0
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  [ -n "${SOAK_KEEP:-}" ] && echo "soak: kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

# openbox as configured on the machine, but of its key bindings only Alt+F4 (close) is live, and
# there is one desktop and no root menu: random keys and clicks stay with the program.
awk '
  /<keyboard>/ { print; print "    <keybind key=\"A-F4\"><action name=\"Close\"/></keybind>"; keys = 1; next }
  /<\/keyboard>/ { keys = 0 }
  keys { next }
  /<context name="(Root|Desktop)">/ { root = 1; next }
  root && /<\/context>/ { root = 0; next }
  root { next }
  /<desktops>/ { desktops = 1 }
  desktops && /<number>/ { sub(/<number>[0-9]+<\/number>/, "<number>1</number>"); desktops = 0 }
  { print }' /etc/xdg/openbox/rc.xml >"$work/rc.xml"

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null & echo "pid $!")
read -r _ xvfb <&3
read -r number <&3 || { echo "soak: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number WAYLAND_DISPLAY=
openbox --sm-disable --config-file "$work/rc.xml" >/dev/null 2>&1 &
wm=$!
# The manager is up once it has announced itself on the root window. A window the program maps
# before then may be left unmapped for good, its map request lost while the manager starts, and
# the program waits for it to be shown.
for i in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  [ "$i" -lt 200 ] || { echo "soak: openbox did not start" >&2; exit 1; }
  sleep 0.1
done

export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8
mkdir -p "$XDG_DATA_HOME"
# The links the program opens (Home, Guida, the about box's) reach a stand-in for xdg-open that opens
# nothing. The machine's browser, started at random, takes the processors for seconds: the close
# question it delayed past the soak's look was answered by the next random key, a clean exit the
# soak then took for a stray one.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
# The slow unwinder: the host libraries keep no frame pointers, and lsan.supp needs whole stacks.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:log_path=$work/sanitizer:exitcode=86
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=$work/sanitizer
board=$XDG_DATA_HOME/Varnocle/Score/Classifica.txt

inputs=0 starts=0 exits=0 plays=0 nameforms=0 recorded=0
board_sum=
main= last_form=
# The close question, when it was shown just before the last input: only then may the program end.
question_before=

fault() {
  echo "soak: FAULT: $*" >&2
  faults=$((faults + 1))
}

sanitizer_reports() {
  local report
  for report in "$work"/sanitizer*; do
    [ -e "$report" ] || continue
    fault "sanitizer report $(basename "$report"):"
    cat "$report" >&2
    rm -f "$report"
  done
}

start_program() {
  "$program" 2>>"$work/stderr" &
  pid=$!
  starts=$((starts + 1))
  main= question_before=
  local i
  for i in $(seq 600); do
    main=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Varnocle' 2>/dev/null | head -n 1 || true)
    [ -n "$main" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  fault "the main window did not appear"
  return 1
}

# Collects the ended program's exit code and its sanitizer reports. The end is clean only when a
# close question was answered Yes just before it ($1 is "yes") and the code is 0; any other end is a
# fault, code 0 included. Fails when any fault has been found.
reap_program() {
  local code=0
  wait "$pid" || code=$?
  pid=
  if [ "$1" != yes ]; then
    fault "the program ended with code $code, though no close question was shown before the last input; its standard error: $(tail -n 20 "$work/stderr")"
  elif [ "$code" != 0 ]; then
    fault "the program exited with $code after Yes; its standard error: $(tail -n 20 "$work/stderr")"
  else
    exits=$((exits + 1))
  fi
  sanitizer_reports
  [ "$faults" = 0 ]
}

# The program may end only after a close question answered Yes, and then with code 0.
check_alive() {
  kill -0 "$pid" 2>/dev/null && return 0
  reap_program "${question_before:+yes}" || return 1
  start_program
}

question() { # the close question's window, if it is shown
  xdotool search --all --onlyvisible --pid "$pid" --name '^Uscita$' 2>/dev/null | head -n 1 || true
}

# After a close request: the question, if it comes, is awaited, so that the next input's look at it
# does not miss a question still being shown.
await_question() {
  local i
  for i in $(seq 25); do
    [ -z "$(question)" ] || return 0
    sleep 0.02
  done
}

# Classifica.txt: at most 10 lines, CR LF after each, each as the program writes it, best first.
check_board() {
  [ -f "$board" ] || return 0
  local sum
  sum=$(cksum <"$board")
  [ "$sum" = "$board_sum" ] && return 0
  board_sum=$sum
  recorded=$((recorded + 1))
  local lines
  lines=$(wc -l <"$board")
  [ "$lines" -le 10 ] || fault "Classifica.txt has $lines lines"
  [ "$(tail -c 2 "$board" | od -An -tx1 | tr -d ' \n')" = 0d0a ] || fault "Classifica.txt does not end with CR LF"
  # (Lines hold no line feed: the file is split at them.)
  if LC_ALL=C grep -q -v -E $'^[0-9]{8} [^\r]{12} Livello [1-7]\r$' "$board"; then
    fault "Classifica.txt has a line the program does not write: $(od -c "$board" | head -n 20)"
  fi
  tr -d '\r' <"$board" | LC_ALL=C sort -r -c 2>/dev/null || fault "Classifica.txt is not best first"
}

pick() { # one of the arguments
  local n=$#
  shift $((RANDOM % n))
  echo "$1"
}

send() { # xdotool with its arguments; one input, after a look at the close question
  question_before=$(question)
  inputs=$((inputs + 1))
  xdotool "$@" >/dev/null 2>&1 || true
}

# X Y W H of a window's client area, X and Y on the root window. xwininfo gives them as they are;
# xdotool's geometry adds the manager's frame offset a second time (a point 20 pixels low and 1 to
# the right of the client area's corner), which puts a click at the bottom of a button just below it.
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X:/ { x = $NF }
    /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF }
    /^ *Height:/ { h = $NF }
    END { if (h == "") exit 1; print x, y, w, h }'
}

# A visible window of the program, with its geometry in X Y W H.
window= wx=0 wy=0 ww=0 wh=0
pick_window() {
  local windows
  mapfile -t windows < <(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
  [ ${#windows[@]} -gt 0 ] || return 1
  window=${windows[$((RANDOM % ${#windows[@]}))]}
  read -r wx wy ww wh < <(geometry "$window") || return 1
}

# A point in the window or on its title bar (25 pixels above it).
point() {
  px=$((wx + RANDOM % (ww + 1)))
  py=$((wy - 25 + RANDOM % (wh + 26)))
}

client_point() { # X Y of the main window's client area (below its 20-pixel menu band)
  local mx my mh
  read -r mx my _ mh < <(geometry "$main") || return 1
  px=$((mx + $1))
  py=$((my + mh - 480 + $2))
}

keys=(Left Right Up Down Control_L Return Escape Tab Alt_L F10 space BackSpace Delete Home End
  a b e f g i m n o r s x z A M R 1 ampersand question alt+f alt+o alt+question alt+e alt+a alt+v
  ctrl+a ctrl+c ctrl+v ctrl+x ctrl+z shift+Tab)

act() {
  local roll=$((RANDOM % 100))
  if [ $roll -lt 20 ]; then
    send key "$(pick "${keys[@]}")"
  elif [ $roll -lt 45 ]; then # held keys: the cannon moves and fires
    local held
    held=$(pick Left Right Control_L "Control_L Left" "Control_L Right")
    send keydown $held
    sleep "0.$((RANDOM % 8))"
    send keyup $held
  elif [ $roll -lt 63 ]; then
    pick_window || return 0
    point
    send mousemove "$px" "$py" click "$(pick 1 1 1 1 3)"
  elif [ $roll -lt 69 ]; then
    pick_window || return 0
    point
    send mousemove "$px" "$py" mousedown 1
    point
    send mousemove "$px" "$py"
    sleep 0.0$((RANDOM % 10))
    point
    send mousemove "$px" "$py" mouseup 1
  elif [ $roll -lt 72 ]; then # "GIOCA" (or "ABBANDONA"), then play a little
    client_point 519 176 || return 0
    send mousemove "$px" "$py" click 1
    plays=$((plays + 1))
    local i
    for i in 1 2 3; do
      send keydown Control_L "$(pick Left Right)"
      sleep "0.$((RANDOM % 6))"
      send keyup Control_L Left Right
    done
  elif [ $roll -lt 80 ]; then # a name, typed and often confirmed
    send type "$(pick MARIO luigi $'Pi\xC3\xB9' 'A B' 0123456789ABC x)"
    await_question # the letters may have chosen a menu item that asks
    [ $((RANDOM % 3)) = 0 ] || send key Return
  elif [ $roll -lt 85 ]; then
    pick_window || return 0
    if [ $((RANDOM % 2)) = 0 ]; then send windowminimize "$window"; else send windowactivate "$window"; fi
  elif [ $roll -lt 90 ]; then
    send windowactivate "$main"
  elif [ $roll -lt 95 ]; then # "Info"
    client_point 519 226 || return 0
    send mousemove "$px" "$py" click 1
  elif [ $roll -lt 98 ]; then # a close request: Alt+F4 or the close box
    if [ $((RANDOM % 2)) = 0 ]; then
      send key alt+F4
    else
      pick_window || return 0
      send mousemove $((wx + ww - 10)) $((wy - 12)) click 1
    fi
    await_question
  else # "Chiudi"
    client_point 519 276 || return 0
    send mousemove "$px" "$py" click 1
    await_question
  fi
}

# Ends the program as a player does: keys and buttons released, every dialog answered, then a close
# request, which the main window answers with its question within PATIENCE milliseconds (a second at
# the end; a restart for a game allows for a program that has only just started); Yes ends it with
# code 0. The slowest answer is reported.
slowest_answer=0
close_program() {
  local patience=$1
  send keyup Control_L Left Right Alt_L
  send mouseup 1
  # The main window takes no close request while a dialog has disabled it: the name form gets a
  # name (an empty one is refused) and Enter, or its own close request; the about box Escape; the
  # question No.
  local i dialog
  for i in 1 2 3 4 5 6; do
    check_alive || return 1
    dialog=$(xdotool search --all --onlyvisible --pid "$pid" --name '^(Classifica|Info\.\.\.|Uscita)$' 2>/dev/null |
      head -n 1 || true)
    [ -n "$dialog" ] || break
    send windowactivate --sync "$dialog"
    case $(xdotool getwindowname "$dialog" 2>/dev/null) in
      Classifica) if [ "$i" -lt 3 ]; then send type X; send key Return; else send key alt+F4; fi ;;
      Uscita) send key n ;;
      *) send key Escape ;;
    esac
    sleep 0.5
  done
  send windowactivate --sync "$main"
  local asked question=
  asked=$(date +%s%N)
  send key alt+F4
  local waited=0
  while [ "$waited" -lt 15000 ]; do
    question=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Uscita$' 2>/dev/null | head -n 1 || true)
    waited=$((($(date +%s%N) - asked) / 1000000))
    [ -n "$question" ] && break
    sleep 0.02
  done
  [ "$waited" -le "$slowest_answer" ] || slowest_answer=$waited
  if [ -z "$question" ] || [ "$waited" -gt "$patience" ]; then
    local shown
    shown=$(for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do xdotool getwindowname "$w"; done | tr '\n' '|')
    fault "the main window did not answer a close request within $patience ms (${question:+asked after $waited ms; }active: $(xdotool getactivewindow getwindowname 2>/dev/null); shown: $shown)"
    return 1
  fi
  send key s
  for i in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fault "the program did not end after Yes"
    return 1
  fi
  reap_program yes
}

# A whole game, so that results reach Classifica.txt: a fresh program (its options start off, so the
# game ends), "GIOCA", then only the game's keys, at random, until the name form asks for a name
# (typed at random and confirmed) or five minutes have passed.
games=0 unended=0
play_game() {
  close_program 15000 && start_program || return 1
  send windowactivate --sync "$main"
  client_point 519 176 || return 0
  send mousemove "$px" "$py" click 1
  games=$((games + 1))
  local until=$((SECONDS + 300)) fire_until=$((SECONDS + 5)) form held
  # A few seconds of fire for a score, then mostly none, so that the formation lands.
  send keydown Control_L
  while [ $SECONDS -lt $until ]; do
    [ $SECONDS -lt $fire_until ] || send keyup Control_L
    check_alive || return 1
    form=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Classifica$' 2>/dev/null | head -n 1 || true)
    if [ -n "$form" ]; then
      send keyup Control_L
      nameforms=$((nameforms + 1))
      last_form=$form
      send windowactivate --sync "$form"
      send type "$(pick MARIO luigi $'Pi\xC3\xB9' 'A B' 0123456789ABC x)"
      send key Return
      sleep 1
      check_board
      return 0
    fi
    held=$(pick Left Right Up Down)
    send keydown "$held"
    sleep "0.$((RANDOM % 6))"
    send keyup "$held"
    [ $((RANDOM % 10)) != 0 ] || { send keydown Control_L; sleep 0.2; send keyup Control_L; }
  done
  send keyup Control_L
  # A lost game asks for a name after about two minutes: one that has not is told apart from the
  # games that ended, for a game that never started (a missed click) looks just the same.
  unended=$((unended + 1))
  echo "soak: whole game $games reached no name form in five minutes" >&2
}

start_program || exit 1
began=$SECONDS
last_game=$SECONDS
while [ $((SECONDS - began)) -lt "$seconds" ] && [ "$faults" = 0 ]; do
  # Every four minutes of chaos (SOAK_GAME_EVERY seconds), a whole game.
  if [ $((SECONDS - last_game)) -ge "$game_every" ] && [ $((began + seconds - SECONDS)) -ge "$game_every" ]; then
    play_game || break
    last_game=$SECONDS
    continue
  fi
  act
  sleep "0.0$((RANDOM % 5))"
  check_alive || break
  check_board
  # A name form is a game that ended with a score.
  form=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Classifica$' 2>/dev/null | head -n 1 || true)
  if [ -n "$form" ] && [ "$form" != "$last_form" ]; then nameforms=$((nameforms + 1)); fi
  last_form=$form
done
if [ "$faults" = 0 ] && [ -n "$pid" ]; then
  close_program 1000 || true
  check_board
fi

echo "soak: seed $seed, $((SECONDS - began)) s, $inputs inputs, $starts starts, $exits clean exits," \
  "$plays random play clicks, $games whole games started ($unended with no name form in five minutes)," \
  "$nameforms games ended with a score (name form)," \
  "$recorded leaderboard writes, close question shown after $slowest_answer ms at most, $faults faults"
[ "$faults" = 0 ]
