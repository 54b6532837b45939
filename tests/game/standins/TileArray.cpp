/*
 * Fills each tile, row by row, with its InitialSprite sprite and marks a tile interior exactly
 * when that sprite is Empty.
 */
#include "TileArray.h"

namespace MyGame {

TileArray::TileArray()
{
    for (int row = 0; row < GridSize; ++row) {
        for (int col = 0; col < GridSize; ++col) {
            auto tile = static_cast<size_t>(TileIndex(col, row));
            sprites[tile] = InitialSprite(col, row);
            interior[tile] = sprites[tile] == Sprite::Empty;
        }
    }
}

} // namespace MyGame
