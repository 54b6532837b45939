// The Win32 declarations: every header of the set compiles on its own and together, records keep
// their documented field widths and order on a 64-bit build, and the values the program passes or
// compares are the documented ones. Built against the system's headers too, it holds our values
// to theirs.
// The companions after <windows.h>, as the system's own headers require.
#include <windows.h>

#include <commctrl.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windowsx.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

// Records that hold no pointer have their documented byte counts.
static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8);
// Seven 4-byte fields, cbSize through nTrackPos, give 28.
static_assert(sizeof(SCROLLINFO) == 28);
// Four UINT fields.
static_assert(sizeof(JOYINFO) == 16);
static_assert(sizeof(JOYCAPSW) == 728);
static_assert(offsetof(JOYCAPSW, wXmin) == 68 && offsetof(JOYCAPSW, szRegKey) == 144 &&
              offsetof(JOYCAPSW, szOEMVxD) == 208);
// SYSTEMTIME is eight WORDs and FILETIME two DWORDs.
static_assert(sizeof(SYSTEMTIME) == 16 && sizeof(FILETIME) == 8);
// Two DWORDs: dwSize and dwICC.
static_assert(sizeof(INITCOMMONCONTROLSEX) == 8);

// Records with pointers and handles follow the 64-bit layout (8-byte handles, natural alignment).
static_assert(sizeof(TRACKMOUSEEVENT) == 24 && offsetof(TRACKMOUSEEVENT, hwndTrack) == 8);
// hwnd takes 8 bytes and message 4, so 4 bytes of padding put wParam at 16; lParam follows at 24,
// time at 32 and the 8-byte pt at 36, and the record ends at 48, a multiple of 8.
static_assert(sizeof(MSG) == 48 && offsetof(MSG, wParam) == 16 && offsetof(MSG, time) == 32 &&
              offsetof(MSG, pt) == 36);
// hdc fills 8 bytes, fErase sits at 8 and the 16-byte rcPaint at 12; fRestore, fIncUpdate and the
// 32 reserved bytes bring it to 68, padded to 72.
static_assert(sizeof(PAINTSTRUCT) == 72 && offsetof(PAINTSTRUCT, fErase) == 8 &&
              offsetof(PAINTSTRUCT, rcPaint) == 12);
// style at 0 is padded to 8 for lpfnWndProc, the two int extras sit at 16 and 20, then hInstance,
// hIcon and hCursor take 24 to 48, and after hbrBackground the two name pointers end the record at
// 72.
static_assert(sizeof(WNDCLASSW) == 72 && offsetof(WNDCLASSW, hbrBackground) == 48);
// Five UINT fields take 20 bytes and are padded to 24 for hwndItem; hDC at 32 puts rcItem at 40,
// and itemData ends the record at 64.
static_assert(sizeof(DRAWITEMSTRUCT) == 64 && offsetof(DRAWITEMSTRUCT, hwndItem) == 24 &&
              offsetof(DRAWITEMSTRUCT, rcItem) == 40);
// hwndFrom and the pointer-sized idFrom take 16 bytes before code; padding rounds the 20 bytes up
// to 24.
static_assert(sizeof(NMHDR) == 24 && offsetof(NMHDR, code) == 16);
// After cbSize, uFlags, hwnd and uId, rect starts at 24; hinst and lpszText follow, lParam sits at
// 56, and lpReserved ends the record at 72.
static_assert(sizeof(TOOLINFOW) == 72 && offsetof(TOOLINFOW, rect) == 24 && offsetof(TOOLINFOW, lParam) == 56);
// The 24-byte NMHDR, then iPos at 24 and iDelta at 28.
static_assert(sizeof(NMUPDOWN) == 32 && offsetof(NMUPDOWN, iDelta) == 28);
// The header's iItem and iButton take 24 to 32, where the item pointer begins.
static_assert(offsetof(NMHEADERW, pitem) == 32);

// Procedure slots and messages carry pointer-sized values.
static_assert(sizeof(WNDPROC) == sizeof(LONG_PTR));
// Each is 8 bytes, as the layouts above assume for a 64-bit build.
static_assert(sizeof(WPARAM) == 8 && sizeof(LPARAM) == 8 && sizeof(LRESULT) == 8);

namespace {

// One row of the table: the macro's text as the name, the compiled value and the documented one,
// both widened to 64 bits so every kind of constant compares in one loop.
struct NamedValue {
    const char* name;
    uint64_t got;
    uint64_t expected;
};

// V widens an integral constant; P takes handle and resource constants that are pointers and goes
// through uintptr_t first, so HWND_TOPMOST has to read back as all ones, UINTPTR_MAX.
#define V(name, expected) NamedValue{#name, static_cast<uint64_t>(name), static_cast<uint64_t>(expected)}
#define P(name, expected) \
    NamedValue{#name, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(name)), static_cast<uint64_t>(expected)}

// Notification codes and negative indices compare as 32-bit patterns, as the program stores them.
#define N(name, expected) \
    NamedValue{#name, static_cast<uint64_t>(static_cast<uint32_t>(name)), static_cast<uint64_t>(static_cast<uint32_t>(expected))}

// Equal values in different rows are expected: WS_TABSTOP with WS_MAXIMIZEBOX, WS_GROUP with
// WS_MINIMIZEBOX, IDI_APPLICATION with IDC_ARROW; through N, GWL_STYLE at -16 becomes 0xFFFFFFF0
// on both sides.
const NamedValue documentedValues[] = {
    // windows and classes
    V(CS_VREDRAW, 0x1), V(CS_HREDRAW, 0x2), V(CS_DBLCLKS, 0x8),
    V(WS_POPUP, 0x80000000u), V(WS_CHILD, 0x40000000), V(WS_VISIBLE, 0x10000000), V(WS_DISABLED, 0x08000000),
    V(WS_CAPTION, 0x00C00000), V(WS_BORDER, 0x00800000), V(WS_VSCROLL, 0x00200000), V(WS_HSCROLL, 0x00100000),
    V(WS_SYSMENU, 0x00080000), V(WS_THICKFRAME, 0x00040000), V(WS_MINIMIZEBOX, 0x00020000),
    V(WS_MAXIMIZEBOX, 0x00010000), V(WS_TABSTOP, 0x00010000), V(WS_GROUP, 0x00020000),
    V(WS_EX_DLGMODALFRAME, 0x1), V(WS_EX_TOPMOST, 0x8), V(WS_EX_TOOLWINDOW, 0x80), V(WS_EX_CLIENTEDGE, 0x200),
    V(SW_SHOW, 5), V(SW_SHOWNA, 8), V(SW_HIDE, 0),
    V(SWP_NOSIZE, 0x1), V(SWP_NOMOVE, 0x2), V(SWP_NOZORDER, 0x4), V(SWP_NOACTIVATE, 0x10), V(SWP_FRAMECHANGED, 0x20),
    P(HWND_TOPMOST, UINTPTR_MAX), N(GWLP_WNDPROC, -4), N(GWL_STYLE, -16), N(GWL_EXSTYLE, -20), N(GWL_ID, -12),
    V(SM_CXSCREEN, 0), V(SM_CYSCREEN, 1), V(ICON_SMALL, 0),
    P(IDI_APPLICATION, 32512), P(IDC_ARROW, 32512), P(IDC_WAIT, 32514), P(IDC_HAND, 32649),
    // messages
    V(WM_CREATE, 0x1), V(WM_DESTROY, 0x2), V(WM_MOVE, 0x3), V(WM_SIZE, 0x5), V(WM_ACTIVATE, 0x6),
    V(WM_SETFOCUS, 0x7), V(WM_KILLFOCUS, 0x8), V(WM_SETTEXT, 0xC), V(WM_GETTEXT, 0xD), V(WM_GETTEXTLENGTH, 0xE),
    V(WM_PAINT, 0xF), V(WM_CLOSE, 0x10), V(WM_QUIT, 0x12), V(WM_ERASEBKGND, 0x14), V(WM_SHOWWINDOW, 0x18),
    V(WM_SETCURSOR, 0x20), V(WM_DRAWITEM, 0x2B), V(WM_SETFONT, 0x30), V(WM_GETFONT, 0x31), V(WM_NOTIFY, 0x4E),
    V(WM_SETICON, 0x80), V(WM_KEYDOWN, 0x100), V(WM_KEYUP, 0x101), V(WM_CHAR, 0x102), V(WM_SYSKEYDOWN, 0x104),
    V(WM_SYSCHAR, 0x106), V(WM_COMMAND, 0x111), V(WM_SYSCOMMAND, 0x112), V(WM_TIMER, 0x113),
    V(WM_HSCROLL, 0x114), V(WM_VSCROLL, 0x115), V(WM_CTLCOLOREDIT, 0x133), V(WM_CTLCOLORBTN, 0x135),
    V(WM_CTLCOLORSTATIC, 0x138), V(WM_MOUSEMOVE, 0x200), V(WM_LBUTTONDOWN, 0x201), V(WM_LBUTTONUP, 0x202),
    V(WM_LBUTTONDBLCLK, 0x203), V(WM_RBUTTONDOWN, 0x204), V(WM_RBUTTONUP, 0x205), V(WM_RBUTTONDBLCLK, 0x206),
    V(WM_MOUSEWHEEL, 0x20A), V(WM_MOUSEHOVER, 0x2A1), V(WM_MOUSELEAVE, 0x2A3), V(WM_HOTKEY, 0x312),
    V(WM_USER, 0x400),
    V(SC_CLOSE, 0xF060), V(SC_KEYMENU, 0xF100), V(SC_SCREENSAVE, 0xF140), V(SC_MONITORPOWER, 0xF170),
    V(HTCLIENT, 1), V(WHEEL_DELTA, 120),
    // painting
    V(RDW_INVALIDATE, 0x1), V(RDW_FRAME, 0x400),
    // keyboard, mouse, focus
    V(VK_BACK, 0x08), V(VK_TAB, 0x09), V(VK_RETURN, 0x0D), V(VK_SHIFT, 0x10), V(VK_CONTROL, 0x11), V(VK_MENU, 0x12),
    V(VK_ESCAPE, 0x1B), V(VK_SPACE, 0x20), V(VK_LEFT, 0x25), V(VK_UP, 0x26), V(VK_RIGHT, 0x27), V(VK_DOWN, 0x28),
    V(VK_F4, 0x73), V(VK_F10, 0x79), V(VK_LCONTROL, 0xA2), V(VK_RCONTROL, 0xA3),
    V(TME_HOVER, 0x1), V(TME_LEAVE, 0x2), V(HOVER_DEFAULT, 0xFFFFFFFFu),
    // controls
    V(BS_PUSHBUTTON, 0), V(BS_OWNERDRAW, 0xB), V(BN_CLICKED, 0), V(BN_DBLCLK, 5),
    V(ODT_BUTTON, 4), V(ODA_DRAWENTIRE, 1), V(ODA_SELECT, 2), V(ODA_FOCUS, 4),
    V(ODS_SELECTED, 1), V(ODS_DISABLED, 4), V(ODS_FOCUS, 0x10),
    V(SS_LEFT, 0), V(SS_CENTER, 1), V(SS_RIGHT, 2), V(SS_BITMAP, 0xE), V(SS_NOTIFY, 0x100), V(STN_CLICKED, 0),
    V(STM_SETIMAGE, 0x172),
    V(ES_LEFT, 0), V(ES_CENTER, 1), V(ES_RIGHT, 2), V(ES_MULTILINE, 4), V(ES_UPPERCASE, 8), V(ES_LOWERCASE, 0x10),
    V(ES_AUTOVSCROLL, 0x40), V(ES_AUTOHSCROLL, 0x80), V(ES_READONLY, 0x800), V(ES_WANTRETURN, 0x1000),
    V(ES_NUMBER, 0x2000), V(EM_LIMITTEXT, 0xC5), V(EM_SETREADONLY, 0xCF), V(EM_SETPASSWORDCHAR, 0xCC),
    V(ICC_WIN95_CLASSES, 0xFF), V(TTS_ALWAYSTIP, 1), V(TTS_NOPREFIX, 2), V(TTF_SUBCLASS, 0x10),
    V(TTM_ADDTOOLW, 0x432), V(TTM_NEWTOOLRECTW, 0x434), V(TTM_UPDATETIPTEXTW, 0x439),
    N(TTN_GETDISPINFOW, -530), N(HDN_ITEMCHANGEDW, -321), N(HDN_ITEMCLICKW, -322), N(NM_RCLICK, -5),
    N(DTN_DATETIMECHANGE, -759), V(DTM_GETSYSTEMTIME, 0x1001), V(GDT_VALID, 0), V(GDT_NONE, 1),
    N(MCN_SELECT, -746), V(MCM_GETCURSEL, 0x1001), N(UDN_DELTAPOS, -722), N(TCN_SELCHANGE, -551),
    V(TCM_GETCURSEL, 0x130B), V(TBM_GETPOS, 0x400), V(CB_SHOWDROPDOWN, 0x14F),
    V(CBN_SELCHANGE, 1), V(CBN_DROPDOWN, 7), V(CBN_CLOSEUP, 8), V(LBN_SELCHANGE, 1),
    V(BST_UNCHECKED, 0), V(BST_CHECKED, 1),
    // scroll bars
    V(SIF_RANGE, 1), V(SIF_PAGE, 2), V(SIF_POS, 4), V(SIF_TRACKPOS, 0x10), V(SB_HORZ, 0), V(SB_VERT, 1),
    V(SB_LINEUP, 0), V(SB_LINEDOWN, 1), V(SB_PAGEUP, 2), V(SB_PAGEDOWN, 3), V(SB_THUMBPOSITION, 4),
    V(SB_THUMBTRACK, 5), V(SB_TOP, 6), V(SB_BOTTOM, 7), V(SB_ENDSCROLL, 8),
    // menus
    V(MF_STRING, 0), V(MF_BYCOMMAND, 0), V(MF_ENABLED, 0), V(MF_GRAYED, 1), V(MF_DISABLED, 2), V(MF_UNCHECKED, 0),
    V(MF_CHECKED, 8), V(MF_POPUP, 0x10), V(MF_HILITE, 0x80),
    // question box
    V(MB_YESNO, 4), V(MB_ICONQUESTION, 0x20), V(MB_TASKMODAL, 0x2000), V(IDYES, 6), V(IDNO, 7),
    // multimedia
    V(SND_ASYNC, 0x1), V(SND_NODEFAULT, 0x2), V(SND_RESOURCE, 0x40004),
    V(SND_ASYNC | SND_NODEFAULT | SND_RESOURCE, 0x40007),
    V(JOYERR_NOERROR, 0), V(JOYERR_UNPLUGGED, 167),
    // clipboard and hot keys
    V(CF_UNICODETEXT, 13), V(WM_PASTE, 0x302), V(EM_GETSEL, 0xB0), V(EM_REPLACESEL, 0xC2), V(EM_GETLIMITTEXT, 0xD5),
    V(MOD_ALT, 1), V(MOD_CONTROL, 2), V(MOD_SHIFT, 4), V(MOD_WIN, 8), V(MOD_NOREPEAT, 0x4000),
    // kernel
    V(ERROR_SUCCESS, 0), V(ERROR_ACCESS_DENIED, 5), V(ERROR_NOT_SUPPORTED, 50), V(ERROR_INVALID_WINDOW_HANDLE, 1400),
    V(ERROR_HOTKEY_ALREADY_REGISTERED, 1409), V(ERROR_CLIPBOARD_NOT_OPEN, 1418), V(ERROR_HOTKEY_NOT_REGISTERED, 1419),
    V(ERROR_NOT_ENOUGH_MEMORY, 8),
};

TEST(Win32Declarations, DocumentedValues)
{
    // EXPECT_EQ records each mismatch and carries on, so one run reports every wrong value by its
    // name.
    for (const NamedValue& v : documentedValues)
        EXPECT_EQ(v.got, v.expected) << v.name;
}

TEST(Win32Declarations, StylesCombineAsTheFormsWriteThem)
{
    // The main form's style before and after the maximize box is cleared.
    const DWORD base = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX;
    // 0x10000000 visible, 0x00C00000 caption, 0x00080000 system menu and 0x00010000 maximize box
    // add up to 0x10C90000.
    EXPECT_EQ(base, 0x10C90000u);
    // 0x10CA0000 carries the minimize box bit 0x00020000 instead of 0x00010000, so clearing the
    // maximize box leaves it as it is.
    EXPECT_EQ(DWORD(0x10CA0000) & ~DWORD(WS_MAXIMIZEBOX), 0x10CA0000u);
    // A style read back as a LONG keeps the popup bit.
    const LONG style = LONG(WS_POPUP | WS_VISIBLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_EQ(DWORD(style) & WS_POPUP, 0x80000000u);
}

TEST(Win32Declarations, WideStringsAreSixteenBit)
{
    // The first element's size is checked at compile time, and its value against a char16_t
    // literal at run time.
    static_assert(sizeof(TOOLTIPS_CLASSW[0]) == 2);
    EXPECT_EQ(TOOLTIPS_CLASSW[0], u't');
}

} // namespace
