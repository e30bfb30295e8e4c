// Maps the opaque handles of the layer to the objects they name. Numbers are never reused, so
// a handle kept after its object went away finds nothing instead of a newer object.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace kinemora::win {

template <class T>
class HandleTable {
public:
    explicit HandleTable(std::uintptr_t firstNumber) : next_(firstNumber) {}

    std::uintptr_t add(std::unique_ptr<T> object) {
        const std::uintptr_t number = next_;
        next_ += 4;
        objects_.emplace(number, std::move(object));
        return number;
    }

    T* find(std::uintptr_t number) const {
        auto it = objects_.find(number);
        return it == objects_.end() ? nullptr : it->second.get();
    }

    std::unique_ptr<T> remove(std::uintptr_t number) {
        auto it = objects_.find(number);
        if (it == objects_.end()) return nullptr;
        std::unique_ptr<T> object = std::move(it->second);
        objects_.erase(it);
        return object;
    }

    std::size_t size() const { return objects_.size(); }

private:
    std::unordered_map<std::uintptr_t, std::unique_ptr<T>> objects_;
    std::uintptr_t next_;
};

} // namespace kinemora::win
