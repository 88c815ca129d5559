// A print writer that prints into a Logger at one fixed level, for code that prints
// reports to an IPrintWriter. It never reports an error.
#pragma once
#include "engine/io/IPrintWriter.h"
#include "engine/io/Logger.h"

class LoggerPrinter : public IPrintWriter {
public:
    // owned: the logger is deleted with the printer.
    LoggerPrinter(Logger* logger, int level, bool owned);
    ~LoggerPrinter() override;
    LoggerPrinter(const LoggerPrinter&) = delete;
    LoggerPrinter& operator=(const LoggerPrinter&) = delete;

    bool checkError() override;
    void clearError() override;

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
    Logger* logger_;
    int level_;
    bool owned_;
};
