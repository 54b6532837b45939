#!/usr/bin/env bash
# varnocle.exe under Wine on a private X display managed by openbox, driven with real X input
# (xdotool): the main window shows with its caption, a click on "GIOCA" starts a game (the button's
# caption becomes "ABBANDONA"), Alt+F4 asks "Uscita" and its Yes button ends the program with exit
# code 0. The program's windows are read through window-texts.exe, a Windows program of the test's
# own that asks the system for the windows' texts and screen rectangles.
# Usage: varnocle-exe-e2e.sh WINE_RUN PREFIX VARNOCLE_EXE WINDOW_TEXTS_EXE
set -u
wine_run=$1 prefix=$2 program=$3 probe=$4
patience=60 # seconds; Wine starts slowly on a busy machine

work=$(mktemp -d)
server= manager= game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -s "$work/program.err" ] && { echo "--- the program's standard error:"; tail -n 20 "$work/program.err"; }
  exit 1
}

# Polls a command until it succeeds; false after the patience is spent.
wait_for() {
  local deadline=$((SECONDS + patience))
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.3
  done
}

# A private display: Xvfb picks a free number and writes it to the descriptor given.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
exec 3>&-
wait_for test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
openbox >/dev/null 2>&1 &
manager=$!
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "openbox did not start"

texts() { "$wine_run" "$prefix" "$probe" "$1" 2>/dev/null | tr -d '\r'; }
# The centre of the child whose field $2 (1: id, 4: text) is $3, in the window whose caption starts with $1.
centre_of() {
  texts "$1" | awk -F'\t' -v field="$2" -v want="$3" '
    $1 != "window" && $field == want { split($3, r, " "); print int((r[1] + r[3]) / 2), int((r[2] + r[4]) / 2); exit }'
}
has_child_text() { texts "$1" | awk -F'\t' -v want="$2" '$1 != "window" && $4 == want { found = 1 } END { exit !found }'; }

"$wine_run" "$prefix" "$program" >/dev/null 2>"$work/program.err" &
game=$!

caption="Varnocle (C) 2026 gli autori di Varnocle"
wait_for xdotool search --name "^Varnocle \\(C\\)" >/dev/null || fail "no main window appeared"
window=$(xdotool search --name "^Varnocle \\(C\\)" | head -n 1)
[ "$(xdotool getwindowname "$window")" = "$caption" ] || fail "caption is \"$(xdotool getwindowname "$window")\""
wait_for has_child_text "Varnocle" "GIOCA" || fail "no GIOCA button"

read -r x y < <(centre_of "Varnocle" 4 "GIOCA")
[ -n "${y:-}" ] || fail "GIOCA has no rectangle"
xdotool mousemove "$x" "$y" click 1
wait_for has_child_text "Varnocle" "ABBANDONA" || fail "the click on GIOCA started no game"

xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
wait_for has_child_text "Uscita" "Vuoi realmente uscire?" || fail "Alt+F4 asked nothing"
kill -0 "$game" 2>/dev/null || fail "the program ended before the answer"
# The question box's Yes button (IDYES = 6), in the system's language: "Sì" on an Italian system.
read -r x y < <(centre_of "Uscita" 1 6)
[ -n "${y:-}" ] || fail "the question has no Yes button"
echo "Yes button: $(texts "Uscita" | awk -F'\t' '$1 == 6 { print $4 }')"
xdotool mousemove "$x" "$y" click 1

deadline=$((SECONDS + patience))
while kill -0 "$game" 2>/dev/null; do
  [ $SECONDS -ge $deadline ] && fail "the program did not end after Yes"
  sleep 0.3
done
wait "$game"
code=$?
game=
[ "$code" -eq 0 ] || fail "exit code $code"
echo "PASS"
