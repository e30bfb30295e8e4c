// VellTabBase: the base of the tabbed object pages, owning the captions and fills it makes.
#include "panels/materials/VellTabBase.h"

#include "toolkit/ovCaption.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovTwirlyPane.h"
#include "toolkit/ovTwirlyPaneContents.h"

namespace {

ovWindow* contentsOf(ovTwirlyPane* pane) {
    if (pane == nullptr) return nullptr;
    return pane->contents() != nullptr ? static_cast<ovWindow*>(pane->contents()) : pane;
}

} // namespace

VellTabBase::VellTabBase(const ovRect& rect, ovTwirlyPane* pane)
    : ovTabbedWindow(rect, contentsOf(pane), "VellTabBase"), pane_(pane) {
    // The page's controls are made in its window.
    create();
}

// The controls go before the window that holds them.
VellTabBase::~VellTabBase() {
    captions_.clear();
    fills_.clear();
}

ovCaption* VellTabBase::addCaption(const ovRect& rect, ovWindow* parent, const char* text, int id,
                                   const CaptionStyle& style, const ovColor* color) {
    auto caption = std::make_unique<ovCaption>(rect, parent != nullptr ? parent : this, text, style.fontChoice,
                                               style.alignment, color, color != nullptr);
    if (id != 0) caption->setControlId(id);
    captions_.push_back(std::move(caption));
    return captions_.back().get();
}

ovFill* VellTabBase::addFill(const ovRect& rect, ovWindow* parent, const ovColor& color) {
    fills_.push_back(std::make_unique<ovFill>(rect, parent != nullptr ? parent : this, color, false));
    return fills_.back().get();
}
