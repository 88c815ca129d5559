// Prints values through an inner writer. A write that fails (throws anything) never
// reaches the caller: it sets the error flag, which only clearError clears.
#pragma once
#include "engine/io/FilterWriter.h"
#include "engine/io/IPrintWriter.h"

// Prints typed values as text through the inner writer, alongside the plain writes it takes over.
// Since no failure is thrown to the caller, code that must know whether its output got through has
// to ask checkError afterwards. The flag is shared by the whole object, so it tells that some
// write failed since the last clearError, not which one.
class PrintWriter : public FilterWriter, public IPrintWriter {
public:
    // owned: the inner writer is deleted with this one.
    PrintWriter(IWriter* inner, bool owned);
    ~PrintWriter() override;

    bool checkError() override;
    void clearError() override;

    void write(const std::string& text) override;
    void writeChars(const char* chars, size_t count) override;
    void writeBytes(const void* data, size_t count) override;
    void writeString(const char* text) override;
    void writeChar(char c) override;

    // The argument's static type picks the overload: bool and signed char promote to int and so go
    // to print(int), while a pointer to something other than char comes here and not to the text
    // forms.
    void print(const void* p) override;
    void print(double d) override;
    void print(float f) override;
    void print(unsigned long u) override;
    void print(long l) override;
    void print(unsigned int u) override;
    void print(int i) override;
    void print(unsigned short u) override;
    void print(short s) override;
    void print(unsigned char c) override;
    void print(char c) override;
    void print(const std::string& s) override;
    void print(const char* chars, size_t count) override;
    void print(const char* text) override;

    void println(const void* p) override;
    void println(double d) override;
    void println(float f) override;
    void println(unsigned long u) override;
    void println(long l) override;
    void println(unsigned int u) override;
    void println(int i) override;
    void println(unsigned short u) override;
    void println(short s) override;
    void println(unsigned char c) override;
    void println(char c) override;
    void println(const std::string& s) override;
    void println(const char* chars, size_t count) override;
    void println(const char* text) override;
    void println() override;

private:
    // Takes the write as a callable of any type, so a lambda can be passed without being wrapped.
    template <typename F>
    void guarded(F&& write);
    template <typename T>
    void printFormatted(const char* format, T value);

    // Starts clear, so a new writer reports no error before its first write.
    bool error_ = false;
};
