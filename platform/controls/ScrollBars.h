#pragma once
// The scroll bars a window gets from WS_HSCROLL and WS_VSCROLL, drawn in its non-client band.
#include <windows.h>

namespace platform::controls {

// Draws the window's scroll bars (and the corner between them) into its window DC.
void PaintScrollBars(HWND hwnd);
// HTVSCROLL or HTHSCROLL when `screenPt` is on one of the window's bars, else HTNOWHERE.
LRESULT HitTestScrollBars(HWND hwnd, POINT screenPt);
// Runs the press on a bar until the button is released: arrows and the track repeat while held,
// the thumb follows the pointer. Sends WM_HSCROLL or WM_VSCROLL (lParam 0) to the window.
void TrackScrollBar(HWND hwnd, int bar, POINT screenPt);
void ForgetScrollBars(HWND hwnd);

} // namespace platform::controls
