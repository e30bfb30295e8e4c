// OutputPort: a cached, serial-numbered value of a scene member, recomputed only when stale.
#include "scene/OutputPort.h"

#include "foundation/FlagScope.h"
#include "foundation/NameTable.h"
#include "scene/PortInput.h"
#include "scene/SceneMember.h"
#include "scene/Settings.h"

#include <atomic>

namespace {

// One counter for the whole process. It is atomic so that ports of different objects may be evaluated on
// different threads; the serials stay unique and increasing.
std::atomic<uint32_t> globalPortSerial{0};

} // namespace

uint32_t OutputPort::nextSerial() {
    noteGraphChange();
    return globalPortSerial.fetch_add(1, std::memory_order_relaxed) + 1;
}
uint32_t OutputPort::currentSerial() {
    return globalPortSerial.load(std::memory_order_relaxed);
}

OutputPort::OutputPort(const char* name, SceneMember* owner) : owner_(owner) {
    const PortKey kept = internPortName(name);
    nameHash_ = kept.hash;
    name_ = kept.name;
    owner->registerPort(this);
}

OutputPort::~OutputPort() {
    owner_->unregisterPort(this);
    delete settings_;
}

void OutputPort::markDirty() {
    dirty_ = true;
    owner_->notePortChange();
    noteGraphChange();
}

void OutputPort::addInput(PortInput* input) {
    if (inputCount_ < kInlineInputs)
        inlineInputs_[inputCount_] = input;
    else
        moreInputs_.append(input);
    ++inputCount_;
}

void OutputPort::clearValue() {}

bool OutputPort::isUpToDate() {
    if (dirty_) return false;
    // Reached again through its own upstream chain: a link cycle can never be fresh.
    if (testing_) return false;
    // Nothing that could make a port stale happened since this one was last found fresh.
    const uint64_t epoch = graphEpoch_.load(std::memory_order_relaxed);
    const uint64_t bindings = NameTable::bindingGeneration();
    if (freshEpoch_ == epoch && freshBindings_ == bindings) return true;
    FlagScope scope(testing_);
    for (int i = 0; i < inputCount_; ++i) {
        if (!inputAt(i)->isInputUpToDate()) {
            dirty_ = true;
            owner_->notePortChange();
            return false;
        }
    }
    // Taken before the walk: a change during it leaves an epoch that no longer matches.
    freshEpoch_ = epoch;
    freshBindings_ = bindings;
    return true;
}

void OutputPort::stamp() {
    if (stamping_) return;
    FlagScope scope(stamping_);
    dirty_ = false;
    owner_->notePortChange();
    serial_ = nextSerial();
    for (int i = 0; i < inputCount_; ++i) inputAt(i)->stampUpstream();
}

bool OutputPort::hasUnlinkedInput() {
    for (int i = 0; i < inputCount_; ++i) {
        if (inputAt(i)->upstream() == nullptr) return true;
    }
    return false;
}

void OutputPort::setSettings(const Settings* settings) {
    if (settings == nullptr) return;
    if (settings_ == nullptr) {
        settings_ = settings->clone();
        dirty_ = true;
    } else if (settings->differsFrom(*settings_)) {
        Settings* copy = settings->clone();
        delete settings_;
        settings_ = copy;
        dirty_ = true;
    } else {
        return;
    }
    owner_->notePortChange();
    // The held settings are what inputs downstream compare their required settings with.
    noteGraphChange();
}

void* OutputPort::evaluateWith(const Settings* settings) {
    setSettings(settings);
    return evaluate();
}

void* OutputPort::evaluate() {
    if (evaluating_) return nullptr; // a link cycle: the compute that asked can only fail
    FlagScope scope(evaluating_);
    if (!isUpToDate()) {
        if (!compute(settings_)) return nullptr;
        dirty_ = false;
        owner_->notePortChange();
        serial_ = nextSerial();
    }
    return value();
}

void* OutputPort::get() {
    return evaluate();
}
void* OutputPort::getWith(const Settings* settings) {
    return evaluateWith(settings);
}
