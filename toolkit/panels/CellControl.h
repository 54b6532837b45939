#pragma once
// A self-painted text cell: its text vertically centred and aligned left, right or centre, in its
// own colour and font, optionally with a small image and a "*" marker. A change of text or colour
// invalidates the cell and Paint draws everything; no system control is involved.

#include "toolkit/panels/PanelChildren.h"

#include <cstdint>
#include <string>

namespace VornUtility {

class CellControl : public PanelChildren {
public:
    explicit CellControl(GUIElement* parentElement);

    void SetText(const WideString& value) override;
    void SetText(const std::string& value) override;
    void Paint() override;

    void SetTextColour(COLORREF colour);
    void SetTextAlign(int32_t alignment);

    HBITMAP image = nullptr;  // drawn with black transparent; not owned
    int32_t imageAlign = 1;   // 1 right, 2 centre, any other value left
    int32_t imageWidth = 0;   // 0 in either size: the image's own size
    int32_t imageHeight = 0;
    bool showMarker = false;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    // The own font; the element's `font`, when set, takes precedence for text and marker.
    std::string fontName = "Tahoma";
    int32_t fontSize = 14;
    int32_t textAlign = 2; // 0 left, 1 right, 2 centre
    COLORREF textColour = 0;

private:
    void Invalidate();
};

} // namespace VornUtility
