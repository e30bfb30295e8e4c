// The Start and End fields of the Animation Controls panel: the current segment's first and last frames, as
// numbers or as time code, and the typed times that move the segment's edges.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/Timecode.h"
#include "animation/VellTrackManager.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "toolkit/ovEditField.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

// Time code always shows its hours in these fields, so that every segment's times line up.
constexpr bool kForceHours = true;

// A whole number of frames and nothing else but blanks around it.
bool readWholeNumber(const char* text, int* value) {
    char* end = nullptr;
    errno = 0;
    const long read = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || read < INT_MIN || read > INT_MAX) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return false;
    *value = static_cast<int>(read);
    return true;
}

std::string fieldText(const ovEditField* field) {
    char buffer[ovEditField::kTextSize] = {};
    if (field != nullptr) field->getText(buffer, sizeof buffer);
    return buffer;
}

} // namespace

void VellAnimControlPanel::writeFrame(ovEditField* field, int frame) {
    VellTrackManager* manager = tracks();
    if (manager == nullptr || manager->displayAsFrames()) {
        field->setInt(frame);
        return;
    }
    std::string code;
    manager->formatTimecode(frame, code, kForceHours);
    field->setText(code.c_str());
}

// False when the text names no frame: neither a whole number shown as frames nor a time code.
bool VellAnimControlPanel::readFrame(ovEditField* field, int* frame) const {
    const std::string typed = fieldText(field);
    VellTrackManager* manager = tracks();
    if (manager == nullptr || manager->displayAsFrames()) return readWholeNumber(typed.c_str(), frame);
    bool anyDigit = false;
    for (char c : typed) anyDigit = anyDigit || (c >= '0' && c <= '9');
    return anyDigit && parseTimecode(typed.c_str(), static_cast<float>(manager->framesPerSecond()), frame);
}

void VellAnimControlPanel::showSegmentTimes() {
    VellTrackManager* manager = tracks();
    AnimTrackSegment* segment = manager != nullptr ? manager->currentSegmentControl() : nullptr;
    if (segment == nullptr || !built_) return;
    writeFrame(startField_, segment->frameStart());
    writeFrame(endField_, segment->frameEnd());
}

void VellAnimControlPanel::showTimesAsTimecode() {
    VellTrackManager* manager = tracks();
    if (manager == nullptr || !built_) return;
    for (ovEditField* field : {startField_, endField_}) {
        int frame = 0;
        if (!readWholeNumber(fieldText(field).c_str(), &frame)) continue;
        std::string code;
        manager->formatTimecode(frame, code, kForceHours);
        field->setText(code.c_str());
    }
}

void VellAnimControlPanel::readTimesFromTimecode() {
    VellTrackManager* manager = tracks();
    if (manager == nullptr || !built_) return;
    for (ovEditField* field : {startField_, endField_}) {
        const std::string code = fieldText(field);
        if (code.empty()) continue;
        field->setInt(manager->parseTimecode(code.c_str()));
    }
}

void VellAnimControlPanel::handleTimeField(bool endField) {
    ovEditField* field = endField ? endField_ : startField_;
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    int frame = 0;
    // A text that names no frame changes nothing: the field shows the segment's time again.
    const bool readable = readFrame(field, &frame);
    if (!findTarget(&track, &row, &index)) {
        if (!readable) showSegmentTimes();
        return;
    }
    AnimTrackSegment* segment = track->segment(index);
    if (!readable) {
        writeFrame(field, endField ? segment->frameEnd() : segment->frameStart());
        return;
    }
    VellTrackManager* manager = tracks();
    recordUndoStep();
    editing_ = true;
    if (endField) {
        // The track keeps the first frame after the segment; the field shows its last. The last frame a segment
        // can end on leaves room for that one more.
        manager->setSegmentEnd(track, index, frame < INT_MAX ? frame + 1 : INT_MAX);
    } else {
        manager->setSegmentStart(track, index, frame);
    }
    // The move has drawn the timeline's rows again; a second refresh of every row would only repeat it.
    manager->reevaluateTracks(row);
    editing_ = false;
    writeFrame(field, endField ? segment->frameEnd() : segment->frameStart());
    refreshAfterEdit(true);
}

void VellAnimControlPanel::typeTime(bool endField, const char* typed) {
    ensureBuilt();
    ovEditField* field = endField ? endField_ : startField_;
    if (field == nullptr) return;
    field->setText(typed);
    field->commit();
}

std::string VellAnimControlPanel::startText() const {
    return fieldText(startField_);
}

std::string VellAnimControlPanel::endText() const {
    return fieldText(endField_);
}
