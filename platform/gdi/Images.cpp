// Bitmaps and icons: creation, loading from resources and files, and drawing icons.
#include "platform/gdi/DeviceContext.h"
#include "platform/codec/Utf8.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconImage.h"
#include "platform/gdi/ImageDecoding.h"
#include "varnocle/ModuleResources.h"

#include <fstream>
#include <map>
#include <string>

using namespace platform::gdi;

namespace {

constexpr int kIconSize = 32; // the system's standard icon size

// Pixels start as 0, which is black.
HBITMAP NewBitmap(int width, int height, int bitsPerPixel, bool mono)
{
    auto b = std::make_unique<Bitmap>();
    b->width = width;
    b->height = height;
    b->bitsPerPixel = bitsPerPixel;
    b->mono = mono;
    b->pixels.assign(size_t(width) * size_t(height), 0);
    return static_cast<HBITMAP>(AddObject(std::move(b)));
}

bool ReadFile(LPCWSTR name, std::vector<uint8_t>& bytes)
{
    // Only string names are paths; resource numbers are refused. Opening at the end (ate) lets
    // tellg report the file size before seeking back to read.
    if (!name || IS_INTRESOURCE(name))
        return false;
    std::ifstream file(platform::PathFromWide(name), std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const std::streamoff size = file.tellg();
    if (size < 0)
        return false;
    bytes.resize(size_t(size));
    file.seekg(0);
    return bool(file.read(reinterpret_cast<char*>(bytes.data()), size));
}

// The bytes of a picture by resource number or, with LR_LOADFROMFILE, by path.
bool PictureBytes(HINSTANCE hInst, LPCWSTR name, platform::ResourceKind kind, UINT fuLoad,
    std::vector<uint8_t>& owned, const uint8_t*& data, size_t& size)
{
    // From a file, the bytes live in the caller's `owned` vector and `data` points into it, so
    // `owned` must outlive any use of `data`.
    if (fuLoad & LR_LOADFROMFILE) {
        if (!ReadFile(name, owned))
            return false;
        data = owned.data();
        size = owned.size();
        return true;
    }
    // Without a module the request is for the system's own pictures, which we do not ship.
    if (!hInst || !IS_INTRESOURCE(name))
        return false;
    // Resources are found only by number, and `data` then points at the resource's own bytes.
    const auto* res = platform::FindModuleResource(unsigned(reinterpret_cast<ULONG_PTR>(name)), kind);
    if (!res || !res->data)
        return false;
    data = res->data;
    size = res->size;
    return true;
}

// A shared icon is made permanent, so DeleteObject leaves it in the table.
HICON NewIcon(const DecodedImage& image, bool shared)
{
    auto icon = std::make_unique<Icon>();
    icon->width = image.width;
    icon->height = image.height;
    icon->pixels = image.pixels;
    icon->permanent = shared;
    return static_cast<HICON>(AddObject(std::move(icon)));
}

// ---- The system's stock icons, drawn here at 32 x 32 ----

// 5 x 7 marks, one string per row.
const char* const kQuestionMark[7] = {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};
const char* const kExclamation[7] = {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."};
const char* const kInformation[7] = {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."};
const char* const kCross[7] = {".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "....."};

void StampMark(DecodedImage& image, const char* const mark[7], uint32_t color, int top)
{
    // Each mark cell becomes a 3x3 block, so a mark covers 15 x 21 pixels. It starts at column (32
    // - 15) / 2 = 8, and `top` is its first row.
    const int scale = 3, left = (kIconSize - 5 * scale) / 2;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            if (mark[r][c] == '#')
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        image.pixels[size_t(top + r * scale + dy) * kIconSize + size_t(left + c * scale + dx)] = color;
}

DecodedImage StockIconImage(unsigned id)
{
    DecodedImage image;
    image.width = image.height = kIconSize;
    image.bitsPerPixel = 32;
    // The background starts fully transparent (alpha 0).
    image.pixels.assign(size_t(kIconSize) * kIconSize, 0);
    auto set = [&](int x, int y, uint32_t p) { image.pixels[size_t(y) * kIconSize + size_t(x)] = p; };
    switch (id) {
    case 32513: // error
    case 32514: // question
    case 32516: // information
    {
        const uint32_t fill = id == 32513 ? 0xFFD03030u : 0xFF2060C0u;
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) {
                // The offsets are doubled from the pixel centre. dx² + dy² <= 30² is therefore a
                // disc of radius 15 pixels.
                const int dx = 2 * x + 1 - kIconSize, dy = 2 * y + 1 - kIconSize;
                if (dx * dx + dy * dy <= (kIconSize - 2) * (kIconSize - 2))
                    set(x, y, fill);
            }
        StampMark(image, id == 32513 ? kCross : id == 32514 ? kQuestionMark : kInformation, 0xFFFFFFFFu, 5);
        break;
    }
    case 32515: // warning
        for (int y = 2; y < kIconSize - 2; ++y) {
            // The half-width grows by one every two rows: 1 at y = 2 and 14 at y = 29, so the last
            // row spans x = 2..29.
            const int half = (y - 2) / 2 + 1;
            for (int x = kIconSize / 2 - half; x < kIconSize / 2 + half; ++x)
                set(x, y, 0xFFF0C020u);
        }
        StampMark(image, kExclamation, 0xFF000000u, 8);
        break;
    default: // application
        // A window shape: a one-pixel dark border, a blue title band on rows 4..8, and a white
        // body.
        for (int y = 3; y < kIconSize - 3; ++y)
            for (int x = 2; x < kIconSize - 2; ++x) {
                const bool border = x == 2 || x == kIconSize - 3 || y == 3 || y == kIconSize - 4;
                set(x, y, border ? 0xFF404040u : y < 9 ? 0xFF3070D0u : 0xFFFFFFFFu);
            }
        break;
    }
    return image;
}

HICON StockIcon(unsigned id)
{
    static std::map<unsigned, HICON> icons;
    // Only numbers 32512..32517 are stock icons. Each is drawn once, cached and made permanent, so
    // later calls return the same handle.
    if (id < 32512 || id > 32517)
        return nullptr;
    auto it = icons.find(id);
    if (it != icons.end())
        return it->second;
    HICON icon = NewIcon(StockIconImage(id), true);
    icons[id] = icon;
    return icon;
}

HANDLE LoadIconImage(HINSTANCE hInst, LPCWSTR name, int cx, int cy, UINT fuLoad)
{
    // No module, no file and a numeric name means a request for a stock icon.
    if (!hInst && !(fuLoad & LR_LOADFROMFILE) && IS_INTRESOURCE(name))
        return StockIcon(unsigned(reinterpret_cast<ULONG_PTR>(name)));
    std::vector<uint8_t> owned;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!PictureBytes(hInst, name, platform::ResourceKind::Icon, fuLoad, owned, data, size))
        return nullptr;
    const bool defaultSize = (fuLoad & LR_DEFAULTSIZE) != 0;
    // cx chooses the directory entry. Any requested size or LR_DEFAULTSIZE triggers a resize, with
    // a missing side becoming 32; otherwise the decoded size stays.
    const int want = cx > 0 ? cx : kIconSize;
    DecodedImage image;
    if (!DecodeIconFile(data, size, want, image))
        return nullptr;
    if (cx > 0 || cy > 0 || defaultSize)
        image = Resized(image, cx > 0 ? cx : kIconSize, cy > 0 ? cy : kIconSize);
    return NewIcon(image, (fuLoad & LR_SHARED) != 0);
}

HANDLE LoadBitmapImage(HINSTANCE hInst, LPCWSTR name, int cx, int cy, UINT fuLoad)
{
    std::vector<uint8_t> owned;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!PictureBytes(hInst, name, platform::ResourceKind::Bitmap, fuLoad, owned, data, size))
        return nullptr;
    DecodedImage image;
    if (!DecodeBitmapFile(data, size, image))
        return nullptr;
    // A bitmap is resized only to what is asked for; a side of 0 keeps the image's own dimension.
    if (cx > 0 || cy > 0)
        image = Resized(image, cx > 0 ? cx : image.width, cy > 0 ? cy : image.height);
    const bool mono = (fuLoad & LR_MONOCHROME) != 0;
    const bool dib = (fuLoad & LR_CREATEDIBSECTION) != 0;
    // The reported depth is 1 with LR_MONOCHROME, the stored depth for a DIB section, and 32
    // otherwise. The pixels below drop alpha and are 0x00RRGGBB either way.
    HBITMAP handle = NewBitmap(image.width, image.height, mono ? 1 : dib ? image.bitsPerPixel : 32, mono);
    auto* b = FindObjectOf<Bitmap>(handle, ObjectKind::Bitmap);
    if (!b)
        return nullptr;
    b->dibSection = dib;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint32_t p = image.pixels[i] & 0xFFFFFF;
        b->pixels[i] = mono ? MonochromeOf(p) : p;
    }
    return handle;
}

} // namespace

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits)
{
    // Negative sizes, planes other than 1, more than 32 bits and more than 2^26 pixels are
    // refused. A zero width or height returns the shared 1x1 default bitmap.
    if (nWidth < 0 || nHeight < 0 || nPlanes != 1 || nBitCount > 32 || int64_t(nWidth) * nHeight > (1 << 26))
        return nullptr;
    if (nWidth == 0 || nHeight == 0)
        return DefaultMemoryBitmap();
    const bool mono = nBitCount == 1;
    HBITMAP handle = NewBitmap(nWidth, nHeight, mono ? 1 : int(nBitCount ? nBitCount : 32), mono);
    // Source bits are copied only at 1 and 32 bpp; other depths stay black. Strides: 10 pixels at
    // 1 bpp give (10 + 15) / 16 * 2 = 2 bytes, and 3 pixels at 32 bpp give 12.
    if (lpBits && (mono || nBitCount == 32)) {
        // Device-dependent rows: padded to 16 bits.
        auto* b = FindObjectOf<Bitmap>(handle, ObjectKind::Bitmap);
        const auto* bytes = static_cast<const uint8_t*>(lpBits);
        const size_t stride = ((size_t(nWidth) * nBitCount + 15) / 16) * 2;
        for (int y = 0; y < nHeight; ++y) {
            const uint8_t* row = bytes + size_t(y) * stride;
            for (int x = 0; x < nWidth; ++x) {
                uint32_t& p = b->pixels[size_t(y) * size_t(nWidth) + size_t(x)];
                // Bit 7 is the leftmost pixel, and a set bit is white.
                if (mono)
                    p = ((row[x / 8] >> (7 - x % 8)) & 1) ? kWhite : kBlack;
                else
                    p = (uint32_t(row[x * 4]) | (uint32_t(row[x * 4 + 1]) << 8) | (uint32_t(row[x * 4 + 2]) << 16));
            }
        }
    }
    return handle;
}

HANDLE WINAPI LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad)
{
    // A null name or a negative size is refused before the type is looked at.
    if (!name || cx < 0 || cy < 0)
        return nullptr;
    switch (type) {
    case IMAGE_BITMAP: return LoadBitmapImage(hInst, name, cx, cy, fuLoad);
    case IMAGE_ICON: return LoadIconImage(hInst, name, cx, cy, fuLoad);
    default: return nullptr; // cursors belong to the window manager
    }
}

HICON WINAPI LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName)
{
    // Only resource numbers are accepted.
    if (!lpIconName || !IS_INTRESOURCE(lpIconName))
        return nullptr;
    if (!hInstance)
        return StockIcon(unsigned(reinterpret_cast<ULONG_PTR>(lpIconName)));
    // One shared icon per number, as the system gives out: "deleting" it does no harm.
    static std::map<unsigned, HICON> shared;
    const unsigned id = unsigned(reinterpret_cast<ULONG_PTR>(lpIconName));
    auto it = shared.find(id);
    // A cached handle is reused only while it is still in the table; LR_SHARED below makes it
    // permanent, so a delete does not drop it.
    if (it != shared.end() && FindObject(it->second))
        return it->second;
    HICON icon = static_cast<HICON>(LoadIconImage(hInstance, lpIconName, kIconSize, kIconSize, LR_SHARED));
    if (icon)
        shared[id] = icon;
    return icon;
}

BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT,
    HBRUSH hbrFlickerFreeDraw, UINT diFlags)
{
    auto* dc = FindDC(hdc);
    auto* icon = FindObjectOf<Icon>(hIcon, ObjectKind::Icon);
    if (!dc || !icon || icon->width <= 0 || icon->height <= 0)
        return FALSE;
    Canvas canvas;
    if (!dc->GetCanvas(canvas))
        return FALSE;
    const bool defaultSize = (diFlags & DI_DEFAULTSIZE) != 0;
    // The size is the explicit one if given, else 32 with DI_DEFAULTSIZE, else the icon's own.
    const int w = cxWidth > 0 ? cxWidth : defaultSize ? kIconSize : icon->width;
    const int h = cyWidth > 0 ? cyWidth : defaultSize ? kIconSize : icon->height;
    const RECT area = ToCanvas(canvas, RECT{xLeft, yTop, xLeft + w, yTop + h});
    RECT changed{0, 0, 0, 0};
    // A non-hollow flicker-free brush fills the whole area with PATCOPY before the icon is drawn.
    // FindBrush also accepts a system colour index + 1 here.
    if (auto* back = FindBrush(hbrFlickerFreeDraw); back && !back->hollow) {
        BlitColors colors = dc->ColorsFor(canvas, back);
        changed = RasterOp(canvas, area, nullptr, colors, PATCOPY);
    }
    const bool image = (diFlags & DI_IMAGE) != 0, mask = (diFlags & DI_MASK) != 0;
    for (int y = 0; y < h; ++y) {
        // Nearest-neighbour sampling, with the same integer scaling as Resized.
        const uint32_t* row = icon->pixels.data() + size_t(y * icon->height / h) * size_t(icon->width);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x * icon->width / w];
            const unsigned alpha = p >> 24;
            const int cx = area.left + x, cy = area.top + y;
            // DI_IMAGE with DI_MASK passes each pixel's alpha. DI_IMAGE alone passes 255 for every
            // pixel, including transparent ones. DI_MASK alone passes black with the pixel's
            // alpha.
            if (image && mask)
                CoverPixel(canvas, cx, cy, canvas.monochrome ? MonochromeOf(p & 0xFFFFFF) : p & 0xFFFFFF, alpha);
            else if (image)
                CoverPixel(canvas, cx, cy, canvas.monochrome ? MonochromeOf(p & 0xFFFFFF) : p & 0xFFFFFF, 255);
            else if (mask)
                CoverPixel(canvas, cx, cy, kBlack, alpha);
        }
    }
    // The drawn area is counted only after clipping to the clip and the canvas bounds. With
    // neither flag, only the background fill is reported.
    if (image || mask)
        changed = Union(changed, Intersect(Intersect(area, canvas.clip), RECT{0, 0, canvas.width, canvas.height}));
    dc->Changed(changed);
    return TRUE;
}

bool platform::IconImage(HICON icon, int& width, int& height, std::vector<uint32_t>& pixels)
{
    // The caller gets its own copy of the pixels. A handle that is not an icon leaves the outputs
    // untouched.
    auto* i = FindObjectOf<Icon>(icon, ObjectKind::Icon);
    if (!i)
        return false;
    width = i->width;
    height = i->height;
    pixels = i->pixels;
    return true;
}
