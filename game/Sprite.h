#pragma once
// The tile sprite indices: one per 27 x 27 cell of the sprite sheet, left to right.

#include <cstdint>

namespace MyGame {

enum class Sprite : int32_t {
    Empty = 0,
    WhiteAlien = 1,
    GreenAlien = 2,
    YellowAlien = 3,
    FrameTopLeft = 4,
    FrameTopRight = 5,
    FrameTop = 6,
    FrameLeft = 7,
    FrameBottom = 8,
    FrameRight = 9,
    FrameBottomLeft = 10,
    FrameBottomRight = 11,
    Cannon = 12,
    Shot = 13,
    Boss = 14,
};

// The grid: 15 x 15 tiles in row-major order, the interior columns and rows 1..13 being the field.
constexpr int GridSize = 15;
constexpr int TileCount = GridSize * GridSize;

constexpr int TileIndex(int col, int row)
{
    return row * GridSize + col;
}

// The sprite tile (col, row) starts with when the playfield is built: the frame on the border, the
// interior empty.
constexpr Sprite InitialSprite(int col, int row)
{
    constexpr int last = GridSize - 1;
    if (row == 0)
        return col == 0 ? Sprite::FrameTopLeft : col == last ? Sprite::FrameTopRight : Sprite::FrameTop;
    if (row == last)
        return col == 0 ? Sprite::FrameBottomLeft : col == last ? Sprite::FrameBottomRight : Sprite::FrameBottom;
    return col == 0 ? Sprite::FrameLeft : col == last ? Sprite::FrameRight : Sprite::Empty;
}

} // namespace MyGame
