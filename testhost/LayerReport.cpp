// LayerReport: the layers' streams and keyframes as text.
#include "testhost/LayerReport.h"

#include <sstream>

namespace {

// Joins the values with single spaces and none in front, so an empty vector gives an empty string.
// Ten significant digits replace the stream's usual six: 1234.56789 prints whole and not as
// 1234.57.
std::string numbers(const std::vector<double>& values) {
    std::ostringstream out;
    out.precision(10);
    for (size_t i = 0; i < values.size(); ++i) out << (i > 0 ? " " : "") << values[i];
    return out.str();
}

} // namespace

std::vector<std::string> layerReport(const Composition& comp) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < comp.layers.size(); ++i) {
        const CompositionLayer& layer = comp.layers[i];
        // Layers count from 1 here, so comp.layers[0] prints as "layer 1". The head is repeated on
        // every line, which lets a single line be read or compared without its neighbours.
        const std::string head = "layer " + std::to_string(i + 1) + " \"" + layer.name + "\"";
        for (const auto& [stream, values] : layer.streams)
            lines.push_back(head + " stream " + std::to_string(stream) + ": " + numbers(values));
        for (const auto& [stream, keys] : layer.keys)
            for (const CompositionLayer::Keyframe& key : keys)
                lines.push_back(head + " key " + std::to_string(stream) + " at " + std::to_string(key.frame) + ": " +
                                numbers(key.value) + " flags " + std::to_string(key.flags) + " interpolation " +
                                std::to_string(key.inInterpolation) + " " + std::to_string(key.outInterpolation));
    }
    return lines;
}
