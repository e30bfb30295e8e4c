// Composition: the test host's composition description.
#include "testhost/Composition.h"

#include "testhost/KeywordLines.h"

#include <cstdlib>

namespace {

// Parses the keyword text of a composition into a Composition, one line at a time.
// readCompositionFile() loads the text and passes it with its folder to readComposition(), which
// dispatches on the first word of each line. Composition keywords write straight to the result,
// while layer keywords write to the layer added last, so the order of lines matters. The first bad
// line stops the reading with a message, and the result then keeps what was read before it.
bool toNumber(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The whole word must be used up, so "12px" fails, though `out` then already holds 12. An
    // empty word also ends at the terminator and has to be refused separately.
    return !word.empty() && end != nullptr && *end == 0;
}

// Goes through double, so "1e3" reads as 1000 and "2.0" as 2, while "2.5" is refused. `out` is
// left alone on failure. The limits must lie within the range of int, because the result is
// narrowed after the check.
bool toInt(const std::string& word, long long low, long long high, int& out) {
    double value = 0.0;
    if (!toNumber(word, value) || value != static_cast<double>(static_cast<long long>(value))) return false;
    if (value < static_cast<double>(low) || value > static_cast<double>(high)) return false;
    out = static_cast<int>(value);
    return true;
}

// Lets readComposition() tell a misspelt keyword from a layer keyword that comes too early. A new
// layer keyword needs an entry here as well as its own branch, or it is reported as unknown.
bool isLayerKeyword(const std::string& key) {
    for (const char* known :
         {"kind",          "color",   "picture",       "3d",         "in",    "length", "transform", "effect", "param",
          "layer-param",   "project", "sequence-data", "light-type", "video", "matrix", "stream",    "id",     "source",
          "source-aspect", "key"})
        if (key == known) return true;
    return false;
}

} // namespace

// The pointer refers into `layers`, so it is good only until that vector is changed or the
// composition goes away.
const CompositionLayer* Composition::effectLayer() const {
    for (const CompositionLayer& layer : layers)
        if (!layer.effect.empty()) return &layer;
    return nullptr;
}

bool readComposition(const std::string& text, const std::string& folder, Composition& out, std::string& error) {
    // Starts from the defaults, so nothing of an earlier description survives in a reused object.
    out = Composition();
    const std::vector<std::string> lines = textLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::vector<std::string> w = keywordWords(lines[n]);
        // Lines without words are skipped but still counted, which keeps the numbers in messages
        // in step with the lines.
        if (w.empty()) continue;
        const std::string& key = w[0];
        // Returns false so that a branch can report and leave in one statement. The index counts
        // from 0 and the message from 1.
        auto fail = [&](const char* what) {
            error = "line " + std::to_string(n + 1) + ": " + what;
            return false;
        };
        // Counts the values without the keyword itself. Each branch tests this first, and the
        // short circuit keeps it from reading words that are not there.
        auto needs = [&](size_t count) { return w.size() == count + 1; };
        // Looked up again for every line, because adding a layer may move the vector's elements
        // and leave an older pointer dangling.
        CompositionLayer* layer = out.layers.empty() ? nullptr : &out.layers.back();
        if (key == "size") {
            if (!needs(2) || !toInt(w[1], 1, 16384, out.width) || !toInt(w[2], 1, 16384, out.height))
                return fail("size takes a width and a height of 1 to 16384");
        } else if (key == "aspect") {
            // toInt() writes an int and the denominator field is unsigned, so the value passes
            // through a local.
            int den = 0;
            if (!needs(2) || !toInt(w[1], 1, 1000000, out.aspectNum) || !toInt(w[2], 1, 1000000, den))
                return fail("aspect takes two positive whole numbers");
            out.aspectDen = static_cast<unsigned>(den);
        } else if (key == "rate") {
            if (!needs(1) || !toInt(w[1], 1, 1000, out.rate)) return fail("rate takes frames per second, 1 to 1000");
        } else if (key == "duration") {
            if (!needs(1) || !toInt(w[1], 1, 1000000, out.duration)) return fail("duration takes a frame count");
        } else if (key == "layer") {
            if (!needs(1)) return fail("layer takes a name");
            out.layers.push_back(CompositionLayer());
            out.layers.back().name = w[1];
        } else if (key == "select") {
            for (size_t i = 1; i < w.size(); ++i) {
                int number = 0;
                if (!toInt(w[i], 1, 100000, number)) return fail("select takes layer numbers from 1");
                // Written from 1, stored from 0: "select 3 1" appends 2 and then 0. Further select
                // lines add to the list.
                out.selection.push_back(number - 1);
            }
        } else if (key == "time") {
            if (!needs(1) || !toInt(w[1], 0, 1000000, out.currentFrame)) return fail("time takes a frame");
        } else if (key == "no-active-comp") {
            // Only switches the flag; the layers and the selection are kept.
            out.activeComp = false;
        } else if (!isLayerKeyword(key)) {
            // This test and the next stand between the composition keywords and the layer
            // keywords, so the branches below can use `layer` without a null check.
            return fail("unknown keyword");
        } else if (layer == nullptr) {
            return fail("a layer keyword before any layer");
        } else if (key == "kind") {
            if (!needs(1) ||
                (w[1] != "solid" && w[1] != "picture" && w[1] != "camera" && w[1] != "light" && w[1] != "text"))
                return fail("kind is solid, picture, camera, light or text");
            layer->kind = w[1];
        } else if (key == "color") {
            for (int c = 0; c < 4; ++c) {
                double value = 0.0;
                // The count is tested ahead of the word on each pass, so w[c + 1] exists.
                // Components before a bad one have already been stored.
                if (!needs(4) || !toNumber(w[c + 1], value) || value < 0.0 || value > 1.0)
                    return fail("color takes four values of 0 to 1");
                layer->color[c] = static_cast<float>(value);
            }
        } else if (key == "picture") {
            if (!needs(1)) return fail("picture takes a file");
            layer->picture = resolvedPath(folder, w[1]);
        } else if (key == "3d") {
            int on = 0;
            if (!needs(1) || !toInt(w[1], 0, 1, on)) return fail("3d is 0 or 1");
            layer->threeD = on != 0;
        } else if (key == "in") {
            // Negative frames are allowed, for a layer that starts before the composition does.
            if (!needs(1) || !toInt(w[1], -1000000, 1000000, layer->inPoint)) return fail("in takes a frame");
        } else if (key == "length") {
            double frames = 0.0;
            // Written as a negated range so that NaN is refused too. The upper limit fits easily
            // in int64_t, so the conversion below cannot overflow; a fraction is cut off, 12.9
            // becoming 12.
            if (!needs(1) || !toNumber(w[1], frames) || !(frames >= 0.0 && frames <= 1e15))
                return fail("length takes a frame count");
            layer->length = static_cast<int64_t>(frames);
        } else if (key == "transform") {
            // Read into a local and appended only when complete, so a bad line adds no placement.
            // Placements stay in the order of their lines, not sorted by frame.
            CompositionLayer::Placement p;
            if (!needs(4) || !toInt(w[1], 0, 1000000, p.frame) || !toNumber(w[2], p.x) || !toNumber(w[3], p.y) ||
                !toNumber(w[4], p.z))
                return fail("transform takes a frame and x, y, z");
            layer->transforms.push_back(p);
        } else if (key == "effect") {
            if (!needs(1)) return fail("effect takes a name");
            layer->effect = w[1];
        } else if (key == "param") {
            int index = 0;
            double value = 0.0;
            if (!needs(2) || !toInt(w[1], 0, 1000, index) || !toNumber(w[2], value))
                return fail("param takes an index and a value");
            // A later line for the same index replaces the earlier value.
            layer->params[index] = value;
        } else if (key == "layer-param") {
            int index = 0;
            if (!needs(2) || !toInt(w[1], 1, 1000, index)) return fail("layer-param takes an index and a picture");
            layer->layerParams[index] = resolvedPath(folder, w[2]);
        } else if (key == "project") {
            if (!needs(1)) return fail("project takes a file");
            layer->project = resolvedPath(folder, w[1]);
        } else if (key == "light-type") {
            if (!needs(1) || (w[1] != "parallel" && w[1] != "spot" && w[1] != "point" && w[1] != "ambient"))
                return fail("light-type is parallel, spot, point or ambient");
            layer->lightType = w[1];
        } else if (key == "video") {
            int on = 0;
            if (!needs(1) || !toInt(w[1], 0, 1, on)) return fail("video is 0 or 1");
            layer->videoOn = on != 0;
        } else if (key == "matrix") {
            CompositionLayer::MatrixKey keyed;
            // Seventeen values are the frame and the sixteen elements: w[2] goes to m[0] and w[17]
            // to m[15].
            if (!needs(17) || !toInt(w[1], 0, 1000000, keyed.frame)) return fail("matrix takes a frame and 16 values");
            for (int i = 0; i < 16; ++i)
                if (!toNumber(w[i + 2], keyed.m[i])) return fail("matrix takes a frame and 16 values");
            layer->matrices.push_back(keyed);
        } else if (key == "stream") {
            int stream = 0;
            // The word count includes the keyword and the stream number, so 3 to 6 words mean 1 to
            // 4 values.
            if (w.size() < 3 || w.size() > 6 || !toInt(w[1], 0, 1000, stream))
                return fail("stream takes a number and 1 to 4 values");
            std::vector<double> values;
            for (size_t i = 2; i < w.size(); ++i) {
                double value = 0.0;
                if (!toNumber(w[i], value)) return fail("stream takes a number and 1 to 4 values");
                values.push_back(value);
            }
            // Stored only after every value has parsed, and it replaces what an earlier line gave
            // this stream.
            layer->streams[stream] = values;
        } else if (key == "id") {
            // Starts at 1 because 0 in the field means that the layer's place serves as its id.
            if (!needs(1) || !toInt(w[1], 1, 1000000000, layer->id)) return fail("id takes a positive number");
        } else if (key == "source") {
            if (!needs(3) || !toInt(w[2], 1, 100000, layer->sourceWidth) ||
                !toInt(w[3], 1, 100000, layer->sourceHeight))
                return fail("source takes a name, a width and a height");
            // The name comes first on the line but is stored last, once both sizes have been
            // accepted.
            layer->sourceName = w[1];
        } else if (key == "source-aspect") {
            int den = 0;
            if (!needs(2) || !toInt(w[1], 1, 1000000, layer->sourceAspectNum) || !toInt(w[2], 1, 1000000, den))
                return fail("source-aspect takes two positive whole numbers");
            layer->sourceAspectDen = static_cast<unsigned>(den);
        } else if (key == "key") {
            CompositionLayer::Keyframe keyframe;
            int stream = 0;
            // Here 4 to 6 words mean 1 to 3 values, in keeping with the three dimensions that a
            // Keyframe's ease arrays hold.
            if (w.size() < 4 || w.size() > 6 || !toInt(w[1], 0, 1000, stream) ||
                !toInt(w[2], 0, 1000000, keyframe.frame))
                return fail("key takes a stream, a frame and 1 to 3 values");
            for (size_t i = 3; i < w.size(); ++i) {
                double value = 0.0;
                if (!toNumber(w[i], value)) return fail("key takes a stream, a frame and 1 to 3 values");
                keyframe.value.push_back(value);
            }
            // The first key of a stream creates its list and later ones are appended in line
            // order, unlike a stream line, which replaces.
            layer->keys[stream].push_back(keyframe);
        } else if (key == "sequence-data") {
            if (!needs(1)) return fail("sequence-data takes a file");
            layer->sequenceData = resolvedPath(folder, w[1]);
        } else {
            // Reached by a name that isLayerKeyword() lists but no branch above handles.
            return fail("unknown keyword");
        }
    }
    return true;
}

// If the file cannot be read, `out` keeps its former content, since only readComposition() resets
// it. That message names the path, whereas parse errors carry just the line number.
bool readCompositionFile(const std::string& path, Composition& out, std::string& error) {
    std::string text;
    if (!readWholeFile(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    // Passing the description's own folder makes relative picture and project paths independent of
    // the working directory.
    return readComposition(text, folderOf(path), out, error);
}
