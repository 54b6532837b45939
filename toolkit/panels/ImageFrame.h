#pragma once
// A panel showing one tile of a tile sheet. The tile size is the frame's own outer size: the tile
// at (column, row) is (column * width, row * height, width, height) of the sheet. To change what it
// shows, set tileColumn and tileRow and invalidate the frame's window.

#include "toolkit/panels/PanelChildren.h"

#include <cstdint>

namespace VornUtility {

class ImageFrame : public PanelChildren {
public:
    // The sheet is not owned by the frame.
    ImageFrame(GUIElement* parentElement, HBITMAP sheet, int32_t column);

    void Paint() override;

    bool transparent = true; // black pixels of the tile show the background
    HBITMAP bitmap = nullptr;
    int32_t tileColumn = 0;
    int32_t tileRow = 0;
};

} // namespace VornUtility
