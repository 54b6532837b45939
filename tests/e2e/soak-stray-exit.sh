#!/bin/sh
# A stand-in for the program in the soak's own test: a window named "Varnocle" that ends with code 0
# by itself after three seconds (or when its button is clicked), with no close question ever
# asked, as a stray quit would. xmessage does not tell the window manager its process, so a helper
# sets the window's _NET_WM_PID to this process, which then becomes xmessage.
self=$$
(
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Varnocle$' 2>/dev/null | head -n 1)
    if [ -n "$window" ]; then
      exec xprop -id "$window" -f _NET_WM_PID 32c -set _NET_WM_PID "$self"
    fi
    sleep 0.05
  done
) &
exec xmessage -title Varnocle -timeout 3 Varnocle
