#pragma once
// The window procedures of the system classes (registered through SystemClasses()).
#include <windows.h>

namespace platform::controls {

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TooltipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MenuPopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK QuestionBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Internal class names.
inline constexpr const WCHAR* kMenuPopupClass = u"#32768";
inline constexpr const WCHAR* kQuestionBoxClass = u"#32770";

} // namespace platform::controls
