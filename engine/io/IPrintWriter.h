// Prints values as text and ends lines with "\r\n".
#pragma once
#include <cstddef>
#include <string>

// Offers one print and one println for each kind of value, and the argument's static type picks
// between them. A bool or a signed char has no form of its own and goes to the int one, while a
// pointer to anything but characters goes to the const void* one. A long long fits several forms
// equally well and needs a cast.
class IPrintWriter {
public:
    virtual ~IPrintWriter() = default;
    virtual bool checkError() = 0;
    virtual void clearError() = 0;

    virtual void print(const void* p) = 0;
    virtual void print(double d) = 0;
    virtual void print(float f) = 0;
    virtual void print(unsigned long u) = 0;
    virtual void print(long l) = 0;
    virtual void print(unsigned int u) = 0;
    virtual void print(int i) = 0;
    virtual void print(unsigned short u) = 0;
    virtual void print(short s) = 0;
    virtual void print(unsigned char c) = 0;
    virtual void print(char c) = 0;
    virtual void print(const std::string& s) = 0;
    virtual void print(const char* chars, size_t count) = 0;
    // Without this form a string literal would go to the const void* one, since that conversion
    // ranks before making a std::string.
    virtual void print(const char* text) = 0;

    virtual void println(const void* p) = 0;
    virtual void println(double d) = 0;
    virtual void println(float f) = 0;
    virtual void println(unsigned long u) = 0;
    virtual void println(long l) = 0;
    virtual void println(unsigned int u) = 0;
    virtual void println(int i) = 0;
    virtual void println(unsigned short u) = 0;
    virtual void println(short s) = 0;
    virtual void println(unsigned char c) = 0;
    virtual void println(char c) = 0;
    virtual void println(const std::string& s) = 0;
    virtual void println(const char* chars, size_t count) = 0;
    virtual void println(const char* text) = 0;
    virtual void println() = 0;
};
