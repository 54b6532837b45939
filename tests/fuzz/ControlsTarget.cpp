// The system controls and menus under random messages and input on the headless backend. The input
// is a program of steps; a step that starts a modal loop (a menu, a held scroll-bar part, the question
// box) goes on feeding the loop the next steps from the loop's idle moments, the parent's timer and
// the scroll messages it sends, and once the steps run out a quit message ends every loop.
#include "FuzzTargets.h"

#include "platform/backends/headless/HeadlessControl.h"
#include "platform/codec/Utf8.h"

#include <commctrl.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace fuzz {

namespace {

constexpr const char* kName = "controls";
namespace hl = platform::headless;

// Timer id set on the parent in Build; ParentProc feeds a step only for this id, and other timers
// go to DefWindowProcW.
constexpr UINT_PTR kFeedTimer = 77;
// A fed step may open another modal loop that feeds again; past four nested Feed calls the step is
// left unread, so the recursion stays bounded.
constexpr int kMaxFeedDepth = 4;

// Indexes into Session::children, with ChildCount sizing the array; the first two are the edits
// that PickEdit and EditWatch use, and Push through OwnerDrawn are the three buttons.
enum Child { EditLine, EditLines, Push, Check, OwnerDrawn, Label, ChildCount };

// What CheckInvariants keeps about one edit between checks, to tell a text the program or an undo
// made from one that input stretched past the limit.
struct EditWatch {
    int length = 0;        // after the last step
    // Set when a step set or replaced the text by message; CheckInvariants accepts any length once
    // and then clears it.
    bool setByProgram = false;
    std::set<std::u16string> held; // every text seen after a step: what an undo may bring back
};

// One input's run; the modal loops call Feed with no arguments, so it is reached through the
// global current.
struct Session {
    Bytes* in = nullptr;
    HWND parent = nullptr;
    std::array<HWND, ChildCount> children{};
    HWND tip = nullptr;
    HMENU bar = nullptr;
    HMENU file = nullptr;
    HMENU options = nullptr;
    bool barAttached = false;
    // Nesting of Feed calls right now, compared with kMaxFeedDepth.
    int feedDepth = 0;
    // Question boxes open at once; StepOf opens another only while fewer than two are open.
    int boxDepth = 0;
    std::array<EditWatch, 2> edits{};
    bool undoAsked = false; // EM_UNDO sent or Z pressed (with Ctrl held, an edit undoes) since the last check
    // Makes Finish post its quit message once per session, however many loops reach the end of the
    // input.
    bool quitPosted = false;
};

// Set in Controls before the idle hook is installed and cleared after it is removed, so Feed does
// nothing outside a run.
Session* current = nullptr;

void Step(Session& s);
void StepOf(Session& s, unsigned kind);
void CheckInvariants(Session& s);

// Ends whatever still runs once the steps are used up: a quit message ends every modal loop.
void Finish(Session& s)
{
    if (!s.quitPosted) {
        s.quitPosted = true;
        PostQuitMessage(0);
    }
}

// Runs the next step from inside a modal loop, or ends the loop when there is none.
void Feed()
{
    Session* s = current;
    if (!s)
        return;
    if (s->in->Done()) {
        Finish(*s);
        return;
    }
    // Too deep: the step stays unread for a shallower Feed or for the loop in Controls.
    if (s->feedDepth >= kMaxFeedDepth)
        return;
    ++s->feedDepth;
    Step(*s);
    // Checked after each fed step as well, since a modal loop can run many steps before the main
    // loop checks again.
    CheckInvariants(*s);
    --s->feedDepth;
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_TIMER:
        // Only the feed timer feeds; any other id falls through to the default procedure.
        if (wParam == kFeedTimer) {
            Feed();
            return 0;
        }
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Feed(); // a held part repeats without going idle
        return 0;
    case WM_DRAWITEM: {
        // The owner-drawn button asks its parent to paint; filling its rectangle with the face
        // colour and returning TRUE is all the drawing it gets.
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        FillRect(item->hDC, &item->rcItem, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        return TRUE;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Steps can destroy the parent or any child, so each handle goes through here first; a dead or
// never-made window gives null and the step is skipped.
HWND Alive(HWND hwnd)
{
    return hwnd && IsWindow(hwnd) ? hwnd : nullptr;
}

HWND PickChild(Session& s)
{
    // Below(ChildCount) reaches each of the six children.
    return Alive(s.children[s.in->Below(ChildCount)]);
}

HWND PickEdit(Session& s)
{
    // Indexes 0 and 1 are EditLine and EditLines.
    return Alive(s.children[s.in->Below(2)]);
}

// Any window of the program a pointer could reach: the parent, a control, a drop-down or the
// question box (the active window), or whichever has the capture.
HWND PickTarget(Session& s)
{
    // Values 0 to 2 pick the parent, the active window or the capture; 3 and 4 both reach the
    // default branch, which is therefore twice as likely as each of the others.
    switch (s.in->Below(5)) {
    case 0: return Alive(s.parent);
    case 1: return GetActiveWindow();
    case 2: return GetCapture();
    default: {
        // Visible top-level windows besides the parent, walked in z order from the first.
        std::vector<HWND> popups;
        if (Alive(s.parent))
            for (HWND w = GetWindow(s.parent, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT))
                if (w != s.parent && IsWindowVisible(w))
                    popups.push_back(w);
        // When there are any, half the time one of them; otherwise a child.
        if (!popups.empty() && s.in->Below(2))
            return popups[s.in->Below(unsigned(popups.size()))];
        return PickChild(s);
    }
    }
}

// The modifiers can be held across steps, since KeyDown and KeyUp come as separate steps, so later
// keys meet Ctrl, Shift or Alt; a press of Z also marks a possible undo.
constexpr UINT kKeys[] = {VK_LEFT,    VK_RIGHT, VK_UP,     VK_DOWN,  VK_HOME,   VK_END,    VK_DELETE,
                          VK_BACK,    VK_TAB,   VK_RETURN, VK_ESCAPE, VK_SPACE, VK_LCONTROL, VK_LSHIFT,
                          VK_LMENU,   VK_F10,   'A',       'C',      'X',       'V',       'Z',
                          'S',        'N',      'F',       'O',      VK_PRIOR,  VK_NEXT,   VK_F4};

UINT PickKey(Session& s)
{
    // std::size gives 28, well inside what Below takes.
    return kKeys[s.in->Below(std::size(kKeys))];
}

// Typed characters: letters and digits, accented letters, controls the edit must refuse or handle,
// and one unit outside the narrow range.
constexpr char16_t kCharacters[] = {u'a', u'Z', u'7', u' ', u'\xE8', u'\xEC', u'\t', u'\r', u'\n', u'\b',
                                    u'\x01', u'\x03', u'\x16', u'\x18', u'\x1A', u'\x1B', u'\x7F', u'\x20AC',
                                    u'&', u'-'};

// A text of 0 to max units, each drawn from kCharacters.
std::u16string PickText(Session& s, size_t max)
{
    std::u16string text;
    // Below(max + 1) makes max itself reachable: max 4 gives 0 to 4 units.
    const size_t n = s.in->Below(unsigned(max + 1));
    for (size_t i = 0; i < n; ++i)
        text += kCharacters[s.in->Below(std::size(kCharacters))];
    return text;
}

int Coordinate(Session& s)
{
    // A byte maps to -60..450 in steps of 2: 0 gives -60, 30 gives 0, 255 gives 450, so points
    // also fall before the target's origin and past its far side.
    return int(s.in->U8()) * 2 - 60;
}

// VARNOCLE_FUZZ_TRACE=1 prints each step and the edits after it, to read a finding.
bool Tracing()
{
    // Read once per process, on the first call.
    static const bool tracing = std::getenv("VARNOCLE_FUZZ_TRACE") != nullptr;
    return tracing;
}

void EditMessage(Session& s, HWND edit)
{
    // Only the two edits reach here through PickEdit, so anything but the single-line one is index
    // 1.
    const int index = edit == s.children[EditLine] ? 0 : 1;
    // 0 to 12 each have a message; 13 falls to the default.
    const unsigned message = s.in->Below(14);
    if (Tracing())
        std::fprintf(stderr, "  edit %d gets message %u\n", index, message);
    switch (message) {
    // Bytes map to -2..253, so negative bounds as well as positions past the text reach EM_SETSEL.
    case 0: SendMessageW(edit, EM_SETSEL, WPARAM(int(s.in->U8()) - 2), LPARAM(int(s.in->U8()) - 2)); break;
    case 1: {
        const std::u16string text = PickText(s, 12);
        SendMessageW(edit, EM_REPLACESEL, s.in->Below(2), reinterpret_cast<LPARAM>(text.c_str()));
        s.edits[index].setByProgram = true; // the limit holds for what the user enters
        break;
    }
    // A limit of 0 to 39, zero included.
    case 2: SendMessageW(edit, EM_SETLIMITTEXT, s.in->Below(40), 0); break;
    case 3: {
        const std::u16string text = PickText(s, 30);
        SetWindowTextW(edit, text.c_str());
        s.edits[index].setByProgram = true;
        break;
    }
    case 4:
        SendMessageW(edit, EM_UNDO, 0, 0);
        // Lets CheckInvariants accept a text the edit showed after an earlier step.
        s.undoAsked = true;
        break;
    case 5: SendMessageW(edit, WM_CUT, 0, 0); break;
    case 6: SendMessageW(edit, WM_COPY, 0, 0); break;
    case 7: SendMessageW(edit, WM_PASTE, 0, 0); break;
    case 8: SendMessageW(edit, WM_CLEAR, 0, 0); break;
    case 9: SendMessageW(edit, EM_SETREADONLY, s.in->Below(2), 0); break;
    case 10: SendMessageW(edit, EM_SCROLLCARET, 0, 0); break;
    // The low word 0 to 8 runs through the standard scroll codes from SB_LINEUP to SB_ENDSCROLL.
    case 11: SendMessageW(edit, WM_VSCROLL, MAKEWPARAM(s.in->Below(9), 0), 0); break;
    case 12: SendMessageW(edit, EM_SETPASSWORDCHAR, s.in->Below(2) ? u'*' : 0, 0); break;
    // Value 13 empties the undo buffer.
    default: SendMessageW(edit, EM_EMPTYUNDOBUFFER, 0, 0); break;
    }
}

void ButtonMessage(Session& s, HWND button)
{
    // Values 0 to 3 send a button message; 4 and 5 both set the text.
    switch (s.in->Below(6)) {
    case 0: SendMessageW(button, BM_SETCHECK, s.in->Below(3), 0); break;
    case 1: SendMessageW(button, BM_CLICK, 0, 0); break;
    case 2: SendMessageW(button, BM_SETSTATE, s.in->Below(2), 0); break;
    case 3: {
        constexpr DWORD kStyles[] = {BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTO3STATE,
                                     BS_AUTORADIOBUTTON, BS_OWNERDRAW, BS_GROUPBOX};
        // The second argument, 0 or 1, chooses whether the button redraws.
        SendMessageW(button, BM_SETSTYLE, kStyles[s.in->Below(std::size(kStyles))], s.in->Below(2));
        break;
    }
    default: {
        const std::u16string text = PickText(s, 10);
        SetWindowTextW(button, text.c_str());
        break;
    }
    }
}

void ScrollStep(Session& s)
{
    // Three times in four the parent; otherwise one of the edits, or null if it is gone.
    HWND target = s.in->Below(4) ? Alive(s.parent) : PickEdit(s);
    if (!target)
        return;
    const int bar = s.in->Below(2) ? SB_VERT : SB_HORZ;
    switch (s.in->Below(5)) {
    case 0: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | (s.in->Below(2) ? SIF_DISABLENOSCROLL : 0);
        // The ranges overlap on purpose: nMin runs -20..235 and nMax -20..745, so nMax can sit
        // below nMin, and nPos (-30..735) can lie outside both; CheckInvariants then expects a
        // clamped position.
        info.nMin = int(s.in->U8()) - 20;
        info.nMax = int(s.in->U8()) * 3 - 20;
        info.nPage = s.in->U8();
        info.nPos = int(s.in->U8()) * 3 - 30;
        SetScrollInfo(target, bar, &info, s.in->Below(2));
        break;
    }
    // A position of -30..735, often outside the range.
    case 1: SetScrollPos(target, bar, int(s.in->U8()) * 3 - 30, s.in->Below(2)); break;
    case 2: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        // Only the range changes, so the position and page already set must be brought into the
        // new range.
        info.fMask = SIF_RANGE;
        info.nMin = int(s.in->U8()) - 20;
        info.nMax = int(s.in->U8()) * 3 - 20;
        SetScrollInfo(target, bar, &info, s.in->Below(2));
        break;
    }
    case 3: {
        // The bar comes and goes with its style bit; the frame is measured again.
        const DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
        // XOR flips the bit, so the same step alternately adds and removes the bar.
        SetWindowLongW(target, GWL_STYLE, GetWindowLongW(target, GWL_STYLE) ^ LONG(bit));
        SetWindowPos(target, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        break;
    }
    // A shift of -128..127 on each axis.
    default: ScrollWindow(target, int(s.in->U8()) - 128, int(s.in->U8()) - 128, nullptr, nullptr); break;
    }
}

void StyleStep(Session& s)
{
    // Read before the switch, so its byte is used even by the last case, which ignores the child;
    // this keeps the byte order the same for every case.
    HWND child = PickChild(s);
    switch (s.in->Below(5)) {
    case 0:
    case 1:
        // Cases 0 and 1 both toggle a flag, giving it two fifths of the steps.
        if (child) {
            constexpr DWORD kFlags[] = {ES_UPPERCASE, ES_LOWERCASE, ES_NUMBER, ES_READONLY, ES_PASSWORD,
                                        ES_AUTOHSCROLL, WS_DISABLED, WS_VISIBLE, WS_TABSTOP, BS_MULTILINE};
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            SetWindowLongW(child, GWL_STYLE, style ^ LONG(kFlags[s.in->Below(std::size(kFlags))]));
        }
        break;
    case 2:
        if (child)
            EnableWindow(child, s.in->Below(2));
        break;
    case 3:
        if (child)
            ShowWindow(child, s.in->Below(2) ? SW_SHOW : SW_HIDE);
        break;
    default:
        if (Alive(s.parent))
            EnableWindow(s.parent, s.in->Below(2)); // disabling the window closes an open menu
        break;
    }
}

void MenuStep(Session& s)
{
    switch (s.in->Below(5)) {
    // 201 or 202, the two items of the options menu, named by command id.
    case 0: CheckMenuItem(s.options, 201 + s.in->Below(2), MF_BYCOMMAND | (s.in->Below(2) ? MF_CHECKED : MF_UNCHECKED)); break;
    case 1: EnableMenuItem(s.options, 201 + s.in->Below(2), MF_BYCOMMAND | (s.in->Below(2) ? MF_GRAYED : MF_ENABLED)); break;
    case 2:
        if (Alive(s.parent)) {
            // Tracked so TearDown knows whether the bar goes with the window or must be destroyed
            // on its own.
            s.barAttached = !s.barAttached;
            SetMenu(s.parent, s.barAttached ? s.bar : nullptr);
        }
        break;
    default:
        // On the bar: the first entries sit within the first hundred pixels.
        if (Alive(s.parent))
            hl::Click(s.parent, int(s.in->Below(120)), -GetSystemMetrics(SM_CYMENU) / 2);
        break;
    }
}

void TooltipStep(Session& s)
{
    // The tooltip is owned by the parent and may have gone with it.
    if (!Alive(s.tip))
        return;
    switch (s.in->Below(4)) {
    case 0: SendMessageW(s.tip, TTM_ACTIVATE, s.in->Below(2), 0); break;
    case 1:
    case 2: {
        HWND tool = PickChild(s);
        if (!tool)
            break;
        // Kept alive until SendMessageW returns, since lpszText points into it.
        std::u16string text = PickText(s, 20);
        TOOLINFOW info{};
        info.cbSize = sizeof info;
        info.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
        info.hwnd = tool;
        info.uId = reinterpret_cast<UINT_PTR>(tool);
        GetClientRect(tool, &info.rect);
        info.lpszText = text.data();
        // Half the steps add a tool; the rest update or delete its text, a quarter each.
        const UINT message = s.in->Below(2) ? TTM_ADDTOOLW : s.in->Below(2) ? TTM_UPDATETIPTEXTW : TTM_DELTOOLW;
        SendMessageW(s.tip, message, 0, reinterpret_cast<LPARAM>(&info));
        break;
    }
    // The first value, 0 to 3, picks the delay kind; the time is 0 to 1020.
    default: SendMessageW(s.tip, TTM_SETDELAYTIME, s.in->Below(4), s.in->U8() * 4); break;
    }
}

void TraceEdits(Session& s)
{
    for (int i = 0; i < 2; ++i)
        if (HWND edit = Alive(s.children[size_t(i)])) {
            // The trace shows at most 255 units of a longer text.
            WCHAR text[256] = {};
            GetWindowTextW(edit, text, 256);
            std::fprintf(stderr, "  edit %d: length %d limit %ld style %08lx \"%s\"\n", i, GetWindowTextLengthW(edit),
                         long(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0)),
                         static_cast<unsigned long>(GetWindowLongW(edit, GWL_STYLE)),
                         platform::Utf8FromUtf16(text).c_str());
        }
}

void Step(Session& s)
{
    // Kinds 0 to 22 have cases of their own; 23 falls to the default.
    const unsigned kind = s.in->Below(24);
    if (Tracing())
        std::fprintf(stderr, "step %u (feeding %d, boxes %d)\n", kind, s.feedDepth, s.boxDepth);
    StepOf(s, kind);
    if (Tracing())
        TraceEdits(s);
}

void StepOf(Session& s, unsigned kind)
{
    switch (kind) {
    case 0:
    case 1: {
        const UINT vk = PickKey(s);
        // Only a press of Z counts, not a release; the flag stays set until the next
        // CheckInvariants.
        s.undoAsked = s.undoAsked || vk == 'Z';
        if (kind == 0)
            hl::Key(vk);
        else
            hl::KeyDown(vk, s.in->Below(4) == 0);
        break;
    }
    case 2: hl::KeyUp(PickKey(s)); break;
    case 3: hl::Type(PickText(s, 4)); break;
    case 4:
        if (HWND t = PickTarget(s))
            hl::MouseDown(t, Coordinate(s), Coordinate(s), s.in->Below(4) ? VK_LBUTTON : VK_RBUTTON);
        break;
    case 5:
        if (HWND t = PickTarget(s))
            hl::MouseUp(t, Coordinate(s), Coordinate(s), s.in->Below(4) ? VK_LBUTTON : VK_RBUTTON);
        break;
    case 6:
        if (HWND t = PickTarget(s))
            hl::MouseMove(t, Coordinate(s), Coordinate(s));
        break;
    case 7:
        if (HWND t = PickTarget(s))
            hl::Click(t, Coordinate(s), Coordinate(s));
        break;
    case 8:
        if (HWND t = PickTarget(s))
            hl::Wheel(t, Coordinate(s), Coordinate(s), (int(s.in->Below(5)) - 2) * 120);
        break;
    case 9:
        if (HWND t = PickChild(s))
            SetFocus(t);
        break;
    case 10:
        switch (s.in->Below(3)) {
        case 0:
            if (Alive(s.parent))
                hl::FocusWindow(s.parent);
            break;
        case 1: hl::FocusOtherProgram(); break;
        default:
            if (HWND t = PickTarget(s))
                hl::MouseLeave(t);
            break;
        }
        break;
    case 11:
    case 12:
        if (HWND edit = PickEdit(s))
            EditMessage(s, edit);
        break;
    case 13:
        // Push + 0..2 picks the push, check or owner-drawn button.
        if (HWND button = Alive(s.children[Push + s.in->Below(3)]))
            ButtonMessage(s, button);
        break;
    case 14:
        if (HWND label = Alive(s.children[Label])) {
            const std::u16string text = PickText(s, 16);
            SetWindowTextW(label, text.c_str());
        }
        break;
    case 15: ScrollStep(s); break;
    case 16: StyleStep(s); break;
    case 17:
        // One in eight destroys the parent, and with it every child; otherwise a single child
        // goes.
        if (s.in->Below(8) == 0) {
            if (Alive(s.parent))
                DestroyWindow(s.parent);
        } else if (HWND child = PickChild(s)) {
            DestroyWindow(child);
        }
        break;
    case 18: MenuStep(s); break;
    case 19:
        // A box's modal loop feeds steps that can land here again; this caps the nesting at two.
        if (s.boxDepth < 2) {
            ++s.boxDepth;
            const UINT type = s.in->Below(2) ? MB_YESNO | MB_ICONQUESTION : MB_OK | MB_ICONINFORMATION;
            // Half the boxes have the parent as owner and half none; half are task-modal.
            const int answer = MessageBoxW(s.in->Below(2) ? Alive(s.parent) : nullptr, u"Vuoi realmente uscire?",
                                           u"Uscita", type | (s.in->Below(2) ? MB_TASKMODAL : 0));
            // Only 0 or an answer of the two button sets asked for is accepted.
            FUZZ_CHECK(answer == 0 || answer == IDOK || answer == IDYES || answer == IDNO, kName,
                       "the question box answers " + std::to_string(answer));
            --s.boxDepth;
        }
        break;
    case 20: TooltipStep(s); break;
    // A byte times 10 gives 0 to 2550.
    case 21: hl::Advance(s.in->U8() * 10); break;
    case 22:
        if (Alive(s.parent))
            hl::RequestClose(s.parent);
        break;
    // Kind 23: minimise or restore the parent, one each in two.
    default:
        if (Alive(s.parent))
            ShowWindow(s.parent, s.in->Below(2) ? SW_MINIMIZE : SW_RESTORE);
        break;
    }
}

void CheckInvariants(Session& s)
{
    // Only the two edits: index 0 is EditLine, 1 is EditLines.
    for (int i = 0; i < 2; ++i) {
        HWND edit = Alive(s.children[i]);
        if (!edit)
            continue;
        DWORD start = 0, end = 0;
        // EM_GETSEL writes the start and end through the two pointers.
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const int length = GetWindowTextLengthW(edit);
        FUZZ_CHECK(start <= end && end <= DWORD(length), kName,
                   "the selection " + std::to_string(start) + ".." + std::to_string(end) + " lies in a text of " +
                       std::to_string(length));
        // Only the program may set a text past the limit (or lower the limit under it); typing, pasting
        // and replacing never make such a text longer. An undo puts back the text before the last
        // change, whatever the limit is now: one the edit held before.
        const auto limit = LRESULT(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
        EditWatch& watch = s.edits[size_t(i)];
        // One extra unit for the terminating NUL; the resize trims to what was copied, or to empty
        // if the call returns less than zero.
        std::u16string text(size_t(length) + 1, u'\0');
        text.resize(size_t(std::max(0, GetWindowTextW(edit, text.data(), length + 1))));
        // A text passes if within the limit, no longer than after the last check, set by the
        // program this step, or brought back by an undo. With limit 10 and a program-set 12-unit
        // text, a later check still at 12 passes through the second case.
        FUZZ_CHECK(length <= limit || length <= watch.length || watch.setByProgram ||
                       (s.undoAsked && watch.held.count(text) != 0),
                   kName, "a text of " + std::to_string(length) + " past the limit " + std::to_string(limit));
        // The baselines for the next check: the length now, no program set pending, and this text
        // added to the ones an undo may restore.
        watch.length = length;
        watch.setByProgram = false;
        watch.held.insert(std::move(text));
        FUZZ_CHECK(SendMessageW(edit, EM_GETLINECOUNT, 0, 0) >= 1, kName, "an edit has a line");
    }
    // Cleared once for both edits, after both were checked.
    s.undoAsked = false;
    if (HWND parent = Alive(s.parent)) {
        for (int bar : {SB_HORZ, SB_VERT}) {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_ALL;
            // A bar with no scroll info is skipped.
            if (!GetScrollInfo(parent, bar, &info))
                continue;
            // Highest position the page allows, never below nMin: nMin 0, nMax 100, nPage 10 give
            // 91; a page of 0 or 1 gives 100.
            const int top = std::max(info.nMin, info.nMax - std::max(int(info.nPage) - 1, 0));
            FUZZ_CHECK(info.nPos >= info.nMin && info.nPos <= top, kName,
                       "scroll position " + std::to_string(info.nPos) + " in " + std::to_string(info.nMin) + ".." +
                           std::to_string(top));
            FUZZ_CHECK(info.nTrackPos >= info.nMin && info.nTrackPos <= top, kName, "track position in range");
        }
    }
    // Check and OwnerDrawn, the children between them in the enumeration.
    for (int i = Check; i <= OwnerDrawn; ++i)
        if (HWND button = Alive(s.children[size_t(i)]))
            FUZZ_CHECK(SendMessageW(button, BM_GETCHECK, 0, 0) <= BST_INDETERMINATE, kName, "a check state");
}

HWND MakeChild(HWND parent, const WCHAR* cls, const WCHAR* text, DWORD style, int x, int y, int w, int h, int id)
{
    // WS_CHILD and WS_VISIBLE are added to every style; a child's id travels in the menu argument.
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

void Build(Session& s)
{
    // Registered once per process; later inputs reuse the class.
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &ParentProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = u"FuzzParent";
        return RegisterClassW(&wc) != 0;
    }();
    FUZZ_CHECK(registered, kName, "the parent class registers");

    // Two separate bytes, so the parent may start with neither bar, either, or both.
    const DWORD bars = (s.in->Below(2) ? WS_HSCROLL : 0) | (s.in->Below(2) ? WS_VSCROLL : 0);
    s.parent = CreateWindowExW(0, u"FuzzParent", u"Fuzz", WS_OVERLAPPEDWINDOW | WS_VISIBLE | bars, 50, 50, 400, 300,
                               nullptr, nullptr, nullptr, nullptr);
    FUZZ_CHECK(s.parent != nullptr, kName, "the parent window is made");
    s.file = CreateMenu();
    AppendMenuW(s.file, MF_STRING, 101, u"&Nuova");
    AppendMenuW(s.file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(s.file, MF_STRING, 102, u"&Esci");
    s.options = CreateMenu();
    AppendMenuW(s.options, MF_STRING, 201, u"&Abilita Joystick");
    AppendMenuW(s.options, MF_STRING | MF_CHECKED, 202, u"&Vite infinite");
    s.bar = CreateMenu();
    // A popup entry takes the submenu's handle in place of an id.
    AppendMenuW(s.bar, MF_POPUP, reinterpret_cast<UINT_PTR>(s.file), u"&File");
    AppendMenuW(s.bar, MF_POPUP, reinterpret_cast<UINT_PTR>(s.options), u"&Opzioni");
    AppendMenuW(s.bar, MF_STRING, 301, u"&?");
    // True only if SetMenu succeeded, so TearDown destroys the bar itself when it never attached.
    s.barAttached = SetMenu(s.parent, s.bar) != FALSE;

    // Half uppercase, a quarter number-only, a quarter plain.
    const DWORD editStyle = s.in->Below(2) ? ES_UPPERCASE : s.in->Below(2) ? ES_NUMBER : 0;
    s.children[EditLine] = MakeChild(s.parent, u"Edit", u"MARIO", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | editStyle,
                                     10, 10, 120, 24, 1);
    s.children[EditLines] = MakeChild(s.parent, u"Edit", u"uno\r\ndue tre", WS_BORDER | WS_TABSTOP | WS_VSCROLL |
                                          ES_MULTILINE | (s.in->Below(2) ? ES_AUTOHSCROLL : ES_AUTOVSCROLL),
                                      10, 40, 120, 60, 2);
    s.children[Push] = MakeChild(s.parent, u"Button", u"&GIOCA", BS_PUSHBUTTON | WS_TABSTOP, 150, 10, 80, 30, 3);
    s.children[Check] = MakeChild(s.parent, u"Button", u"&Sì", BS_AUTOCHECKBOX | WS_TABSTOP, 150, 50, 80, 24, 4);
    s.children[OwnerDrawn] = MakeChild(s.parent, u"Button", u"Info", BS_OWNERDRAW | WS_TABSTOP, 150, 80, 80, 30, 5);
    s.children[Label] = MakeChild(s.parent, u"Static", u"Punteggio", SS_NOTIFY, 250, 10, 100, 20, 6);
    // The starting text fits within this limit.
    SendMessageW(s.children[EditLine], EM_SETLIMITTEXT, 10, 0); // as the name form's box
    for (int i = 0; i < 2; ++i)
        s.edits[size_t(i)].length = GetWindowTextLengthW(s.children[size_t(i)]);

    // The parent owns the tooltip, so destroying the parent takes it along, which TearDown checks.
    s.tip = CreateWindowExW(WS_EX_TOPMOST, u"tooltips_class32", nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0,
                            0, 0, 0, s.parent, nullptr, nullptr, nullptr);
    // A writable array, since lpszText is a non-const pointer.
    WCHAR tipText[] = u"Informazioni sul gioco";
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    info.hwnd = s.children[OwnerDrawn];
    info.uId = reinterpret_cast<UINT_PTR>(s.children[OwnerDrawn]);
    info.lpszText = tipText;
    SendMessageW(s.tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));

    // Every 50 ms the timer feeds a step, so a modal loop that never goes idle still gets input.
    SetTimer(s.parent, kFeedTimer, 50, nullptr);
    hl::FocusWindow(s.parent);
    // Messages from the building are handled before the first step.
    hl::ProcessPending();
}

// Leaves nothing behind for the next input: no held key or button, no window, no message.
void TearDown(Session& s)
{
    // Releases every key a step could press, so none stays held into the next input.
    for (UINT vk : kKeys)
        hl::KeyUp(vk);
    // A bar on the window goes with it; one taken off is the program's to destroy.
    const bool barDetached = !s.barAttached;
    if (HWND parent = Alive(s.parent)) {
        // Both buttons released, left then right, before the window goes.
        hl::MouseUp(parent, 0, 0);
        hl::MouseUp(parent, 0, 0, VK_RBUTTON);
        DestroyWindow(parent);
    }
    if (barDetached)
        DestroyMenu(s.bar);
    hl::ProcessPending();
    MSG msg;
    // Drops whatever is still queued, the quit message included.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    FUZZ_CHECK(!IsWindow(s.tip), kName, "the tooltip went with its owner");
}

} // namespace

int Controls(const uint8_t* data, size_t size)
{
    hl::Use();
    Bytes in(data, size);
    Session s;
    s.in = &in;
    // Set before the idle hook, so Feed finds the session as soon as a loop goes idle.
    current = &s;
    hl::SetIdleHook(&Feed);
    Build(s);
    // The main loop, used when no modal loop is consuming the steps.
    while (!in.Done()) {
        Step(s);
        hl::ProcessPending();
        CheckInvariants(s);
    }
    // Harmless if a fed loop already posted the quit; otherwise it is posted here and TearDown
    // drains it.
    Finish(s);
    hl::ProcessPending();
    TearDown(s);
    // The hook is removed before current is cleared, so Feed never runs against a finished
    // session.
    hl::SetIdleHook(nullptr);
    current = nullptr;
    return 0;
}

} // namespace fuzz
