#pragma once

#include "foundation/CommandEnabler.h"

#include <memory>

class NameTable;
class ovPicture;

// What one preset file holds: a name, a small thumbnail and one data object that stores itself (a gradient for
// the gradient library). The record is the file's body; it refuses to write without a thumbnail or data.
class VellPresetStyle : public CommandEnabler {
public:
    static constexpr int kNameSize = 256;

    // Adopts the data object; the name is cut to 255 characters.
    VellPresetStyle(const char* name, CommandEnabler* data);
    ~VellPresetStyle() override;
    VellPresetStyle(const VellPresetStyle&) = delete;
    VellPresetStyle& operator=(const VellPresetStyle&) = delete;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "VellPresetStyle"; }

    const char* name() const { return name_; }
    // Copies the text (cut to 255 characters); answers the position just past the text's terminating zero, so
    // that names packed one after another can be stepped through.
    const char* setName(const char* text);
    ovPicture* thumbnail() const { return thumbnail_.get(); }
    // Takes the picture; the one held before is deleted.
    void setThumbnail(ovPicture* picture);
    CommandEnabler* data() const { return data_.get(); }
    // The thumbnail is written as raw JPEG bytes (the libraries' form) or as hexadecimal text.
    void setBinaryThumbnail(bool binary) { binaryThumbnail_ = binary; }
    // Shown framed in a bin; not stored.
    bool selected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }

private:
    static int readName(CommandIO* io, CommandEnabler* object);
    static int readThumbnailSize(CommandIO* io, CommandEnabler* object);
    template <bool Binary>
    static int readThumbnailData(CommandIO* io, CommandEnabler* object);
    static int readBegin(CommandIO* io, CommandEnabler* object);
    static int readEnd(CommandIO* io, CommandEnabler* object);
    static void fillKeywords(NameTable& table);

    char name_[kNameSize] = {};
    std::unique_ptr<ovPicture> thumbnail_;
    std::unique_ptr<CommandEnabler> data_;
    bool binaryThumbnail_ = true;
    bool selected_ = false;
};
