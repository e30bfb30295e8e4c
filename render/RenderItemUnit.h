#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/CommandEnabler.h"
#include "foundation/FilePath.h"

class NameTable;

// One entry of the batch render queue: the project to render, where and as what to write its output, the movie
// compression settings kept for MOV output (opaque bytes), the entry's render status and its selection. The
// "Batch Render List" file holds one block of these per entry.
class RenderItemUnit : public CommandEnabler {
public:
    enum RenderStatus : int32_t {
        kNotRendered = 0,
        kNotQueued = 1,
        kRenderedOK = 2,
        kRenderedError = 3,
        kRenderedPartial = 4,
        kRendering = 5,
    };
    enum OutputType : int32_t {
        kMOV = 3,
        kAVI = 4,
        kPSD = 5,
        kTGA = 7,
        kJPG = 8,
        kBMP = 9,
        kPNG = 10,
        kJP2 = 11,
        kTIF = 13,
    };
    // Compression settings are a few hundred bytes; a file declaring more than this is damaged or hostile.
    static constexpr int kLargestOutputChunk = 1 << 20;

    // Called once the entry's block has been read (its "end"): the queue takes the entry from there.
    using Finished = std::function<void(RenderItemUnit*)>;

    // The output type is MOV where movies can be written, else PNG.
    explicit RenderItemUnit(bool moviesAvailable = false);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "RenderItemUnit"; }

    void setFinished(Finished finished) { finished_ = std::move(finished); }
    const Finished& finished() const { return finished_; }

    // The suffix appended to the output path for that frame (".mov", "_0007.png"; frames below 0 give 0000), or
    // with withExtension off the type's name ("PNG"). Unknown types give ".mov" and "MOV".
    static std::string outputSuffix(int type, bool withExtension, int frame);
    static const char* statusName(int status);

    bool Selected = false;
    int32_t Status = kNotRendered;
    int32_t CompletedStatus = kNotQueued;
    FilePath ProjectPath;
    FilePath OutputPath;
    int32_t Type = kPNG;
    std::vector<uint8_t> OutputChunk;
    int32_t VariableIndex = 1;

private:
    Finished finished_;
};
