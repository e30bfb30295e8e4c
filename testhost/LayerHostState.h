#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the test host lends through its layer suites and must see given back: streams (and what each is a stream
// of), stream values, selections, effect references and masks. Tests check that every count returns to 0.
struct LayerHostState {
    struct StreamTarget {
        int layer = -1;       // the layer's place, or -1
        int stream = -1;      // the layer's or mask's stream number
        int effectParam = -1; // an effect stream: the parameter index
        int mask = -1;
    };
    std::map<uint64_t, StreamTarget> streams;
    uint64_t nextStream = 1;
    int liveValues = 0;
    int liveCollections = 0;
    int liveEffects = 0;
    int liveMasks = 0;
    int liveTextOutlines = 0;
    int liveKeyframeBatches = 0;
    // Undo groups still open, and every group opened, by name, in order.
    int openUndoGroups = 0;
    // Whether closing a group writes the layers' report to the journal (benchmarks leave it off).
    bool reportAfterTools = true;
    std::vector<std::string> undoGroups;

    bool balanced() const {
        return streams.empty() && liveValues == 0 && liveCollections == 0 && liveEffects == 0 && liveMasks == 0 &&
               liveTextOutlines == 0 && liveKeyframeBatches == 0 && openUndoGroups == 0;
    }
};
