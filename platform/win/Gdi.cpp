// The table of drawing objects (Gdi): stock objects and the handles of the objects the layer makes.
#include "platform/win/GdiObjects.h"

#include "platform/win/DeviceContext.h"
#include "platform/win/WinConstants.h"

namespace kinemora::win {

namespace {

// Keeps drawing objects and device contexts in two separate handle tables, and makes stock objects
// when they are first asked for. add and addContext move ownership into a table and return the
// handle by which find and context look the entry up. An object that is still selected outlives
// its release: release only marks it, and deselected removes it when the last selection ends.
// Stock objects live in the same table as the others, but release refuses them, so the handles
// kept in stock_ stay valid.
constexpr int kStockBitmap = 19;

std::unique_ptr<GdiObject> makeStock(int index) {
    auto solidBrush = [](COLORREF color) {
        auto b = std::make_unique<BrushObject>();
        b->color = color;
        return b;
    };
    auto pen = [](int style, COLORREF color) {
        auto p = std::make_unique<PenObject>();
        p->style = style;
        p->color = color;
        return p;
    };
    switch (index) {
    case WHITE_BRUSH: return solidBrush(0xFFFFFF);
    case LTGRAY_BRUSH: return solidBrush(0xC0C0C0);
    case GRAY_BRUSH: return solidBrush(0x808080);
    case DKGRAY_BRUSH: return solidBrush(0x404040);
    case BLACK_BRUSH: return solidBrush(0x000000);
    case NULL_BRUSH: {
        auto b = std::make_unique<BrushObject>();
        b->style = BrushObject::Style::Null;
        return b;
    }
    case WHITE_PEN: return pen(PS_SOLID, 0xFFFFFF);
    case BLACK_PEN: return pen(PS_SOLID, 0x000000);
    case NULL_PEN: return pen(PS_NULL, 0);
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: {
        auto f = std::make_unique<FontObject>();
        f->request.face = "MS Sans Serif";
        // Positive heights are cell heights in pixels, not em heights.
        f->request.height = index == SYSTEM_FONT ? 16 : 13;
        f->request.weight = index == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
        return f;
    }
    case kStockBitmap: {
        auto b = std::make_unique<BitmapObject>();
        b->surface = std::make_unique<Surface>(1, 1);
        return b;
    }
    default: return nullptr;
    }
}

} // namespace

Gdi& Gdi::instance() {
    static Gdi gdi;
    return gdi;
}

Gdi::Gdi() = default;

HGDIOBJ Gdi::add(std::unique_ptr<GdiObject> object) {
    return reinterpret_cast<HGDIOBJ>(objects_.add(std::move(object)));
}

GdiObject* Gdi::find(HGDIOBJ handle) const {
    return objects_.find(reinterpret_cast<std::uintptr_t>(handle));
}

bool Gdi::release(HGDIOBJ handle) {
    GdiObject* object = find(handle);
    if (!object || object->stock) return false;
    // Removing the object now would leave the contexts that have it selected with a dead handle.
    // The caller is told TRUE all the same, and the handle can still be found until then.
    if (object->selections > 0) {
        object->deleteRequested = true;
        return true;
    }
    objects_.remove(reinterpret_cast<std::uintptr_t>(handle));
    return true;
}

void Gdi::deselected(HGDIOBJ handle) {
    GdiObject* object = find(handle);
    if (!object) return;
    // The test keeps the count from falling below zero, where the check for the last selection
    // would no longer match.
    if (object->selections > 0) --object->selections;
    if (object->kind == GdiObject::Kind::Bitmap) static_cast<BitmapObject*>(object)->selectedInto = nullptr;
    if (object->selections == 0 && object->deleteRequested) objects_.remove(reinterpret_cast<std::uintptr_t>(handle));
}

HGDIOBJ Gdi::stockObject(int index) {
    // The highest index makeStock knows is 19, the bitmap.
    if (index < 0 || index >= 20) return nullptr;
    if (!stock_[index]) {
        std::unique_ptr<GdiObject> object = makeStock(index);
        // An index without a stock object leaves its slot empty, so a later call tries again and
        // gets null again.
        if (!object) return nullptr;
        // Set before the move, which leaves object empty.
        object->stock = true;
        stock_[index] = add(std::move(object));
    }
    return stock_[index];
}

HDC Gdi::addContext(std::unique_ptr<DeviceContext> dc) {
    return reinterpret_cast<HDC>(contexts_.add(std::move(dc)));
}

DeviceContext* Gdi::context(HDC dc) const {
    return contexts_.find(reinterpret_cast<std::uintptr_t>(dc));
}

// Ownership passes to the caller, so the context is destroyed when the returned pointer is
// dropped.
std::unique_ptr<DeviceContext> Gdi::removeContext(HDC dc) {
    return contexts_.remove(reinterpret_cast<std::uintptr_t>(dc));
}

} // namespace kinemora::win
