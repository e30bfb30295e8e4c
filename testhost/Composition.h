#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A composition as the test host holds it, read from keyword text, one keyword and its values a line ('#'
// starts a comment):
//   size 640 480            aspect 1 1 (pixel aspect as a ratio)
//   rate 24                 duration 48 (frames)
//   layer "Title"           starts a layer; the keywords below belong to the last layer
//   kind solid|picture      color r g b a (solid)    picture <png> (relative to the description's folder)
//   3d 0|1                  in <frame>               transform <frame> <x> <y> <z>
//   length <frames>         the layer's duration (without one it lasts to the composition's end)
//   effect <name>           the layer carries the effect (the first such layer is the one driven)
//   param <index> <value>   a value of the effect's parameter
//   layer-param <index> <png>  the picture the effect's layer parameter of that index is given
//   project <file.ova>      the effect starts from this saved project, as a host project holding it would
//                           hand it over; sequence-data <file> hands over the flat data saved by a host
//   kind camera|light       a 3D camera or light layer; video 0|1 switches it off or on
//   light-type parallel|spot|point|ambient
//   matrix <frame> <16 values>  the layer-to-world matrix from that frame on (row-major, the host's axes);
//                           without one, the transform's translation
//   stream <number> <values>    a stream's value (up to four numbers; expressions count as plain values):
//                           zoom 11, depth of field 12, focus distance 13, blur level 15, intensity 16,
//                           colour 17, cone angle 18, cone feather 19, shadow darkness 20, shadow diffusion 21,
//                           casts shadows 28; the transform streams anchor 0, position 1, scale 2, Z rotation 3,
//                           X rotation 8, Y rotation 9 and orientation 10 are what the layer tools read and write
//   kind text               a text layer (no source)
//   id <n>                  the host's layer id (without one: its place in the composition, counted from 1)
//   source <name> <w> <h>   the layer's source item: its name and size (a solid or picture without one has the
//                           composition's size and no name); source-aspect <num> <den>
//   key <stream> <frame> <values>  a keyframe of the stream
//   select <layer number>...  (composition) the selected layers, in the order they were selected
//   time <frame>            (composition) the current time;  no-active-comp: no composition is active
struct CompositionLayer {
    std::string name;
    std::string kind = "solid";
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::string picture;
    bool threeD = false;
    int inPoint = 0;
    int64_t length = 0; // frames; 0 lasts to the composition's end
    struct Placement {
        int frame = 0;
        double x = 0.0, y = 0.0, z = 0.0;
    };
    std::vector<Placement> transforms;
    std::string effect;
    std::map<int, double> params;
    // The pictures (PNG files) the effect's layer parameters are given, by parameter index.
    std::map<int, std::string> layerParams;
    std::string project;
    std::string sequenceData;
    std::string lightType = "point";
    bool videoOn = true;
    struct MatrixKey {
        int frame = 0;
        double m[16] = {};
    };
    std::vector<MatrixKey> matrices;
    std::map<int, std::vector<double>> streams;
    int id = 0; // 0: the layer's place, counted from 1
    std::string sourceName;
    int sourceWidth = 0; // 0: the composition's size
    int sourceHeight = 0;
    int sourceAspectNum = 1;
    unsigned sourceAspectDen = 1;
    int32_t flags = 1; // the host's layer flags; bit 0 the video switch
    struct Keyframe {
        int frame = 0;
        std::vector<double> value;
        std::vector<double> inTangent, outTangent;
        // Speed and influence in and out, per dimension.
        double easeIn[3][2] = {};
        double easeOut[3][2] = {};
        int32_t flags = 0;
        int32_t inInterpolation = 1;
        int32_t outInterpolation = 1;
    };
    // A mask or a character's outline: vertices of x, y, in tangent x, y, out tangent x, y. A closed path has
    // as many segments as vertices (its last segment returns to the first vertex).
    struct Path {
        std::vector<std::vector<double>> vertices;
        bool open = false;
        std::vector<Keyframe> keys; // a mask's outline keyframes
    };
    std::vector<Path> masks;
    std::vector<Path> textOutlines;
    std::map<int, std::vector<Keyframe>> keys;
    // The layer ids the effect's layer parameters hold, by parameter index.
    std::map<int, int> layerParamIds;
};

struct Composition {
    int width = 640;
    int height = 480;
    int aspectNum = 1;
    unsigned aspectDen = 1;
    int rate = 24;
    int duration = 48;
    std::vector<CompositionLayer> layers;
    // The selected layers' places (from 0), in selection order.
    std::vector<int> selection;
    int currentFrame = 0;
    bool activeComp = true;

    // The layer carrying the effect, or null.
    const CompositionLayer* effectLayer() const;
};

// Reads the description: true, or false with the line and what was wrong in `error`. Paths of pictures and
// projects are made absolute against `folder`.
bool readComposition(const std::string& text, const std::string& folder, Composition& out, std::string& error);
bool readCompositionFile(const std::string& path, Composition& out, std::string& error);
