/*
 * Declares the drawing calls the program uses, the records they fill or read and the constants
 * they take. Drawing goes through a device context. A pen, brush, font or bitmap is chosen into it
 * with SelectObject, which returns the object it replaced. The shape, blit and text calls then
 * draw with what is selected. The usual order is select, draw, select the previous object back,
 * then DeleteObject. Stock objects and system colour brushes need no DeleteObject.
 */
#pragma once
// GDI: device contexts, pens, brushes, bitmaps, raster operations, icons, fonts and text, with the
// documented names, values, record layouts and signatures (64-bit build).
#include "BaseTypes.h"

// ---- Records --------------------------------------------------------------------------------

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // Bytes per scan line, which padding can make larger than bmWidth * bmBitsPixel / 8.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    // Null unless the bitmap's pixels can be reached directly.
    LPVOID bmBits;
};
using PBITMAP = BITMAP*;
using LPBITMAP = BITMAP*;

#define LF_FACESIZE 32

struct LOGFONTW {
    // A negative height asks for that glyph height without internal leading, a positive one for
    // that cell height, and zero for a default size.
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // 32 units including the NUL, so a face name has at most 31 characters.
    WCHAR lfFaceName[LF_FACESIZE];
};
using LPLOGFONTW = LOGFONTW*;
// Five LONGs (20 bytes), eight BYTEs (8) and 32 WCHARs (64) add up to 92.
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW keeps its documented layout");

struct TEXTMETRICW {
    // tmHeight is tmAscent + tmDescent, and tmInternalLeading lies inside it.
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    // The low bits are TMPF flags and the high nibble is the FF_ family.
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using LPTEXTMETRICW = TEXTMETRICW*;

// Only lopnWidth.x gives the pen width; y is not used.
struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

// ---- Raster operations ----------------------------------------------------------------------

#define SRCCOPY ((DWORD)0x00CC0020)
// These are the rop argument of BitBlt and StretchBlt. SRCCOPY copies the source, and SRCAND,
// SRCPAINT and SRCINVERT combine it into the destination by AND, OR and XOR. PATCOPY paints the
// selected brush, and BLACKNESS and WHITENESS ignore both source and brush.
#define SRCPAINT ((DWORD)0x00EE0086)
#define SRCAND ((DWORD)0x008800C6)
#define SRCINVERT ((DWORD)0x00660046)
#define SRCERASE ((DWORD)0x00440328)
#define NOTSRCCOPY ((DWORD)0x00330008)
#define NOTSRCERASE ((DWORD)0x001100A6)
#define MERGECOPY ((DWORD)0x00C000CA)
#define MERGEPAINT ((DWORD)0x00BB0226)
#define PATCOPY ((DWORD)0x00F00021)
#define PATPAINT ((DWORD)0x00FB0A09)
#define PATINVERT ((DWORD)0x005A0049)
#define DSTINVERT ((DWORD)0x00550009)
#define BLACKNESS ((DWORD)0x00000042)
#define WHITENESS ((DWORD)0x00FF0062)

// ---- Stock objects, pens, brushes -----------------------------------------------------------

#define WHITE_BRUSH 0
// These are indices for GetStockObject. HOLLOW_BRUSH is NULL_BRUSH and fills nothing.
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// PS_INSIDEFRAME keeps a wide pen inside the shape's bounds.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

// ---- Background and text --------------------------------------------------------------------

#define TRANSPARENT 1
// SetBkMode modes: OPAQUE fills behind text with the SetBkColor colour, while TRANSPARENT leaves
// the background.
#define OPAQUE 2

// RGB always leaves the top byte zero, so a real colour never equals CLR_INVALID, the failure
// answer of the colour setters and getters.
#define CLR_INVALID ((COLORREF)0xFFFFFFFF)

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
// The bits overlap: TA_CENTER (6) contains TA_RIGHT (2) and TA_BASELINE (24) contains TA_BOTTOM
// (8). Test with (align & TA_CENTER) == TA_CENTER rather than a single bit.
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
// SetTextAlign returns this on failure.
#define GDI_ERROR ((UINT)0xFFFFFFFF)

// ETO_OPAQUE fills lprect with the background colour before drawing, and ETO_CLIPPED clips the
// text to lprect.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// DT_TOP and DT_LEFT are zero, so they are the default and cannot be tested for. DT_VCENTER and
// DT_BOTTOM act only with DT_SINGLELINE. DT_CALCRECT measures and adjusts the rectangle without
// drawing.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
// Without DT_NOPREFIX, '&' underlines the next character and "&&" shows one '&'.
#define DT_NOPREFIX 0x00000800
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

// ---- Fonts ----------------------------------------------------------------------------------

#define FW_DONTCARE 0
// Weights run from 0 to 1000. FW_NORMAL and FW_REGULAR are both 400, and FW_DONTCARE leaves the
// choice to the font mapper.
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1

#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5

// Pitch sits in the low two bits and family in the high nibble, so FIXED_PITCH | FF_MODERN is
// 0x31.
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

// In TEXTMETRIC the bit is set for a variable-pitch font (its name says the opposite).
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04

// ---- System colours -------------------------------------------------------------------------

#define COLOR_SCROLLBAR 0
// Indices for GetSysColor and GetSysColorBrush. A window class background brush is given as the
// index plus one, so (HBRUSH)(COLOR_WINDOW + 1) is 6 and never the null of COLOR_SCROLLBAR.
#define COLOR_BACKGROUND 1
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30

// ---- Images and icons -----------------------------------------------------------------------

#define IMAGE_BITMAP 0
// These are the type argument of LoadImageW, and the result is cast to the matching handle type.
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_LOADFROMFILE 0x00000010
// LR_DEFAULTSIZE with cx and cy 0 uses the system size. An image loaded with LR_SHARED must not be
// destroyed by the caller.
#define LR_DEFAULTSIZE 0x00000040
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000

// System icons are loaded with LoadIconW(NULL, ...). Their numbers lie below 65536, so
// IS_INTRESOURCE holds for them.
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_HAND MAKEINTRESOURCEW(32513)
#define IDI_ERROR IDI_HAND
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEW(32515)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ASTERISK MAKEINTRESOURCEW(32516)
#define IDI_INFORMATION IDI_ASTERISK
#define IDI_WINLOGO MAKEINTRESOURCEW(32517)

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
// DI_NORMAL is DI_MASK | DI_IMAGE (1 | 2).
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008

// ---- Functions ------------------------------------------------------------------------------

// Device contexts and objects
HDC WINAPI CreateCompatibleDC(HDC hdc);
// A memory DC from CreateCompatibleDC starts with a 1x1 monochrome bitmap, so a bitmap must be
// selected into it before drawing, and it is freed with DeleteDC.
BOOL WINAPI DeleteDC(HDC hdc);
// Keep the returned object and select it back before deleting the DC or the new object; an object
// still selected must not be deleted.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
BOOL WINAPI DeleteObject(HGDIOBJ ho);
// c is the size of the buffer at pv; the answer is the bytes written, or 0 on failure.
int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv);
HGDIOBJ WINAPI GetStockObject(int i);
HWND WINAPI WindowFromDC(HDC hDC);

// Pens and brushes
HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
DWORD WINAPI GetSysColor(int nIndex);
HBRUSH WINAPI GetSysColorBrush(int nIndex);

// Colours and modes
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC hdc);
int WINAPI SetBkMode(HDC hdc, int mode);
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC hdc);
UINT WINAPI SetTextAlign(HDC hdc, UINT align);

// Shapes
BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
// FillRect leaves out the right and bottom edges. FrameRect draws a one-unit border with the
// brush.
int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
// It draws by XOR, so a second call on the same rectangle erases the first.
BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc);

// Bitmaps
HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
// When source and destination sizes differ the image is scaled, and a sign difference between the
// widths or heights mirrors it.
BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
    int ySrc, int wSrc, int hSrc, DWORD rop);
HANDLE WINAPI LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad);

// Icons
HICON WINAPI LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName);
// Zero for cxWidth and cyWidth together with DI_DEFAULTSIZE uses the system icon size.
// istepIfAniCur is 0 for an icon. A null hbrFlickerFreeDraw draws straight onto hdc.
BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth,
    UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw, UINT diFlags);

// Fonts and text
HFONT WINAPI CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
    DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision,
    DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName);
HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lplf);
BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm);
// c counts WCHARs, not bytes, and the text needs no NUL.
BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, SIZE* psizl);
// x and y are read according to the current SetTextAlign setting.
BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c);
BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString,
    UINT c, const INT* lpDx);
// A cchText of -1 means the text ends at its NUL. The answer is the text height. With DT_CALCRECT,
// lprc is resized to fit and nothing is drawn.
int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format);
