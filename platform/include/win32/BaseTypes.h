/*
 * Gives each Win32 scalar a fixed-width or pointer-sized C++ type and makes each handle its own
 * pointer type. Defines the macros that pack and unpack words, colours and resource numbers, plus
 * the point, size and rectangle records. The static_asserts stop the build if a width drifts.
 */
#pragma once
// The Win32 base types, handles and helper macros, with their documented sizes and values.
// LONG and DWORD are fixed 32-bit types (C `long` is 64 bits on LP64 Linux); WCHAR is a 16-bit
// UTF-16 unit (Linux `wchar_t` is 32 bits), so records keep their documented field widths.

#include <cstddef>
#include <cstdint>

#define CALLBACK
#define WINAPI
#define APIENTRY

using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using INT = int32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using CHAR = char;
using WCHAR = char16_t;
using ATOM = WORD;
using COLORREF = DWORD;

using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = ULONG_PTR;
using SIZE_T = ULONG_PTR;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = LONG;

using LPSTR = CHAR*;
using LPCSTR = const CHAR*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using PVOID = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Counted in wide characters, the terminating NUL included.
#define MAX_PATH 260

// Handles are opaque pointers to distinct incomplete types, so the compiler keeps them apart.
#define VARNOCLE_DECLARE_HANDLE(name) \
    struct name##__;                  \
    using name = struct name##__*
using HANDLE = void*;
VARNOCLE_DECLARE_HANDLE(HWND);
VARNOCLE_DECLARE_HANDLE(HINSTANCE);
VARNOCLE_DECLARE_HANDLE(HDC);
VARNOCLE_DECLARE_HANDLE(HMENU);
VARNOCLE_DECLARE_HANDLE(HICON);
VARNOCLE_DECLARE_HANDLE(HRSRC);
VARNOCLE_DECLARE_HANDLE(HKEY);
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;
VARNOCLE_DECLARE_HANDLE(HBRUSH);
VARNOCLE_DECLARE_HANDLE(HPEN);
VARNOCLE_DECLARE_HANDLE(HFONT);
VARNOCLE_DECLARE_HANDLE(HBITMAP);
VARNOCLE_DECLARE_HANDLE(HRGN);
VARNOCLE_DECLARE_HANDLE(HPALETTE);
using HCURSOR = HICON;

// a becomes the low byte and b the high byte, with extra bits masked off: MAKEWORD(0x12, 0x34) is
// 0x3412.
#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a) & 0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b) & 0xff))) << 8))
// The result is a signed LONG, so MAKELONG(1, 0xFFFF) is 0xFFFF0001, which reads as negative.
#define MAKELONG(a, b) ((LONG)(((WORD)((DWORD_PTR)(a) & 0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l) & 0xffff))
#define HIWORD(l) ((WORD)(((DWORD_PTR)(l) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w) & 0xff))
#define HIBYTE(w) ((BYTE)(((DWORD_PTR)(w) >> 8) & 0xff))
// The cast to short turns the high word back into a signed delta, so 0xFF88 reads as -120.
#define GET_WHEEL_DELTA_WPARAM(wParam) ((short)HIWORD(wParam))
// Passing through DWORD zero-extends the value to pointer width. On 64 bits, MAKELPARAM(0, 0xFFFF)
// gives 0xFFFF0000, not a negative number.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))

// Red is the lowest byte: RGB(1, 2, 3) is 0x00030201. The three Get*Value macros take the bytes
// back out.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

// The number is cut to a WORD, so the pointer value stays below 65536. IS_INTRESOURCE tests
// exactly that to tell a resource number from a string pointer.
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

#define S_OK ((HRESULT)0)
#define E_FAIL ((HRESULT)0x80004005)
// The test is signed, so S_OK and any positive value count as success; E_FAIL is negative as a
// LONG.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4 && sizeof(WCHAR) == 2, "Win32 field widths");
static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*), "pointer-sized");

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;
struct SIZE {
    LONG cx;
    LONG cy;
};
// By Win32 convention right and bottom lie just outside the rectangle, so the width is right -
// left.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
