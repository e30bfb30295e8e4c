#pragma once

#include <memory>

#include "panels/object_tabs/VellBasePanel.h"

class ovButton;
class ovCaption;
class ovEditField;
class ovFill;

// The common object page: the object's name, the file it came from, and the Stats, Reload and Replace commands
// of the object manager.
class VellObjCommonPanel : public VellBasePanel {
public:
    static constexpr int kStatsId = 11150;
    static constexpr int kReloadId = 11151;
    static constexpr int kReplaceId = 11152;
    static constexpr int kNameId = 11153;

    VellObjCommonPanel(const ovRect& rect, ovTwirlyPane* pane, VellObjectTabHost* host);
    ~VellObjCommonPanel() override;

    const char* className() const override { return "VellObjCommonPanel"; }
    void updateForObject(Object* object) override;
    void enablePage(bool on) override;
    bool onCommand(ovEvent& event) override;

    ovEditField* nameField() const { return name_.get(); }
    ovButton* statsButton() const { return stats_.get(); }
    ovButton* reloadButton() const { return reload_.get(); }
    ovButton* replaceButton() const { return replace_.get(); }
    ovCaption* fileCaption() const { return fileName_; }
    ovCaption* fileLabel() const { return fileLabel_; }
    ovFill* rule() const { return rule_; }

private:
    void showStats();
    void renameFromField();
    // Whether the page shows the file and whether it offers Reload and Replace, by the current object's kind.
    void showByKind();

    std::unique_ptr<ovEditField> name_;
    std::unique_ptr<ovButton> stats_;
    std::unique_ptr<ovButton> reload_;
    std::unique_ptr<ovButton> replace_;
    // Owned by the base's lists.
    ovCaption* fileLabel_ = nullptr;
    ovCaption* fileName_ = nullptr;
    ovFill* rule_ = nullptr;
};

// How the common page treats an object: whether it shows its source file, and whether Reload and Replace apply.
struct CommonPageRoles {
    bool showsFile = false;
    bool reloadsAndReplaces = false;
};
CommonPageRoles commonPageRoles(const Object* object);
