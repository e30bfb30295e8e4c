#pragma once

#include "document/SwatchFiles.h"
#include "foundation/AString.h"
#include "document/ThumbnailKeywords.h"
#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/NameRef.h"

#include <memory>

class ovPicture;
class SceneMember;
class SceneX;
class SwatchList;
class SwatchStudio;

// One swatch of a library: the scene member that carries its data (found through a name entry of the library
// scene), its thumbnail, its bin in the library's grid and its selection state in the panel. Its keyword body is
// the whole content of one swatch file: the thumbnail lines, the kind's own lines and one nested scene block.
//
// Bin positions: both coordinates 0 or more is a bin; -1 is no bin (a hidden swatch, never stored); -2 asks
// for the first free bin when the swatch is added to a library. A swatch in a bin keeps its member through the
// scene's purges; a hidden one does not.
class VellStyle : public CommandEnabler {
public:
    static constexpr int kNoBin = -1;
    static constexpr int kAutomaticBin = -2;
    enum DisplayState { kNotSelected = 0, kPrimarySelected = 1, kSecondarySelected = 2 };
    // Thumbnails a file declares beyond this are damage: no swatch picture is that large.
    static constexpr int kLargestThumbnailSide = ::kLargestThumbnailSide;
    static constexpr int kLongestDescription = 254;

    explicit VellStyle(SceneX* scene);
    ~VellStyle() override;
    VellStyle(const VellStyle&) = delete;
    VellStyle& operator=(const VellStyle&) = delete;

    int writeBody(CommandIO* io) override;

    virtual SwatchKind swatchKind() const = 0;
    // A copy of this record on the scene under the name (see the kinds' copy constructors).
    virtual VellStyle* copyOn(SceneX* scene, const char* name, int mode) = 0;
    // The same record for one about to be destroyed (a file's record as a library is read): what can be handed
    // over (the thumbnail, a material's channels) is taken rather than copied. The kinds without it copy.
    virtual VellStyle* takeOn(SceneX* scene, const char* name, int mode) { return copyOn(scene, name, mode); }

    SceneX* scene() const { return scene_; }
    const char* name() const;
    virtual bool rename(const char* newName) = 0;
    NameRef& memberRef() { return memberRef_; }
    // A given scene becomes the library scene.
    void setMemberRef(const NameRef& ref, SceneX* scene);
    // The light, material or object style the name entry is bound to; null for lighting styles.
    SceneMember* member() const;
    // Whether the record carries its data: its member, or a lighting style's scene of lights.
    virtual bool hasContent() const { return member() != nullptr; }

    int displayState() const { return displayState_; }
    void setPrimarySelected() { displayState_ = kPrimarySelected; }
    void setSecondarySelected() { displayState_ = kSecondarySelected; }
    void clearSelected() { displayState_ = kNotSelected; }
    int binRow() const { return binRow_; }
    int binColumn() const { return binColumn_; }
    bool hasBin() const { return binRow_ >= 0 && binColumn_ >= 0; }
    // Stores the bin and keeps the member exactly while the record has one.
    void setBinPosition(int row, int column);

    // A new thumbnail of that size, rendered through the studio; none when there is nothing to render.
    virtual ovPicture* renderThumbnail(int width, int height);
    void refreshThumbnail();
    // The thumbnail at that size, rendered when missing, dirty or of another size; -1 x -1 answers the one there
    // is. rendered (when given) tells whether a thumbnail of a binned swatch outside the first row and column
    // was rendered, which is when the library must be stored again.
    ovPicture* thumbnail(int width, int height, bool* rendered = nullptr);
    ovPicture* currentThumbnail() const { return thumbnail_.get(); }
    // Takes the picture (none marks the thumbnail dirty); answers the dirty flag.
    bool setThumbnail(ovPicture* picture);
    void setThumbnailDirty(bool dirty) { thumbnailDirty_ = dirty; }
    bool thumbnailDirty() const { return thumbnailDirty_; }

    virtual bool hasMissingImages() { return false; }
    // Empties the list, then adds the picture files the swatch misses.
    virtual void collectMissingImages(DynArray<AString>& list) { list.setCount(0); }

    // Where thumbnails are rendered; a record without a studio renders none.
    void setStudio(SwatchStudio* studio) { studio_ = studio; }
    SwatchStudio* studio() const { return studio_; }
    // The list a "Name" line read from a file adds the record to; none leaves the record alone.
    void setReadingList(SwatchList* list) { readingList_ = list; }
    SwatchList* readingList() const { return readingList_; }

    // The keyword handlers every kind shares, for the kinds' tables.
    static void registerStyleKeywords(NameTable& table);

protected:
    // The kind's lines and its scene block; -1 without content.
    virtual int writeKindBody(CommandIO* io) = 0;
    // "Name": binds the record to the member of that name; -1 when there is none.
    virtual int bindReadName(const char* name) = 0;
    // "begin": the block that follows belongs to the record.
    virtual int beginBlock(CommandIO* io, const char* word) = 0;
    // After the record's "end".
    virtual void finishRead() {}
    // A copy of the other record's thumbnail, or none.
    void copyThumbnailFrom(const VellStyle& other);
    // The other record's thumbnail (or none) taken over; the other is left without one.
    void takeThumbnailFrom(VellStyle& other);
    // The thumbnail replaced by its part of the given size from the column, when it is wider.
    void cropThumbnail(int column, int width, int height);
    void setScene(SceneX* scene) { scene_ = scene; }
    // Adds the record to its reading list at an automatic bin.
    void joinReadingList();
    // The "Description" line of the kinds that carry one, its quotes escaped.
    static void writeDescriptionLine(CommandIO* io, const AString& description);
    // A description of at most kLongestDescription characters; longer texts are refused.
    static void takeDescription(AString& description, const char* text);

private:
    static int readBinPosition(CommandIO* io, CommandEnabler* object);
    static int readThumbnailSize(CommandIO* io, CommandEnabler* object);
    template <bool Binary>
    static int readThumbnailData(CommandIO* io, CommandEnabler* object);
    static int readName(CommandIO* io, CommandEnabler* object);
    static int readBegin(CommandIO* io, CommandEnabler* object);
    static int readEnd(CommandIO* io, CommandEnabler* object);

    SceneX* scene_;
    NameRef memberRef_;
    bool thumbnailDirty_ = true;
    std::unique_ptr<ovPicture> thumbnail_;
    int binRow_ = kAutomaticBin;
    int binColumn_ = kAutomaticBin;
    int displayState_ = kNotSelected;
    SwatchStudio* studio_ = nullptr;
    SwatchList* readingList_ = nullptr;
};
