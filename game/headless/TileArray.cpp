/*
 * Builds the headless tile array in the playfield's starting state: frame sprites on the border
 * and the interior empty.
 */
#include "game/headless/TileArray.h"

namespace MyGame {

Sprite TileArray::InitialSprite(int col, int row)
{
    const int last = GridSize - 1;
    if (row == 0)
        return col == 0 ? Sprite::FrameTopLeft : col == last ? Sprite::FrameTopRight : Sprite::FrameTop;
    if (row == last)
        return col == 0 ? Sprite::FrameBottomLeft : col == last ? Sprite::FrameBottomRight : Sprite::FrameBottom;
    return col == 0 ? Sprite::FrameLeft : col == last ? Sprite::FrameRight : Sprite::Empty;
}

TileArray::TileArray()
{
    for (int row = 0; row < GridSize; ++row) {
        for (int col = 0; col < GridSize; ++col) {
            auto tile = static_cast<size_t>(TileIndex(col, row));
            sprites[tile] = InitialSprite(col, row);
            // Only tiles that start empty count as interior. That marks exactly the 13 x 13 field,
            // which is what clearing may touch.
            interior[tile] = sprites[tile] == Sprite::Empty;
        }
    }
}

} // namespace MyGame
