/*
 * Turns values into text for an inner writer and records failures instead of throwing them.
 * Numbers go through printFormatted to the const char* print, and text leaves through the write
 * methods, which run the FilterWriter versions inside guarded. A caller can print a whole report
 * and ask checkError once at the end, since error_ stays set until clearError.
 */
#include "engine/io/PrintWriter.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

PrintWriter::PrintWriter(IWriter* inner, bool owned) : FilterWriter(inner, owned) {}

PrintWriter::~PrintWriter() = default;

bool PrintWriter::checkError() { return error_; }

void PrintWriter::clearError() { error_ = false; }

template <typename F>
void PrintWriter::guarded(F&& write) {
    // Catches anything, not just IOException. A set error_ does not block later writes: they are
    // still tried.
    try {
        write();
    } catch (...) {
        error_ = true;
    }
}

template <typename T>
void PrintWriter::printFormatted(const char* format, T value) {
    // Room for every double in "%f" (up to 309 integer digits).
    char text[384];
    // The longest finite value takes a sign, 309 digits, the point and 6 decimals, 317 characters
    // in all, so the NUL fits too.
    std::snprintf(text, sizeof text, format, value);
    print(static_cast<const char*>(text));
}

void PrintWriter::write(const std::string& text) {
    // The qualified name matters: a plain write(text) would come back to this method and recurse.
    guarded([&] { FilterWriter::write(text); });
}
void PrintWriter::writeChars(const char* chars, size_t count) {
    guarded([&] { FilterWriter::writeChars(chars, count); });
}
void PrintWriter::writeBytes(const void* data, size_t count) {
    guarded([&] { FilterWriter::writeBytes(data, count); });
}
void PrintWriter::writeString(const char* text) {
    guarded([&] { FilterWriter::writeString(text); });
}
void PrintWriter::writeChar(char c) {
    guarded([&] { FilterWriter::writeChar(c); });
}

// "0x" and the address in hexadecimal (the C library's own %p would add a second "0x").
void PrintWriter::print(const void* p) {
    // PRIxPTR fits the width of uintptr_t on the platform; address 255 prints as 0xff.
    printFormatted("0x%" PRIxPTR, reinterpret_cast<uintptr_t>(p));
}
// "%f" gives six decimals, so 1.5 prints as 1.500000.
void PrintWriter::print(double d) { printFormatted("%f", d); }
void PrintWriter::print(float f) { printFormatted("%f", static_cast<double>(f)); }
void PrintWriter::print(unsigned long u) { printFormatted("%lu", u); }
void PrintWriter::print(long l) { printFormatted("%li", l); }
void PrintWriter::print(unsigned int u) { printFormatted("%u", u); }
void PrintWriter::print(int i) { printFormatted("%i", i); }
void PrintWriter::print(unsigned short u) { printFormatted("%u", static_cast<unsigned int>(u)); }
void PrintWriter::print(short s) { printFormatted("%i", static_cast<int>(s)); }

// Codes from 128 up are printed as numbers.
void PrintWriter::print(unsigned char c) {
    // Code 65 prints as A and 200 as the digits 200. The cast to unsigned short picks the numeric
    // overload; passing c itself would call this method again.
    if (c < 128)
        writeChar(static_cast<char>(c));
    else
        print(static_cast<unsigned short>(c));
}
void PrintWriter::print(char c) { writeChar(c); }
void PrintWriter::print(const std::string& s) { write(s); }
void PrintWriter::print(const char* chars, size_t count) { writeChars(chars, count); }
void PrintWriter::print(const char* text) { writeString(text); }

// The value and the line end are separate guarded writes, so a failure in the first does not stop
// the second.
void PrintWriter::println(const void* p) {
    print(p);
    println();
}
void PrintWriter::println(double d) {
    print(d);
    println();
}
void PrintWriter::println(float f) {
    print(f);
    println();
}
void PrintWriter::println(unsigned long u) {
    print(u);
    println();
}
void PrintWriter::println(long l) {
    print(l);
    println();
}
void PrintWriter::println(unsigned int u) {
    print(u);
    println();
}
void PrintWriter::println(int i) {
    print(i);
    println();
}
void PrintWriter::println(unsigned short u) {
    print(u);
    println();
}
void PrintWriter::println(short s) {
    print(s);
    println();
}
void PrintWriter::println(unsigned char c) {
    print(c);
    println();
}
void PrintWriter::println(const std::string& s) {
    print(s);
    println();
}
void PrintWriter::println(const char* chars, size_t count) {
    print(chars, count);
    println();
}
void PrintWriter::println(const char* text) {
    print(text);
    println();
}

void PrintWriter::println(char c) {
    // Unlike the other forms, this sends the value and the line end in a single write. The array
    // has no NUL, so the count must go with it.
    const char line[3] = {c, '\r', '\n'};
    print(line, 3);
}

// The count of 2 leaves out the literal's NUL.
void PrintWriter::println() { writeBytes("\r\n", 2); }
