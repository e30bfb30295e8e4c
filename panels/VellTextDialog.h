#pragma once

// The 3D Text window: the text block editor with OK and Cancel, opened by the text commands while they run.
class VellTextDialog {
public:
    VellTextDialog() = default;
    virtual ~VellTextDialog() = default;
    VellTextDialog(const VellTextDialog&) = delete;
    VellTextDialog& operator=(const VellTextDialog&) = delete;
};
