#pragma once

#include <memory>

#include "document/SwatchNameIndex.h"
#include "foundation/DynArray.h"

class NameRef;
class VellStyle;

// The swatches of one library laid out in a grid of bins, `columns` bins to a row. The list owns its records and
// keeps no grid of its own: a record's bin is its bin position. After every compaction the list order is the
// row-major order of the bins, followed by the records without a bin.
class SwatchList {
public:
    struct Bin {
        int row = 0;
        int column = 0;
    };

    explicit SwatchList(int columns);
    ~SwatchList();
    SwatchList(const SwatchList&) = delete;
    SwatchList& operator=(const SwatchList&) = delete;

    int count() const { return items_.count(); }
    VellStyle* at(int index) const { return items_[index]; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int selectedCount() const { return selectedCount_; }
    int indexOf(const VellStyle* record) const;

    // The first record of that name (exact), with its index; null when absent.
    VellStyle* findByName(const char* name, int* index = nullptr) const;
    VellStyle* findByName(const NameRef& name, int* index = nullptr) const;
    VellStyle* findAtBinPosition(int row, int column) const;
    // The first bin in row-major order that no record occupies; (rows, 0) when all are taken.
    Bin firstFreeBin() const;
    // The bin after the last occupied one ((0, 0) when none is).
    Bin nextBinAfterLast() const;

    // Puts the record in the bin (-2, -2: the first free one; -1, -1: no bin), evicting the record there to no
    // bin. A record already in the list only moves. When the list holds another record of the record's name, that
    // one takes over the name reference and the record is not added: false, and the record stays the caller's.
    bool add(VellStyle* record, int row, int column);
    // Deletes the record.
    void remove(VellStyle* record);
    // Takes the record out of the list without deleting it.
    VellStyle* take(VellStyle* record);
    // Moves the record (or puts a new one) to the front in bin (0, 0) and flows every other binned record after
    // it in list order. A different record of the same name already in the list is deleted: the newly read one
    // replaces it.
    void addAtFront(VellStyle* record);
    // While one lives, front additions only put their records in a bin; the bins flow once when the last ends,
    // to the same grid the additions one by one give. A library load adds every swatch at the front, and a flow
    // after each made it quadratic in the library's size. Meanwhile names are looked up in an index: a rename of a
    // listed swatch's member must be told (namesChanged).
    class FrontAdditions {
    public:
        explicit FrontAdditions(SwatchList& list);
        ~FrontAdditions();
        FrontAdditions(const FrontAdditions&) = delete;
        FrontAdditions& operator=(const FrontAdditions&) = delete;

    private:
        SwatchList& list_;
    };
    // Plain: the record becomes the only selection (none clears it). Additive: toggles the record, secondary when
    // another is selected.
    void select(VellStyle* record, bool additive);
    void recountRows();
    // Closes the holes of the grid: the binned records keep their order and fill the first bins.
    void compact();
    // The binned records in bin order first, then the others in list order.
    void sortByBin();
    // A copy (same library scene and name, a member of its own) added at an automatic bin, or hidden.
    VellStyle* makeCopy(VellStyle* record, bool intoBin);
    // Copies every selected record (in list order) into the first free bins; the copies, in list order, are
    // appended to made.
    void duplicateSelected(DynArray<VellStyle*>& made);
    // The first record in list order that is the primary selection; none when only further ones are selected.
    VellStyle* firstSelected() const;
    // Gives the record the bin after the last occupied one. A record of its name in the list loses its bin first
    // (the record itself, when it is still in the list); a record not in the list is appended, its selection
    // counted again (the caller took it out to move it).
    void placeAtEnd(VellStyle* record);
    // The selection becomes exactly the records whose object styles nothing in their scene uses.
    void selectUnusedObjectStyles();
    // The grid's width follows the bin panel's columns.
    void setColumns(int columns) { columns_ = columns > 0 ? columns : 1; }
    void clear();
    // A listed swatch's member was renamed.
    void namesChanged();
    // Exchanges the records of two lists (an import reads into a list of its own).
    void swapRecords(SwatchList& other);

private:
    // Every binned record and the front one (none: only those) take the bins in list order.
    void flowFromFront(const VellStyle* front);
    // Takes the record out; the name index is left to the caller.
    void detach(int index);
    // The order or the records changed in a way the name index cannot follow.
    void forgetNames();

    DynArray<VellStyle*> items_{0, 10};
    int columns_;
    int rows_ = 0;
    int selectedCount_ = 0;
    int frontAdditions_ = 0;
    // Lives while front additions do.
    mutable std::unique_ptr<SwatchNameIndex> frontNames_;
};
