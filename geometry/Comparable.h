#pragma once

// A key that can be sorted and made unique (UniqueSet). Every key in one set is of the same concrete type.
class Comparable {
public:
    // -1, 0 or 1 when this key sorts before, equal to or after the other.
    virtual int compare(const Comparable& other) const = 0;

protected:
    ~Comparable() = default;
};
