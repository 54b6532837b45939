/*
 * Wraps a static control in bitmap mode. Create makes the window, then loads the picture through
 * SetImageFile or SetImageResource. Before Create those setters only record the source for Create
 * to load. Each load deletes the element's previous bitmap and hands the new one to the control
 * with STM_SETIMAGE, and the destructor deletes the last one.
 */
#include "toolkit/Image.h"

#include "toolkit/ElementRegistry.h"
#include "toolkit/drawing/Drawing.h"

namespace VornUtility {

Image::Image(GUIElement* parentElement, int32_t resource) : Child(nullptr), resourceId(resource)
{
    parent = parentElement;
    kind = "image";
}

Image::~Image()
{
    if (bitmap)
        DeleteObject(bitmap);
}

void Image::Create()
{
    if (created)
        return;
    // The id also goes to the window as the child's control id, in the menu parameter.
    id = ++nextElementId;
    DWORD style = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_BITMAP;
    if (!enabled)
        style |= WS_DISABLED;
    if (border)
        style |= WS_BORDER;
    handle = CreateWindowExW(border ? WS_EX_CLIENTEDGE : 0, WIDE("static"), text.c_str(), style, x, y, width, height,
        parent ? parent->handle : nullptr, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (!handle) {
        GetLastError();
        return;
    }
    // Set before loading, because both setters return early while created is false.
    created = true;
    // -1 selects the file path; a resource id of 0 or less loads nothing.
    if (resourceId == -1)
        SetImageFile(fileName);
    else
        SetImageResource(resourceId);
    SubclassToToolkit();
    CreateToolTip(handle);
    ApplyFont();
}

void Image::SetImageFile(const std::string& path)
{
    fileName = path;
    resourceId = -1;
    if (!created || path.empty())
        return;
    if (bitmap)
        DeleteObject(bitmap);
    bitmap = Drawing::LoadBitmapFile(path);
    if (!bitmap) {
        GetLastError();
        return;
    }
    SendMessageW(handle, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

void Image::SetImageResource(int32_t resource)
{
    fileName.clear();
    resourceId = resource;
    if (!created || resource <= 0)
        return;
    if (bitmap)
        DeleteObject(bitmap);
    bitmap = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        return;
    SendMessageW(handle, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

} // namespace VornUtility
