// The faces our font catalogue resolves system face names to, and how our glyphs are drawn: the
// system has faces and a rasteriser of its own, so these hold for our layer alone.
#include "GdiTestSupport.h"

#include "GdiTestAccess.h"

#include <gtest/gtest.h>

using namespace gdi_test;

namespace {

TEST(FontFacesTest, SystemFaceNamesResolveToInstalledFacesAndMissingOnesFallBack)
{
    const struct {
        LPCWSTR face;
        const char* family;
        bool fixed;
    } cases[] = {
        {WIDE("Arial"), "Liberation Sans", false},
        {WIDE("Tahoma"), "DejaVu Sans", false},
        {WIDE("Lucida Console"), "DejaVu Sans Mono", true},
        {WIDE("System"), "DejaVu Sans", false},
        {WIDE("No Such Face Anywhere"), nullptr, false},
    };
    for (const auto& c : cases) {
        HFONT font = MakeFont(14, c.face);
        ASSERT_NE(font, nullptr);
        const std::string family = platform::gdi_test::ResolvedFamily(font);
        if (c.family)
            EXPECT_EQ(family, c.family);
        else
            EXPECT_FALSE(family.empty());
        TextSurface t(10, 10, font, OPAQUE);
        const TEXTMETRICW tm = t.Metrics();
        EXPECT_EQ(tm.tmHeight, 14) << family;
        // The documented inversion: the bit is set for variable pitch.
        EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, c.fixed) << family;
    }
}

TEST(FontFacesTest, GlyphEdgesAreAntiAliased)
{
    TextSurface t(60, 30, MakeFont(16, WIDE("Arial")), OPAQUE);
    t.Draw(WIDE("I I"), RECT{0, 0, 60, 30}, DT_LEFT);
    int between = 0;
    for (COLORREF p : t.surface.All())
        between += p != kCell && p != kInk && p != kPaper;
    EXPECT_GT(between, 0);
}

} // namespace
