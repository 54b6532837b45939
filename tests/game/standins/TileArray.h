#pragma once
// The tile grid without a window: sprite indices and tags in memory, laid out as the main form lays
// out its tiles at start-up (the frame on the border, the interior tagged "1").

#include <array>
#include <string>

#include "game/GameElements.h"

namespace MyGame {

class TileArray : public TileGrid {
public:
    TileArray();

    void SetTile(int tile, Sprite sprite) override { sprites[static_cast<size_t>(tile)] = sprite; }
    Sprite TileSprite(int tile) const override { return sprites[static_cast<size_t>(tile)]; }
    std::string TileTag(int tile) const override { return interior[static_cast<size_t>(tile)] ? "1" : ""; }

private:
    std::array<Sprite, TileCount> sprites{};
    std::array<bool, TileCount> interior{};
};

} // namespace MyGame
