#pragma once

template <class T>
class DynArray;

// A growable 8-bit string. The bytes are not NUL-terminated inside the block; the length alone
// bounds the text, so embedded NUL bytes can be stored by byte-wise appends. Copies between strings go through
// the C-text form and therefore end at the first NUL byte (the copy constructor alone keeps every byte).
//
// `cString` answers a per-thread scratch buffer that stays valid until the next `cString` on the same thread.
class AString {
public:
    AString();
    AString(const AString& other);
    ~AString();

    // Copies the other's text up to its first NUL; keeps this string's block, capacity and grow step.
    AString& operator=(const AString& other);

    static AString fromCString(const char* text);
    static AString fromChar(char c);
    static AString fromInt(int value);
    static AString fromUnsigned(unsigned long value);
    static AString fromDouble(double value, int decimals);

    void assignCString(const char* text);

    // Appends n bytes by the growth rule; answers the old length.
    int append(const char* bytes, int n);
    int appendCString(const char* text);
    // Appends one byte, a NUL byte included; answers its index.
    int appendByte(char c);

    static AString concat(const AString& left, const AString& right);
    static AString concat(const AString& left, const char* text);

    // Exactly n bytes of storage unless n is below the length or already the capacity.
    void reserve(int n);

    const char* cString() const;
    char* copyTo(char* buffer, int size) const;
    double toDouble() const;
    int toInt() const;

    bool isEmpty() const { return length_ == 0; }
    int length() const { return length_; }
    int capacity() const { return capacity_; }
    int growStep() const { return growStep_; }
    const char* data() const { return data_; }
    char byteAt(int index) const { return data_[index]; }

    int indexOf(char c) const;
    int lastIndexOf(char c) const;
    bool equals(const AString& other) const;
    bool notEquals(const AString& other) const { return !equals(other); }
    bool operator==(const AString& other) const { return equals(other); }
    // -1, 0 or 1; bytes compare as signed 8-bit values and a prefix sorts first.
    int compare(const AString& other) const;

    // Bytes first..last inclusive; first below 0 is 0, last beyond the end or below 0 is the end.
    AString substring(int first, int last) const;

private:
    char* data_ = nullptr;
    int length_ = 0;
    int capacity_ = 0;
    int growStep_ = 128;
};

int compareIgnoreCase(const AString& a, const AString& b);

// Splits at runs of blanks, tabs and line feeds (not carriage returns); no empty fields. `out` is emptied first.
int splitOnWhitespace(const char* text, DynArray<AString>& out);
// Splits at every byte of `separators`, keeping empty fields; the text after the last separator is always a field.
int splitOnChars(const char* text, DynArray<AString>& out, const char* separators);
