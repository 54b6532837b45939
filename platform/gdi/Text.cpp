// Font objects and text output: TextOutW, ExtTextOutW and DrawTextW share one run renderer.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontCatalog.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace platform::gdi;

namespace {

std::u32string Decode(LPCWSTR text, size_t count)
{
    std::u32string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const char32_t c = text[i];
        // A high surrogate followed by a low one becomes a single code point: U+D83D U+DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            out += char32_t(0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            // A surrogate without its partner becomes U+FFFD, so the output is never longer than
            // count.
            out += U'\xFFFD';
        } else {
            out += c;
        }
    }
    return out;
}

size_t Length(LPCWSTR text)
{
    size_t n = 0;
    // Counts up to the terminating zero, which the caller must supply.
    while (text[n])
        ++n;
    return n;
}

FontInstance* FontOf(DeviceContext& dc)
{
    Font* f = dc.CurrentFont();
    // With no font selected, the stock SYSTEM_FONT stands in; the result is null only when neither
    // font resolves.
    if (!f)
        f = FindObjectOf<Font>(StockObject(SYSTEM_FONT), ObjectKind::Font);
    return f ? f->instance.get() : nullptr;
}

// Indices in marked point into chars after prefix processing, not into the original line.
struct Run {
    std::u32string chars;
    std::vector<size_t> marked; // characters underlined as mnemonics
};

int RunWidth(FontInstance& font, const std::u32string& s, const INT* dx = nullptr, int tabWidth = 0)
{
    int w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Explicit spacing replaces both advances and tab stops and must hold one entry per
        // character; otherwise a tab jumps to the next multiple of tabWidth, so with a tabWidth of
        // 32 a width of 10 becomes 32 and a width of 32 becomes 64.
        if (dx)
            w += dx[i];
        else if (tabWidth > 0 && s[i] == U'\t')
            w = (w / tabWidth + 1) * tabWidth;
        else
            w += font.Advance(s[i]);
    }
    return w;
}

// Draws one line of text with its top-left cell corner at logical (x, y), clipped to `clip`
// (logical) when given. Returns the changed rectangle in canvas coordinates.
RECT DrawRun(DeviceContext& dc, Canvas& canvas, FontInstance& font, int x, int y, const Run& run,
    const INT* dx, const RECT* clip, int tabWidth)
{
    // Narrowing a copy leaves the caller's clip unchanged for the next line.
    Canvas view = canvas;
    if (clip)
        view.clip = Intersect(view.clip, ToCanvas(canvas, *clip));
    const int width = RunWidth(font, run.chars, dx, tabWidth);
    RECT changed{0, 0, 0, 0};
    // The cell spans the whole run and the font height, and it is the area the opaque background
    // fills.
    const RECT cell = ToCanvas(canvas, RECT{x, y, x + width, y + font.height});
    if (dc.bkMode == OPAQUE) {
        Brush back;
        back.color = dc.bkColor;
        changed = RasterOp(view, cell, nullptr, dc.ColorsFor(view, &back), PATCOPY);
    }
    const uint32_t ink = PixelFor(view, dc.textColor);
    const int baseline = cell.top + font.ascent;
    const Font* object = dc.CurrentFont();
    // Underline and strikeout come from the selected font's LOGFONT, so the SYSTEM_FONT fallback
    // draws neither.
    const bool underline = object && object->logFont.lfUnderline;
    const bool strike = object && object->logFont.lfStrikeOut;
    RECT inked{0, 0, 0, 0};
    // bar draws lineThickness rows at full opacity and records their extent, so the changed
    // rectangle includes the lines.
    auto bar = [&](int left, int right, int top) {
        for (int yy = top; yy < top + font.lineThickness; ++yy)
            for (int xx = left; xx < right; ++xx)
                CoverPixel(view, xx, yy, ink, 255);
        inked = Union(inked, RECT{left, top, right, top + font.lineThickness});
    };
    int pen = cell.left;
    for (size_t i = 0; i < run.chars.size(); ++i) {
        const char32_t c = run.chars[i];
        int advance = 0;
        if (tabWidth > 0 && c == U'\t' && !dx) {
            // Tab stops are measured from the start of the run: 10 pixels in, with a tabWidth of
            // 32, the advance is 22 to reach 32.
            advance = ((pen - cell.left) / tabWidth + 1) * tabWidth - (pen - cell.left);
        } else {
            const Glyph& g = font.GlyphFor(c);
            advance = dx ? dx[i] : g.advance;
            // g.top is the glyph's height above the baseline, so its rows start that far up.
            const int gx = pen + g.left, gy = baseline - g.top;
            for (int r = 0; r < g.rows; ++r)
                for (int col = 0; col < g.width; ++col)
                    CoverPixel(view, gx + col, gy + r, ink, g.coverage[size_t(r) * size_t(g.width) + size_t(col)]);
            if (g.width > 0 && g.rows > 0)
                inked = Union(inked, RECT{gx, gy, gx + g.width, gy + g.rows});
        }
        // A mnemonic underline spans the character's own advance, at the same offset as a
        // whole-run underline.
        if (std::find(run.marked.begin(), run.marked.end(), i) != run.marked.end())
            bar(pen, pen + advance, baseline + font.underlineOffset);
        pen += advance;
    }
    if (underline)
        bar(cell.left, pen, baseline + font.underlineOffset);
    if (strike)
        bar(cell.left, pen, baseline - font.strikeOffset);
    // CoverPixel wrote only inside the clip and the canvas, so the recorded ink area is cut to
    // match; the background from RasterOp was already clipped.
    inked = Intersect(Intersect(inked, view.clip), RECT{0, 0, view.width, view.height});
    return Union(changed, inked);
}

// "&x" marks x as the mnemonic, "&&" is one ampersand, a lone "&" at the end vanishes.
Run WithPrefixes(const std::u32string& line, bool process, bool showMarks)
{
    Run run;
    if (!process) {
        run.chars = line;
        return run;
    }
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != U'&') {
            run.chars += line[i];
            continue;
        }
        // A lone '&' at the end is dropped.
        if (i + 1 >= line.size())
            break;
        ++i;
        // "&File" yields "File" with index 0 marked, "A&&B" yields "A&B" with no mark, and with
        // showMarks false the ampersands are still removed.
        if (line[i] != U'&' && showMarks)
            run.marked.push_back(run.chars.size());
        run.chars += line[i];
    }
    return run;
}

std::vector<std::u32string> SplitLines(const std::u32string& text, bool singleLine)
{
    // Starts with one empty line, so empty text still yields one line.
    std::vector<std::u32string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            if (singleLine)
                continue;
            // "a\r\nb" and "a\nb" each give two lines, while "a\r\rb" gives three; in single-line
            // mode the breaks are dropped and the pieces are joined.
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
            lines.emplace_back();
            continue;
        }
        lines.back() += c;
    }
    return lines;
}

// Breaks `run` at spaces so that each piece fits `width`; a word wider than that stays whole.
std::vector<Run> Wrapped(FontInstance& font, const Run& run, int width, int tabWidth)
{
    std::vector<Run> out;
    size_t start = 0;
    const size_t n = run.chars.size();
    // The out.empty() test makes an empty run produce one empty piece, so a blank line still takes
    // a line's height.
    while (start < n || out.empty()) {
        size_t end = start, lastBreak = std::string::npos;
        int w = 0;
        while (end < n) {
            const char32_t c = run.chars[end];
            // Here a tab counts as a full tabWidth rather than a jump to the next stop.
            const int adv = (tabWidth > 0 && c == U'\t') ? tabWidth : font.Advance(c);
            if (c == U' ')
                lastBreak = end;
            // The first character always fits and a space never forces a break; with advances of
            // 10 and a width of 35, "ab cd" reaches 30 after the space, "c" would make 40, so the
            // line ends at the space and "cd" starts the next one.
            if (w + adv > width && end > start && c != U' ') {
                if (lastBreak != std::string::npos)
                    end = lastBreak;
                else
                    while (end < n && run.chars[end] != U' ')
                        ++end; // an unbreakable word keeps its line
                break;
            }
            w += adv;
            ++end;
        }
        Run piece;
        piece.chars = run.chars.substr(start, end - start);
        while (!piece.chars.empty() && piece.chars.back() == U' ')
            piece.chars.pop_back();
        // Marks are re-based to the piece, and marks falling on trimmed or skipped spaces are
        // dropped.
        for (size_t m : run.marked)
            if (m >= start && m < start + piece.chars.size())
                piece.marked.push_back(m - start);
        out.push_back(std::move(piece));
        start = end;
        // Spaces after a break are skipped so the next piece does not begin with them.
        while (start < n && run.chars[start] == U' ')
            ++start;
        if (start >= n)
            break;
    }
    return out;
}

} // namespace

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lplf)
{
    if (!lplf)
        return nullptr;
    auto font = std::make_unique<Font>();
    font->logFont = *lplf;
    // The face name is forced to end inside its array even if the caller filled all of it.
    font->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    font->instance = ResolveFont(font->logFont);
    // A font the catalog cannot resolve creates no object, and the call returns null.
    if (!font->instance)
        return nullptr;
    return static_cast<HFONT>(AddObject(std::move(font)));
}

HFONT WINAPI CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
    DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
    DWORD iPitchAndFamily, LPCWSTR pszFaceName)
{
    LOGFONTW lf{};
    lf.lfHeight = cHeight;
    lf.lfWidth = cWidth;
    lf.lfEscapement = cEscapement;
    lf.lfOrientation = cOrientation;
    lf.lfWeight = cWeight;
    lf.lfItalic = BYTE(bItalic);
    lf.lfUnderline = BYTE(bUnderline);
    lf.lfStrikeOut = BYTE(bStrikeOut);
    lf.lfCharSet = BYTE(iCharSet);
    lf.lfOutPrecision = BYTE(iOutPrecision);
    lf.lfClipPrecision = BYTE(iClipPrecision);
    lf.lfQuality = BYTE(iQuality);
    lf.lfPitchAndFamily = BYTE(iPitchAndFamily);
    // At most LF_FACESIZE - 1 characters are copied; the zeroed LOGFONT supplies the terminator,
    // and a null face name leaves the name empty.
    for (size_t i = 0; pszFaceName && pszFaceName[i] && i < LF_FACESIZE - 1; ++i)
        lf.lfFaceName[i] = pszFaceName[i];
    return CreateFontIndirectW(&lf);
}

BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm)
{
    auto* dc = FindDC(hdc);
    if (!dc || !lptm)
        return FALSE;
    FontInstance* font = FontOf(*dc);
    if (!font)
        return FALSE;
    // Metrics come from the resolved instance, which may be the fallback, and style flags from the
    // selected font's LOGFONT, which is all zero when no font is selected.
    const Font* object = dc->CurrentFont();
    const LOGFONTW lf = object ? object->logFont : LOGFONTW{};
    TEXTMETRICW tm{};
    tm.tmHeight = font->height;
    tm.tmAscent = font->ascent;
    tm.tmDescent = font->descent;
    tm.tmInternalLeading = font->internalLeading;
    tm.tmExternalLeading = font->externalLeading;
    tm.tmAveCharWidth = font->aveCharWidth;
    tm.tmMaxCharWidth = font->maxCharWidth;
    tm.tmWeight = font->weight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font->italic ? 255 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 255 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 255 : 0;
    // The documented inversion: the "fixed pitch" bit marks a variable-pitch font.
    tm.tmPitchAndFamily = BYTE((font->fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE
        | (lf.lfPitchAndFamily & 0xF0));
    // DEFAULT_CHARSET is reported as ANSI_CHARSET; an all-zero LOGFONT also yields ANSI_CHARSET,
    // whose value is 0.
    tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
    *lptm = tm;
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, SIZE* psizl)
{
    auto* dc = FindDC(hdc);
    // A zero count accepts a null string and measures a width of 0.
    if (!dc || !psizl || c < 0 || (c > 0 && !lpString))
        return FALSE;
    FontInstance* font = FontOf(*dc);
    if (!font)
        return FALSE;
    // Tabs are measured as ordinary glyph advances, and cy is the font height whatever the text.
    psizl->cx = c ? RunWidth(*font, Decode(lpString, size_t(c))) : 0;
    psizl->cy = font->height;
    return TRUE;
}

BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c,
    const INT* lpDx)
{
    auto* dc = FindDC(hdc);
    if (!dc || (c > 0 && !lpString))
        return FALSE;
    Canvas canvas;
    if (!dc->GetCanvas(canvas))
        return FALSE;
    RECT changed{0, 0, 0, 0};
    // The opaque fill uses the background colour and happens even when there is no text or no
    // font.
    if ((options & ETO_OPAQUE) && lprect) {
        Brush back;
        back.color = dc->bkColor;
        changed = RasterOp(canvas, ToCanvas(canvas, *lprect), nullptr, dc->ColorsFor(canvas, &back), PATCOPY);
    }
    FontInstance* font = FontOf(*dc);
    if (c > 0 && font) {
        Run run;
        run.chars = Decode(lpString, c);
        // A surrogate pair is one character but two spacing entries.
        std::vector<INT> spacing;
        // With lpDx {5, 7, 3} for 'A' followed by a surrogate pair, spacing becomes {5, 10}, one
        // entry per decoded character.
        if (lpDx) {
            for (UINT i = 0; i < c; ++i)
                if (!(lpString[i] >= 0xDC00 && lpString[i] < 0xE000 && i > 0 && lpString[i - 1] >= 0xD800
                        && lpString[i - 1] < 0xDC00))
                    spacing.push_back(lpDx[i]);
                else
                    spacing.back() += lpDx[i];
        }
        // The alignment shifts below use this width, which includes explicit spacing when it is
        // given.
        const int width = RunWidth(*font, run.chars, lpDx ? spacing.data() : nullptr);
        const UINT align = dc->textAlign;
        // TA_CENTER includes the TA_RIGHT bit, so the whole value is tested first; a width of 40
        // centred moves x left by 20.
        if ((align & TA_CENTER) == TA_CENTER)
            x -= width / 2;
        else if (align & TA_RIGHT)
            x -= width;
        // TA_BASELINE likewise includes TA_BOTTOM; moving y up by the ascent puts the baseline at
        // the requested y.
        if ((align & TA_BASELINE) == TA_BASELINE)
            y -= font->ascent;
        else if (align & TA_BOTTOM)
            y -= font->height;
        // Clipping needs both ETO_CLIPPED and a rectangle, and tabs are never expanded here.
        const RECT* clip = (options & ETO_CLIPPED) && lprect ? lprect : nullptr;
        changed = Union(changed, DrawRun(*dc, canvas, *font, x, y, run, lpDx ? spacing.data() : nullptr, clip, 0));
    }
    dc->Changed(changed);
    return TRUE;
}

BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c)
{
    // A negative count is refused before the conversion to UINT could turn it into a huge one.
    if (c < 0)
        return FALSE;
    return ExtTextOutW(hdc, x, y, 0, nullptr, lpString, UINT(c), nullptr);
}

int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    auto* dc = FindDC(hdc);
    if (!dc || !lprc || (!lpchText && cchText != 0))
        return 0;
    FontInstance* font = FontOf(*dc);
    if (!font)
        return 0;
    // A negative count means the string is zero-terminated.
    const size_t count = cchText < 0 ? Length(lpchText) : size_t(cchText);
    const std::u32string text = count ? Decode(lpchText, count) : std::u32string();
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    // Tab stops are eight average character widths apart; a value of 0 turns tab expansion off.
    const int tabWidth = (format & DT_EXPANDTABS) ? 8 * font->aveCharWidth : 0;
    const RECT box = *lprc;

    std::vector<Run> lines;
    for (const std::u32string& line : SplitLines(text, singleLine)) {
        // DT_HIDEPREFIX still removes the ampersands and only suppresses the marks.
        Run run = WithPrefixes(line, !(format & DT_NOPREFIX), !(format & DT_HIDEPREFIX));
        if ((format & DT_WORDBREAK) && !singleLine) {
            // Wrapping uses the box width, and DT_SINGLELINE overrides DT_WORDBREAK.
            for (Run& piece : Wrapped(*font, run, box.right - box.left, tabWidth))
                lines.push_back(std::move(piece));
        } else {
            lines.push_back(std::move(run));
        }
    }
    const int lineHeight = font->height;
    const int total = lineHeight * int(lines.size());
    std::vector<int> widths;
    int widest = 0;
    for (const Run& run : lines) {
        widths.push_back(RunWidth(*font, run.chars, nullptr, tabWidth));
        widest = std::max(widest, widths.back());
    }

    if (format & DT_CALCRECT) {
        // Only right and bottom change, to fit the widest line and all the lines, and nothing is
        // drawn.
        lprc->right = box.left + widest;
        lprc->bottom = box.top + total;
        return total;
    }

    int top = box.top;
    // Vertical alignment applies only to a single line: a box from 0 to 30 with a line height of
    // 16 puts the top at 7.
    if (singleLine && (format & DT_VCENTER))
        top = box.top + (box.bottom - box.top - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        top = box.bottom - lineHeight;

    Canvas canvas;
    // Without a canvas nothing is drawn, but the height is still returned.
    if (dc->GetCanvas(canvas)) {
        const RECT* clip = (format & DT_NOCLIP) ? nullptr : &box;
        RECT changed{0, 0, 0, 0};
        for (size_t i = 0; i < lines.size(); ++i) {
            int x = box.left;
            if (format & DT_CENTER)
                x = box.left + (box.right - box.left - widths[i]) / 2;
            else if (format & DT_RIGHT)
                x = box.right - widths[i];
            changed = Union(changed, DrawRun(*dc, canvas, *font, x, top + int(i) * lineHeight, lines[i], nullptr, clip, tabWidth));
        }
        dc->Changed(changed);
    }
    // With vertical alignment, the result is where the text ends below the box top: a top of 7
    // plus 16 gives 23.
    if (singleLine && (format & (DT_VCENTER | DT_BOTTOM)))
        return top + total - box.top;
    return total;
}
