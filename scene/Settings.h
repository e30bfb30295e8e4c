#pragma once

// Parameters of a port. Records hold plain values; whoever holds a clone deletes it.
class Settings {
public:
    virtual ~Settings() = default;
    // True when the two records (of the same class) hold different values.
    virtual bool differsFrom(const Settings& other) const = 0;
    virtual Settings* clone() const = 0;
};
