/*
 * Keeps the pens, brushes, fonts, bitmaps and device contexts that callers know by handle, and
 * decides when an object may be freed. An object counts its selections: NewDc raises the count,
 * Release lowers it, and DeleteObjectNow postpones deletion while it is above zero. Target and
 * FontOf turn a context into the surface, clip and font to draw with. The constructor makes the
 * stock objects first, since NewDc fills a new context from them.
 */
#include "platform/GdiObjects.h"

#include "platform/FontEngine.h"
#include "platform/WindowManager.h"

namespace platform {

Gdi& Gdi::Get() {
    // Never destroyed: see WindowManager::Get.
    static Gdi* gdi = new Gdi;
    return *gdi;
}

Gdi::Gdi() {
    CreateStockObjects();
}

void Gdi::CreateStockObjects() {
    auto brush = [this](COLORREF c, bool hollow) {
        auto o = std::make_unique<GdiObject>();
        o->type = GdiObject::Type::Brush;
        o->stock = true;
        o->hollow = hollow;
        o->color = c;
        return AddObject(std::move(o));
    };
    auto pen = [this](COLORREF c, bool hollow) {
        auto o = std::make_unique<GdiObject>();
        o->type = GdiObject::Type::Pen;
        o->stock = true;
        o->hollow = hollow;
        o->color = c;
        return AddObject(std::move(o));
    };
    stock_[WHITE_BRUSH] = brush(RGB(255, 255, 255), false);
    stock_[LTGRAY_BRUSH] = brush(RGB(192, 192, 192), false);
    stock_[GRAY_BRUSH] = brush(RGB(128, 128, 128), false);
    stock_[DKGRAY_BRUSH] = brush(RGB(64, 64, 64), false);
    stock_[BLACK_BRUSH] = brush(RGB(0, 0, 0), false);
    // The colour 0 here is never painted: BrushPixel checks hollow before it looks at the colour.
    stock_[NULL_BRUSH] = brush(0, true);
    stock_[WHITE_PEN] = pen(RGB(255, 255, 255), false);
    stock_[BLACK_PEN] = pen(RGB(0, 0, 0), false);
    stock_[NULL_PEN] = pen(0, true);
    auto font = std::make_unique<GdiObject>();
    font->type = GdiObject::Type::Font;
    font->stock = true;  // the default font is resolved on first use
    stock_[SYSTEM_FONT] = AddObject(std::move(font));
    // A new memory DC holds a 1 x 1 bitmap until the program selects its own.
    auto bitmap = std::make_unique<GdiObject>();
    bitmap->type = GdiObject::Type::Bitmap;
    bitmap->stock = true;
    bitmap->bitmap = Surface(1, 1, 0);
    defaultBitmap_ = AddObject(std::move(bitmap));
}

HGDIOBJ Gdi::Stock(int index) const {
    // An index in range that CreateStockObjects does not fill still gives null, because stock_
    // starts zeroed.
    if (index < 0 || index > SYSTEM_FONT) return nullptr;
    return stock_[index];
}

HDC Gdi::NewDc(HWND window, DeviceContext::Target target) {
    auto dc = std::make_unique<DeviceContext>();
    dc->target = target;
    dc->window = window;
    dc->pen = stock_[BLACK_PEN];
    dc->brush = stock_[WHITE_BRUSH];
    dc->font = stock_[SYSTEM_FONT];
    if (target == DeviceContext::Target::Memory) dc->bitmap = defaultBitmap_;
    // These increments must match the releases in FreeDc one for one. A window or desktop context
    // has a null bitmap, which Object refuses, so nothing is counted for it.
    for (HGDIOBJ h : {dc->pen, dc->brush, dc->font, static_cast<HGDIOBJ>(dc->bitmap)})
        if (GdiObject* o = Object(h)) ++o->selections;
    return dcs_.Add<HDC>(std::move(dc));
}

bool Gdi::FreeDc(HDC handle) {
    DeviceContext* dc = Dc(handle);
    if (!dc) return false;
    // The handles are copied out first because Remove destroys the context that holds them.
    HGDIOBJ held[] = {dc->pen, dc->brush, dc->font, dc->bitmap};
    dcs_.Remove(handle);
    for (HGDIOBJ h : held) Release(h);
    return true;
}

void Gdi::Release(HGDIOBJ handle) {
    GdiObject* o = Object(handle);
    if (!o) return;
    if (o->selections > 0) --o->selections;
    // A stock object is never removed here, since DeleteObjectNow returns before it could set
    // deletePending.
    if (o->selections == 0 && o->deletePending) objects_.Remove(handle);
}

bool Gdi::DeleteObjectNow(HGDIOBJ handle) {
    GdiObject* o = Object(handle);
    if (!o) return false;
    if (o->stock) return true;  // stock objects outlive every request to delete them
    if (o->selections > 0) {
        // The handle stays usable until the last selection ends. With selections at 2, the first
        // Release leaves 1 and the second reaches 0 and removes the object.
        o->deletePending = true;
        return true;
    }
    return objects_.Remove(handle);
}

// Returns null when the window or bitmap is gone, and then leaves the clip rectangle unwritten, so
// test the result before using it.
Surface* Gdi::Target(const DeviceContext& dc, RECT* clip) const {
    Surface* surface = nullptr;
    switch (dc.target) {
        case DeviceContext::Target::Window: {
            Window* w = WindowManager::Get().Find(dc.window);
            if (w) surface = &w->surface;
            break;
        }
        case DeviceContext::Target::Memory: {
            GdiObject* b = Object(dc.bitmap);
            if (b) surface = &b->bitmap;
            break;
        }
        case DeviceContext::Target::Desktop: {
            auto& desktop = const_cast<Surface&>(desktop_);
            // The desktop surface is sized on first use and again whenever the screen size
            // changes, hence the const_cast in a const method.
            if (desktop.Width() != ScreenWidth() || desktop.Height() != ScreenHeight())
                desktop.Resize(ScreenWidth(), ScreenHeight(), 0xFFFFFF);
            surface = &desktop;
            break;
        }
    }
    if (surface && clip) {
        *clip = surface->Bounds();
        if (dc.hasClip) IntersectRects(*clip, dc.clip, clip);
    }
    return surface;
}

FontInstance* Gdi::FontOf(const DeviceContext& dc) const {
    GdiObject* f = Object(dc.font);
    // The stock font carries no FontInstance, so a context that still holds it gets the engine's
    // default font.
    if (f && f->font) return f->font.get();
    return FontEngine::Get().DefaultFont().get();
}

void Gdi::Reset() {
    // Clearing the table skips Release, so the selection counts are stale afterwards. The loop
    // below therefore zeroes them on stock objects and removes the others whatever their count.
    dcs_.Clear();
    desktop_ = Surface();
    // Handles returns a separate list, so removing objects while walking it is fine.
    for (HGDIOBJ h : objects_.Handles<HGDIOBJ>()) {
        GdiObject* o = Object(h);
        if (o->stock)
            o->selections = 0;
        else
            objects_.Remove(h);
    }
}

// Stock bitmaps are refused because the default one is shared by new memory contexts.
bool TakeBitmapPixels(HBITMAP bitmap, std::vector<uint32_t>* pixels) {
    GdiObject* o = Gdi::Get().Object(bitmap);
    if (!o || o->type != GdiObject::Type::Bitmap || o->stock) return false;
    pixels->swap(o->bitmap.Pixels());  // the old pixels go back to the pool with the bitmap
    o->bitmap = Surface();
    return true;
}

uint32_t BrushPixel(HBRUSH brush, uint32_t fallback) {
    GdiObject* o = Gdi::Get().Object(brush);
    if (!o || o->type != GdiObject::Type::Brush || o->hollow) return fallback;
    // A COLORREF keeps red in its low byte, while a surface pixel keeps it in bits 16-23.
    return PixelFromColor(o->color);
}

// True in exactly the cases where BrushPixel returns its fallback, so a caller can tell a fallback
// from a real colour of the same value.
bool BrushIsHollow(HBRUSH brush) {
    GdiObject* o = Gdi::Get().Object(brush);
    return !o || o->type != GdiObject::Type::Brush || o->hollow;
}

}  // namespace platform
