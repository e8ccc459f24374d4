// The drawing objects and device contexts behind the GDI calls: bitmaps, pens, brushes and fonts
// in one handle table, device contexts in another.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/HandleTable.h"
#include "platform/Surface.h"
#include "platform/Types.h"

namespace platform {

class FontInstance;

struct GdiObject {
    enum class Type { Bitmap, Pen, Brush, Font } type = Type::Brush;
    bool stock = false;
    bool hollow = false;  // NULL_PEN, NULL_BRUSH
    COLORREF color = 0;
    int penWidth = 1;
    Surface bitmap;
    std::shared_ptr<FontInstance> font;
    int selections = 0;          // device contexts holding it
    bool deletePending = false;  // deleted while selected: freed when the last DC lets go
};

struct DeviceContext {
    enum class Target { Window, Memory, Desktop } target = Target::Memory;
    HWND window = nullptr;
    HBITMAP bitmap = nullptr;
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    POINT position{0, 0};
    bool hasClip = false;  // a paint DC is clipped to the update rectangle
    RECT clip{};
};

class Gdi {
public:
    static Gdi& Get();

    GdiObject* Object(HGDIOBJ handle) const { return objects_.Get(handle); }
    DeviceContext* Dc(HDC handle) const { return dcs_.Get(handle); }
    HGDIOBJ AddObject(std::unique_ptr<GdiObject> object) {
        return objects_.Add<HGDIOBJ>(std::move(object));
    }
    HGDIOBJ Stock(int index) const;
    HDC NewDc(HWND window, DeviceContext::Target target);
    bool FreeDc(HDC handle);
    void Release(HGDIOBJ handle);  // one selection fewer; frees a pending deletion
    bool DeleteObjectNow(HGDIOBJ handle);

    // The surface a DC draws on and the clip rectangle in that surface's coordinates.
    Surface* Target(const DeviceContext& dc, RECT* clip) const;
    FontInstance* FontOf(const DeviceContext& dc) const;

    // Destroys every DC, every object but the stock objects, and the desktop's pixels.
    void Reset();

private:
    Gdi();
    void CreateStockObjects();

    HandleTable<GdiObject> objects_{HandleKind::GdiObject};
    HandleTable<DeviceContext> dcs_{HandleKind::DeviceContext};
    HGDIOBJ stock_[SYSTEM_FONT + 2] = {};
    HBITMAP defaultBitmap_ = nullptr;
    Surface desktop_;
};

// Hands the pixels of a bitmap over without a copy (row-major 0x00RRGGBB, as Surface keeps
// them), leaving the bitmap empty; false for a handle that is not a bitmap.
bool TakeBitmapPixels(HBITMAP bitmap, std::vector<uint32_t>* pixels);

// The pixel a brush fills with; the fallback for a hollow or unknown brush.
uint32_t BrushPixel(HBRUSH brush, uint32_t fallback);
bool BrushIsHollow(HBRUSH brush);

}  // namespace platform
