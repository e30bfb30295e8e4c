// Records behind pen, brush, font, bitmap and region handles, and the tables of the drawing layer.
#pragma once

#include <memory>

#include "platform/win/DeviceContext.h"
#include "platform/win/FontResolver.h"
#include "platform/win/HandleTable.h"
#include "platform/win/Region.h"
#include "platform/win/Surface.h"
#include "platform/win/WinTypes.h"

namespace kinemora::win {

struct DeviceContext;

struct GdiObject {
    enum class Kind { Pen, Brush, Font, Bitmap, Region };
    explicit GdiObject(Kind k) : kind(k) {}
    virtual ~GdiObject() = default;
    Kind kind;
    bool stock = false;
    int selections = 0;           // device contexts it is selected into
    bool deleteRequested = false; // deleted once the last device context lets it go
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(Kind::Pen) {}
    int style = 0;
    int width = 1;
    COLORREF color = 0;
};

struct BrushObject : GdiObject {
    enum class Style { Solid, Hatch, Null };
    BrushObject() : GdiObject(Kind::Brush) {}
    Style style = Style::Solid;
    int hatch = 0;
    COLORREF color = 0;
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(Kind::Font) {}
    FontRequest request;
    std::shared_ptr<ResolvedFont> resolved;
};

struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(Kind::Bitmap) {}
    std::unique_ptr<Surface> surface;
    bool dibSection = false;
    HDC selectedInto = nullptr; // a bitmap lives in one memory device context at a time
};

struct RegionObject : GdiObject {
    RegionObject() : GdiObject(Kind::Region) {}
    Region region;
};

class Gdi {
public:
    static Gdi& instance();

    HGDIOBJ add(std::unique_ptr<GdiObject> object);
    GdiObject* find(HGDIOBJ handle) const;
    template <class T>
    T* find(HGDIOBJ handle, GdiObject::Kind kind) const {
        GdiObject* object = find(handle);
        return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
    }
    PenObject* pen(HGDIOBJ h) const { return find<PenObject>(h, GdiObject::Kind::Pen); }
    BrushObject* brush(HGDIOBJ h) const { return find<BrushObject>(h, GdiObject::Kind::Brush); }
    FontObject* font(HGDIOBJ h) const { return find<FontObject>(h, GdiObject::Kind::Font); }
    BitmapObject* bitmap(HGDIOBJ h) const { return find<BitmapObject>(h, GdiObject::Kind::Bitmap); }
    RegionObject* region(HGDIOBJ h) const { return find<RegionObject>(h, GdiObject::Kind::Region); }
    // Deletes now, or when the last device context deselects it.
    bool release(HGDIOBJ handle);
    void deselected(HGDIOBJ handle);
    HGDIOBJ stockObject(int index);

    HDC addContext(std::unique_ptr<DeviceContext> dc);
    DeviceContext* context(HDC dc) const;
    std::unique_ptr<DeviceContext> removeContext(HDC dc);
    std::size_t objectCount() const { return objects_.size(); }
    std::size_t contextCount() const { return contexts_.size(); }

private:
    Gdi();
    HandleTable<GdiObject> objects_{0x40000};
    HandleTable<DeviceContext> contexts_{0x80000};
    HGDIOBJ stock_[20] = {};
};

} // namespace kinemora::win
