// Buttons, labels and images: the styles the layer receives, the button's picture placement and the
// image's resource loading.
#include "ToolkitTestSupport.h"

#include "toolkit/Button.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/drawing/Drawing.h"

#include "resources/Resources.h"
#include "varnocle/ModuleResources.h"

namespace {

using namespace VornUtility;
using toolkit_test::CountingForm;
using toolkit_test::MemoryCanvas;
using toolkit_test::ToolkitTest;

// Adds nothing to ToolkitTest, and Images builds on it.
class Controls : public ToolkitTest {};

// Reads the style word stored for the element's handle so that it can be compared with the
// expected constants.
DWORD StyleOf(GUIElement& element) { return DWORD(GetWindowLongW(element.handle, GWL_STYLE)); }
DWORD ExStyleOf(GUIElement& element) { return DWORD(GetWindowLongW(element.handle, GWL_EXSTYLE)); }

TEST_F(Controls, ButtonStyles)
{
    CountingForm form;
    form.Create();
    Button plain(&form, "a"), drawn(&form, "b"), disabled(&form, "c");
    drawn.ownerDraw = true;
    disabled.ownerDraw = true;
    disabled.SetEnabled(false);
    plain.Create();
    drawn.Create();
    disabled.Create();
    ASSERT_NE(plain.handle, nullptr);
    // These three words differ only in the low bits 0xB that ownerDraw adds and in 0x08000000,
    // which is added when the button is disabled.
    EXPECT_EQ(StyleOf(plain), 0x50010000u);
    EXPECT_EQ(StyleOf(drawn), 0x5001000Bu);
    EXPECT_EQ(StyleOf(disabled), 0x5801000Bu);
    EXPECT_EQ(plain.kind, "button");
    EXPECT_EQ(WideString(plain.GetText()), WIDE("a"));
}

TEST_F(Controls, LabelStylesPreferRightAlignment)
{
    CountingForm form;
    form.Create();
    Label plain(&form, "p"), both(&form, "b"), centred(&form, "c"), bordered(&form, "r");
    both.alignRight = true;
    both.alignCenter = true;
    centred.alignCenter = true;
    bordered.border = true;
    for (Label* label : {&plain, &both, &centred, &bordered})
        label->Create();
    // The alignment sits in the low bits: centre gives 1 and right gives 2, and right wins when
    // both are set. The border adds 0x00800000 to the style along with the client-edge extended
    // style.
    EXPECT_EQ(StyleOf(plain), 0x50000100u);
    EXPECT_EQ(StyleOf(both), 0x50000102u);
    EXPECT_EQ(StyleOf(centred), 0x50000101u);
    EXPECT_EQ(StyleOf(bordered), 0x50800100u);
    EXPECT_EQ(ExStyleOf(bordered) & WS_EX_CLIENTEDGE, DWORD(WS_EX_CLIENTEDGE));
    EXPECT_EQ(ExStyleOf(plain) & WS_EX_CLIENTEDGE, 0u);
}

TEST_F(Controls, DrawImagePlacesABitmapOrAnIconLeftOfTheText)
{
    Button button(nullptr, "x");
    Drawing drawing(&button);
    MemoryCanvas canvas(80, 30, RGB(255, 255, 255));
    drawing.AttachDC(canvas.dc);
    RECT item{0, 0, 80, 30};
    // The returned value is how far the text is pushed right. It is 0 without a picture, and 24
    // with the 16-pixel bitmap.
    EXPECT_EQ(button.DrawImage(drawing, item, false), 0) << "no picture: the text is centred";

    HBITMAP picture = toolkit_test::MakeBitmap(16, 16, std::vector<COLORREF>(256, RGB(200, 10, 10)));
    button.bitmap = picture;
    EXPECT_EQ(button.DrawImage(drawing, item, false), 24);
    // The bitmap's top-left pixel is at (5, 7), since (30 - 16) / 2 gives 7 rows down, and its
    // bottom-right pixel is at (20, 22). The pixels just outside those corners stay white.
    EXPECT_EQ(canvas.At(5, 7), RGB(200, 10, 10));
    EXPECT_EQ(canvas.At(4, 7), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(5, 6), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(20, 22), RGB(200, 10, 10));
    EXPECT_EQ(canvas.At(21, 23), RGB(255, 255, 255));

    // Once the button is disabled the ordinary bitmap is not drawn; only disabledIcon is, and its
    // offset of 40 replaces the 24.
    button.SetEnabled(false);
    EXPECT_EQ(button.DrawImage(drawing, item, false), 0) << "no disabled picture";
    button.disabledIcon = LoadIconW(nullptr, IDI_APPLICATION);
    EXPECT_EQ(button.DrawImage(drawing, item, false), 40);
    drawing.End();
    DeleteObject(picture);
}

class Images : public Controls {
protected:
    void SetUp() override
    {
        Controls::SetUp();
        // SetUp runs before every test, but the static flag makes the registration happen once per
        // test program.
        static bool registered = false;
        if (!registered) {
            // The table must outlive its use: it stays for the whole test program.
            static std::vector<platform::ModuleResource> table;
            // Each generated resource entry is copied into the layer's record type, and the kind
            // is converted through int between the two enums.
            for (auto it = VarnocleResources::begin(); it != VarnocleResources::end(); ++it)
                table.push_back({it->id, platform::ResourceKind(int(it->kind)), it->data, it->size});
            platform::RegisterModuleResources(table.data(), table.size());
            registered = true;
        }
    }
};

TEST_F(Images, AResourceSetBeforeCreateIsLoadedByCreate)
{
    CountingForm form;
    form.Create();
    Image image(&form, -1);
    // Before Create only the id is kept. Create then loads resource 1007, a 200 by 50 bitmap.
    image.SetImageResource(1007);
    EXPECT_EQ(image.bitmap, nullptr) << "only stored before Create";
    image.Create();
    ASSERT_TRUE(image.created);
    ASSERT_NE(image.bitmap, nullptr);
    BITMAP size{};
    GetObjectW(image.bitmap, sizeof(BITMAP), &size);
    EXPECT_EQ(size.bmWidth, 200);
    EXPECT_EQ(size.bmHeight, 50);
    EXPECT_EQ(StyleOf(image), 0x5000010Eu);

    HBITMAP shown = image.bitmap;
    // Id 0 only resets resourceId, and the bitmap already shown stays.
    image.SetImageResource(0);
    EXPECT_EQ(image.resourceId, 0);
    EXPECT_EQ(image.bitmap, shown) << "id 0 changes nothing else";
}

TEST_F(Images, NoResourceAndNoFileShowsNothing)
{
    CountingForm form;
    form.Create();
    Image image(&form, -1);
    image.Create();
    EXPECT_TRUE(image.created);
    EXPECT_EQ(image.bitmap, nullptr);
    // A file that does not exist leaves bitmap null without failing.
    image.SetImageFile("/nonexistent/picture.bmp");
    EXPECT_EQ(image.bitmap, nullptr);
}

} // namespace
