/*
 * Draws the program icon from a 16 x 16 character picture. Its rows are stored as left halves,
 * mirrored, and painted on a transparent canvas. The result is enlarged by a whole factor.
 */
#include "Pictures.h"
#include "Sprites.h"

#include <string>
#include <vector>

namespace resgen {
namespace {

constexpr Colour kPlate = Rgb(12, 16, 40);
constexpr Colour kRim = Rgb(40, 120, 40);

// Left halves of the symmetric 16 x 16 picture.
std::vector<std::string> Mirrored(const std::vector<std::string>& halves)
{
    std::vector<std::string> rows;
    for (const std::string& half : halves)
        rows.push_back(half + std::string(half.rbegin(), half.rend()));
    return rows;
}

// '.' transparent, 'o' plate, 'r' rim, 'g' alien, 'y' cannon.
const std::vector<std::string>& IconRows()
{
    static const std::vector<std::string> rows = Mirrored({
        "..rrrrrr",
        ".roooooo",
        "roogoooo",
        "rooogggg",
        "rooggggg",
        "roggoogg",
        "roggoogg",
        "rggggggg",
        "rgoggggg",
        "roogoogo",
        "rogooogo",
        "rooooooy",
        "roooooyy",
        "rooyyyyy",
        ".roooooo",
        "..rrrrrr",
    });
    return rows;
}

} // namespace

Canvas Icon(int size)
{
    Canvas base(16, 16, kTransparent);
    base.Pattern(0, 0, IconRows(), "orgy", {kPlate, kRim, kGreen, kYellow});
    // The factor is truncated: 32 gives 2, 24 gives 16 x 16, and anything under 16 gives an empty
    // canvas.
    return base.Scaled(size / 16);
}

} // namespace resgen
