// Font requests resolved to faces (FaceLookup.h) and glyphs rendered through FreeType.
#include "platform/gdi/FontCatalog.h"

#include "platform/codec/Utf8.h"
#include "platform/gdi/GdiObjects.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace platform::gdi {

namespace {

// The cell height used when lfHeight is 0, and by the System stock font.
constexpr int kDefaultCellHeight = 16;

FT_Library Library()
{
    // FreeType is initialised once, on first use. A failure is kept as null, so every later Build
    // returns null.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            lib = nullptr;
        return lib;
    }();
    return library;
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// LOGFONT face names are UTF-16 in a fixed field; the face lookup wants UTF-8.
std::string FaceName(const WCHAR* name)
{
    size_t length = 0;
    // The face name field is LF_FACESIZE wide and may lack a terminator, so the scan stops at the
    // first null or at the field's end.
    while (length < LF_FACESIZE && name[length])
        ++length;
    return platform::Utf8FromUtf16(std::u16string_view(name, length));
}

struct Substitute {
    // Lower case, because FaceRequestFor compares it with the lowered requested name.
    const char* windowsName;
    const char* family;
    bool bold; // the face is a bold one whatever the weight asked
};

// The system's face names mapped to installed faces of the same kind: metric-compatible where one
// exists (Liberation), else the nearest design.
constexpr Substitute kSubstitutes[] = {
    {"arial", "Liberation Sans", false},
    {"helvetica", "Liberation Sans", false},
    {"ms sans serif", "Liberation Sans", false},
    {"microsoft sans serif", "Liberation Sans", false},
    {"tahoma", "DejaVu Sans", false},
    {"verdana", "DejaVu Sans", false},
    {"segoe ui", "DejaVu Sans", false},
    {"ms shell dlg", "DejaVu Sans", false},
    {"ms shell dlg 2", "DejaVu Sans", false},
    {"system", "DejaVu Sans", true},
    {"lucida console", "DejaVu Sans Mono", false},
    {"consolas", "DejaVu Sans Mono", false},
    {"courier new", "Liberation Mono", false},
    {"courier", "Liberation Mono", false},
    {"fixedsys", "DejaVu Sans Mono", true},
    {"terminal", "DejaVu Sans Mono", false},
    {"times new roman", "Liberation Serif", false},
};

// Rounds to the nearest unit, halves away from zero: 12.5 gives 13.
long Scaled(long units, double scale) { return std::lround(double(units) * scale); }

std::shared_ptr<FontInstance> Build(const LOGFONTW& lf)
{
    FT_Library library = Library();
    if (!library)
        return nullptr;
    const FaceRequest request = FaceRequestFor(lf);
    const int weight = request.weight;
    FaceMatch match;
    if (!FindFace(request, match))
        return nullptr;
    FT_Face face = nullptr;
    // Embedded bytes come from a static map that lives until exit. FreeType's memory face reads
    // them in place, so they must outlive the face.
    const FT_Error opened = match.bytes
        ? FT_New_Memory_Face(library, match.bytes->data(), FT_Long(match.bytes->size()), match.index, &face)
        : FT_New_Face(library, match.file.c_str(), match.index, &face);
    if (opened != 0 || !face)
        return nullptr;
    auto font = std::make_shared<FontInstance>();
    font->face = face;
    font->family = match.family;
    font->file = match.file;
    // Once font owns the face, returning null here drops the font, and its destructor closes the
    // face.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return nullptr;

    const double upem = face->units_per_EM;
    long winAscent = face->ascender, winDescent = -face->descender;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The OS/2 win ascent and descent are preferred when the table is usable. Otherwise the face's
    // own ascender and descender are used, negating the descender, which is negative below the
    // baseline.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
    }
    if (winAscent + winDescent <= 0)
        return nullptr;

    // Positive: the cell (ascent + descent) is the height asked; negative: the em is.
    double ppem = 0;
    long cell = 0;
    if (lf.lfHeight < 0) {
        ppem = -double(lf.lfHeight);
    } else {
        // Example: lfHeight 16 with upem 2048 and win metrics 1854+434=2288 gives ppem
        // 16×2048/2288 ≈ 14.32.
        cell = lf.lfHeight > 0 ? lf.lfHeight : kDefaultCellHeight;
        ppem = double(cell) * upem / double(winAscent + winDescent);
    }
    const double scale = ppem / upem;
    font->ascent = int(Scaled(winAscent, scale));
    // Continuing the example, ascent = lround(1854×14.32/2048) = 13. The descent is the remainder,
    // 3, so the height is exactly the 16 asked. A negative lfHeight scales each part separately
    // instead.
    font->descent = cell ? int(cell - font->ascent) : int(Scaled(winDescent, scale));
    font->height = font->ascent + font->descent;
    // The internal leading is the cell minus the em, never negative: 16 − lround(14.32) = 2.
    font->internalLeading = std::max(0, font->height - int(std::lround(ppem)));
    // The external leading is the face's line gap beyond its win metrics, scaled and clamped at
    // zero.
    font->externalLeading = int(std::max(0L, Scaled(face->height - (winAscent + winDescent), scale)));

    double charWidth = ppem;
    if (lf.lfWidth > 0 && os2 && os2->xAvgCharWidth > 0)
        charWidth = ppem * double(lf.lfWidth) / (double(os2->xAvgCharWidth) * scale);
    // Sizes are 26.6 fixed point at 72 dpi, so points equal pixels; ppem 12 becomes 768.
    if (FT_Set_Char_Size(face, FT_F26Dot6(std::lround(charWidth * 64)), FT_F26Dot6(std::lround(ppem * 64)), 72, 72) != 0)
        return nullptr;
    // The horizontal scale differs from the vertical one only when a width was asked.
    const double xScale = scale * charWidth / ppem;

    font->aveCharWidth = (os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0)
        ? int(Scaled(os2->xAvgCharWidth, xScale))
        : 0;
    font->maxCharWidth = int(Scaled(face->max_advance_width, xScale));
    // The underline position is negative below the baseline, hence the negation. Offset and
    // thickness are each at least one pixel.
    font->underlineOffset = std::max(1, int(Scaled(-face->underline_position, scale)));
    font->lineThickness = std::max(1, int(Scaled(face->underline_thickness, scale)));
    font->strikeOffset = (os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0)
        ? int(Scaled(os2->yStrikeoutPosition, scale))
        : font->ascent / 3;
    font->weight = weight;
    font->italic = lf.lfItalic != 0;
    font->fixedPitch = match.mono || FT_IS_FIXED_WIDTH(face);
    // Faces without the weight or slant asked get it drawn in. The face file itself says what it
    // is: fontconfig's answer may already name the synthetic style it would have us apply.
    const int faceWeight = (os2 && os2->version != 0xFFFF && os2->usWeightClass > 0)
        ? int(os2->usWeightClass)
        : ((face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL);
    // Synthetic bold applies only from semibold up on a lighter face. Asking 700 of a 400 face
    // emboldens; asking 700 of a 700 face does not.
    font->emboldenGlyphs = weight >= FW_SEMIBOLD && faceWeight < FW_SEMIBOLD;
    font->slantGlyphs = font->italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
    // Without an OS/2 average, the advance of 'x' stands in, at least 1.
    if (font->aveCharWidth <= 0)
        font->aveCharWidth = std::max(1, font->Advance(U'x'));
    return font;
}

} // namespace

FaceRequest FaceRequestFor(const LOGFONTW& lf)
{
    FaceRequest request;
    // The lowered name is used only for the table comparison; with no substitute, the family keeps
    // the name as written.
    const std::string asked = Lower(FaceName(lf.lfFaceName));
    request.family = FaceName(lf.lfFaceName);
    request.weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : int(lf.lfWeight);
    // The low two bits hold the pitch and the high nibble the family. Either a fixed pitch or
    // FF_MODERN counts as fixed.
    request.fixedPitch = (lf.lfPitchAndFamily & 0x3) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN;
    request.italic = lf.lfItalic != 0;
    for (const Substitute& s : kSubstitutes) {
        if (asked == s.windowsName) {
            request.family = s.family;
            // Only System and Fixedsys force bold, raising the weight to at least FW_BOLD.
            if (s.bold)
                request.weight = std::max(request.weight, int(FW_BOLD));
        }
    }
    // An empty face name falls to DejaVu Sans Mono for fixed pitch, else Liberation Sans.
    if (request.family.empty())
        request.family = request.fixedPitch ? "DejaVu Sans Mono" : "Liberation Sans";
    return request;
}

FontInstance::~FontInstance()
{
    if (face)
        FT_Done_Face(face);
}

const Glyph& FontInstance::GlyphFor(char32_t c)
{
    auto it = glyphs.find(c);
    if (it != glyphs.end())
        return it->second;
    // The entry is inserted before loading, so a character that fails to load stays cached as the
    // default glyph and is not retried.
    Glyph& g = glyphs[c];
    FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;
    if (emboldenGlyphs || slantGlyphs)
        flags |= FT_LOAD_NO_BITMAP;
    if (!face || FT_Load_Char(face, FT_ULong(c), flags) != 0)
        return g;
    FT_GlyphSlot slot = face->glyph;
    if (emboldenGlyphs)
        FT_GlyphSlot_Embolden(slot);
    if (slantGlyphs)
        FT_GlyphSlot_Oblique(slot);
    // The advance is 26.6 fixed point rounded to pixels: 736 + 32 = 768, shifted right by 6, gives
    // 12.
    g.advance = int((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return g;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO)
        return g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bm.width);
    g.rows = int(bm.rows);
    g.coverage.assign(size_t(g.width) * size_t(g.rows), 0);
    for (int y = 0; y < g.rows; ++y) {
        const unsigned char* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            // Mono bitmaps pack eight pixels per byte, most significant bit first. Gray levels are
            // stretched to 0..255 by num_grays − 1, with max(1) guarding a single-level bitmap.
            const unsigned v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (((row[x / 8] >> (7 - x % 8)) & 1) ? 255u : 0u)
                                                                    : unsigned(row[x]) * 255u / std::max(1u, unsigned(bm.num_grays - 1));
            g.coverage[size_t(y) * size_t(g.width) + size_t(x)] = uint8_t(std::min(v, 255u));
        }
    }
    return g;
}

std::shared_ptr<FontInstance> ResolveFont(const LOGFONTW& lf)
{
    static std::map<std::string, std::shared_ptr<FontInstance>> cache;
    std::string key = Lower(FaceName(lf.lfFaceName));
    // The key is the lowered face name plus height, width, weight, italic and pitch byte, e.g.
    // "arial|-12|0|400|0|0". Equal keys share one FontInstance.
    for (LONG v : {lf.lfHeight, lf.lfWidth, lf.lfWeight, LONG(lf.lfItalic != 0), LONG(lf.lfPitchAndFamily)})
        key += "|" + std::to_string(v);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    auto font = Build(lf);
    // A failed build is not cached, so the next request with the same key tries again.
    if (font)
        cache[key] = font;
    return font;
}

HGDIOBJ MakeStockFont(int index)
{
    LOGFONTW lf{};
    const char* face = "System";
    switch (index) {
    case DEFAULT_GUI_FONT:
        face = "MS Shell Dlg";
        lf.lfHeight = -11;
        break;
    case ANSI_VAR_FONT:
        face = "MS Sans Serif";
        lf.lfHeight = 13;
        break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        face = "Courier";
        lf.lfHeight = 13;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        break;
    default:
        // The default, the System font, is a 16-pixel bold cell.
        lf.lfHeight = kDefaultCellHeight;
        lf.lfWeight = FW_BOLD;
        break;
    }
    // The ASCII name is widened character by character. At least the last WCHAR stays zero from
    // the zero-initialised LOGFONT, so the name is always terminated.
    for (size_t i = 0; face[i] && i < LF_FACESIZE - 1; ++i)
        lf.lfFaceName[i] = WCHAR(face[i]);
    lf.lfCharSet = DEFAULT_CHARSET;
    auto font = std::make_unique<Font>();
    font->logFont = lf;
    // The Font object is registered even when no instance could be built; its instance is then
    // null.
    font->instance = ResolveFont(lf);
    return AddObject(std::move(font));
}

} // namespace platform::gdi
