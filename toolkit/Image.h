#pragma once
// A static control showing a bitmap, from the program's resources or from a file. The element owns
// the bitmap it loaded.

#include "toolkit/Child.h"

#include <cstdint>
#include <string>

namespace VornUtility {

class Image : public Child {
public:
    // resourceId -1 shows `fileName` instead.
    Image(GUIElement* parentElement, int32_t resource);
    ~Image() override;

    // Unlike the other controls, a failed window leaves `created` false, so a later Create retries.
    void Create() override;
    void SetImageFile(const std::string& path);
    void SetImageResource(int32_t resource);

    HBITMAP bitmap = nullptr;
    std::string fileName;
    int32_t resourceId = -1;
    bool border = false;
};

} // namespace VornUtility
