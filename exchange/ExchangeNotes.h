#pragma once
// The messages a model reader or writer leaves for the user while it goes on: a reference out of range, an
// object without geometry. The caller shows them (a console, a log panel) or drops them; the readers never
// print. A damaged file can hold millions of bad references, so only the first kKeptNotes texts are kept and
// the rest only counted.

#include <string>
#include <vector>

class ExchangeNotes {
public:
    static constexpr int kKeptNotes = 1000;

    void add(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Every note added, kept or not.
    long total() const { return total_; }
    int keptCount() const { return static_cast<int>(kept_.size()); }
    const std::string& kept(int i) const { return kept_[i]; }
    // Whether a kept note equals the text.
    bool contains(const std::string& text) const;
    void clear();

private:
    std::vector<std::string> kept_;
    long total_ = 0;
};
