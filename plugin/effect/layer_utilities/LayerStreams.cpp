// LayerStreams: single reads and writes of a layer's streams, each stream released before returning.
#include "plugin/effect/layer_utilities/LayerStreams.h"

#include <cstring>

using namespace hostsdk;

namespace {

// Disposes the stream on every path out of a read or a write.
class StreamHold {
public:
    StreamHold(LayerSuiteHandler& suites, HostStreamH stream) : suites_(suites), stream_(stream) {}
    ~StreamHold() {
        if (stream_ != nullptr) suites_.streams().disposeStream(suites_.ref(), stream_);
    }
    StreamHold(const StreamHold&) = delete;
    StreamHold& operator=(const StreamHold&) = delete;

private:
    LayerSuiteHandler& suites_;
    HostStreamH stream_;
};

} // namespace

Vector3 readLayerStream(LayerSuiteHandler& suites, int32_t pluginId, HostLayerH layer, int32_t stream,
                        const HostTime& time) {
    const StreamSuiteV7& streams = suites.streams();
    HostStreamH handle = nullptr;
    requireHost(streams.newLayerStream(suites.ref(), pluginId, layer, stream, &handle));
    StreamHold hold(suites, handle);
    HostStreamValue value;
    requireHost(streams.newStreamValue(suites.ref(), pluginId, handle, kTimeModeComp, &time, 0, &value));
    const Vector3 out{value.v[0], value.v[1], value.v[2]};
    streams.disposeStreamValue(suites.ref(), &value);
    return out;
}

int writeLayerStream(LayerSuiteHandler& suites, int32_t pluginId, HostLayerH layer, int32_t stream,
                     const Vector3& value) {
    const StreamSuiteV7& streams = suites.streams();
    HostStreamH handle = nullptr;
    const int made = streams.newLayerStream(suites.ref(), pluginId, layer, stream, &handle);
    if (made != 0) return made;
    StreamHold hold(suites, handle);
    HostStreamValue written;
    written.stream = handle;
    written.v[0] = value.x;
    written.v[1] = value.y;
    written.v[2] = value.z;
    return streams.setStreamValue(suites.ref(), pluginId, handle, &written);
}

HostTime layerCurrentTime(LayerSuiteHandler& suites, HostLayerH layer) {
    HostTime time;
    requireHost(suites.layers().currentTime(suites.ref(), layer, kTimeModeComp, &time));
    return time;
}

Matrix4 hostMatrixToMatrix4(const double host[16]) {
    Matrix4 matrix;
    std::memcpy(matrix.m, host, 16 * sizeof(double));
    return matrix;
}

void readHostLayerMatrix(LayerSuiteHandler& suites, HostLayerH layer, const HostTime& time, Matrix4& out) {
    // The host writes the 16 values straight into the matrix's rows, as GL reads them: copying them over from a
    // buffer of its own would stall on reading back what the host has only just stored.
    requireHost(suites.layers().layerToWorld(suites.ref(), layer, &time, &out.m[0][0]));
}

Matrix4 hostLayerMatrix(LayerSuiteHandler& suites, HostLayerH layer, const HostTime& time) {
    Matrix4 matrix;
    readHostLayerMatrix(suites, layer, time, matrix);
    return matrix;
}

Matrix4 anchorTranslation(const Vector3& anchor) {
    Matrix4 t;
    t.makeTranslation(anchor.x, -anchor.y, anchor.z);
    return t;
}

Matrix4 anchoredMatrix(const Vector3& anchor, const Matrix4& matrix) {
    // The translation's rows are the unit rows and (x, -y, z, 1). Every element is summed term by term in the
    // general product's order, its zero terms included: they decide the sign of a zero and carry a NaN or an
    // infinity along, so the result is the product's to the last bit.
    const double(&w)[4][4] = matrix.m;
    Matrix4 out = matrix; // storage only, every element is written below: a copy costs less than the identity
    for (int c = 0; c < 4; ++c) {
        const double z0 = w[0][c] * 0.0, z1 = w[1][c] * 0.0, z2 = w[2][c] * 0.0, z3 = w[3][c] * 0.0;
        out.m[0][c] = w[0][c] + z1 + z2 + z3;
        out.m[1][c] = z0 + w[1][c] + z2 + z3;
        out.m[2][c] = z0 + z1 + w[2][c] + z3;
        out.m[3][c] = anchor.x * w[0][c] + -anchor.y * w[1][c] + anchor.z * w[2][c] + w[3][c];
    }
    return out;
}
