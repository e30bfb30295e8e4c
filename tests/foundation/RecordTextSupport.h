#pragma once

// One keyword record written to text and read back from text, as a scene file holds it.

#include <string>

#include "foundation/MemCmdIO.h"
#include "tests/foundation/KeywordTestSupport.h"

// The record's "begin ... end" block as text.
inline std::string recordText(CommandEnabler& record) {
    OwnedBlock block(GlobalAlloc(GMEM_MOVEABLE, 16));
    MemCmdIO out(&record);
    out.setOutput(block, 0);
    record.writeBlock(&out);
    out.finishOutput();
    return textOfBlock(block);
}

// Reads a "begin <class> ... end <class>" block into the record: the reader's answer, -1 for another class.
inline int readRecord(const std::string& text, CommandEnabler& record) {
    OwnedBlock block(blockFromText(text));
    MemCmdIO in(&record);
    in.setInput(block, 0);
    char token[256];
    if (in.readToken(token, sizeof token) != 0 || std::string(token) != "begin") return -1;
    if (in.readToken(token, sizeof token) != 0 || std::string(token) != record.className()) return -1;
    return in.readObject(&record);
}

// As readRecord, with the reader's recovery notes joined one a line.
inline int readRecordWithNotes(const std::string& text, CommandEnabler& record, std::string* notes) {
    OwnedBlock block(blockFromText(text));
    MemCmdIO in(&record);
    in.setInput(block, 0);
    char token[256];
    if (in.readToken(token, sizeof token) != 0 || std::string(token) != "begin") return -1;
    if (in.readToken(token, sizeof token) != 0 || std::string(token) != record.className()) return -1;
    const int status = in.readObject(&record);
    notes->clear();
    for (const std::string& note : in.recoveryNotes()) *notes += note + "\n";
    return status;
}
