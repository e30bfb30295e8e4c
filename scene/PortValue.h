#pragma once

#include <atomic>

// The value of a port whose value is big (a mesh, a display geometry), made the first time anything asks for it.
// Every object makes its ports in three variants, and most of them are never computed: a title's letters show in
// the preview variant, the render variant waits for a render and the flat one for the flat view. Values made up
// front only filled memory (a title of thousands of letters kept megabytes of empty meshes), and rebuilding the
// letters cost as much as touching it. Scenes are evaluated on several threads at once, so a value is put in place
// with one compare-and-swap; a thread that lost the race drops its copy and takes the one in place. Once made, a
// value stays at its address until the port goes.
template <class Value>
class PortValue {
public:
    PortValue() = default;
    ~PortValue() { delete made_.load(std::memory_order_relaxed); }
    PortValue(const PortValue&) = delete;
    PortValue& operator=(const PortValue&) = delete;

    Value& get() {
        Held* held = made_.load(std::memory_order_acquire);
        return held != nullptr ? held->value : make();
    }
    Value& operator*() { return get(); }
    Value* operator->() { return &get(); }

    // The value when it was made, else null: clearing a value never made has nothing to do.
    Value* ifMade() const {
        Held* held = made_.load(std::memory_order_acquire);
        return held != nullptr ? &held->value : nullptr;
    }

private:
    // The value is deleted as exactly the type it was made, also where that type has virtual functions but no
    // virtual destructor (a mesh).
    struct Held {
        Value value;
    };

    Value& make() {
        auto* fresh = new Held();
        Held* expected = nullptr;
        if (made_.compare_exchange_strong(expected, fresh, std::memory_order_acq_rel)) return fresh->value;
        delete fresh;
        return expected->value;
    }

    std::atomic<Held*> made_{nullptr};
};
