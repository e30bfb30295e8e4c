#pragma once

class CommandIO;

// A keyword line of reals in "%g" form, built straight into the stream's line buffer: the element caches write
// ten such lines each, and a scene holds hundreds of thousands of caches, so the formatted print's parsing of its
// format for every number is too slow. Each text is what "%g" prints.
class RealLine {
public:
    explicit RealLine(CommandIO* io);

    RealLine& text(const char* text);
    // One blank, then the real as "%g" prints it.
    RealLine& real(double value);
    // The line break, and the line written.
    int write();

private:
    char* out_;
    char* end_;
    CommandIO* io_;
};
