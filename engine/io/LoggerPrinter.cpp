/*
 * Adapts a Logger to the IPrintWriter interface. A print of a single value goes to the logger's
 * overload for the same type with level_ added, and a println with a value is that print followed
 * by the bare println. Filtering stays in the logger, so a change of its level takes effect on the
 * next call made here.
 */
#include "engine/io/LoggerPrinter.h"

// The pointer is stored unchecked and the prints go through it, so the logger must outlive this
// printer unless it is owned.
LoggerPrinter::LoggerPrinter(Logger* logger, int level, bool owned)
    : logger_(logger), level_(level), owned_(owned) {}

LoggerPrinter::~LoggerPrinter() {
    if (owned_)
        delete logger_;
}

// No failure is recorded here, so the answer is constant and clearError has nothing to reset.
bool LoggerPrinter::checkError() { return false; }

void LoggerPrinter::clearError() {}

void LoggerPrinter::print(const void* p) { logger_->print(level_, p); }
void LoggerPrinter::print(double d) { logger_->print(level_, d); }
void LoggerPrinter::print(float f) { logger_->print(level_, f); }
void LoggerPrinter::print(unsigned long u) { logger_->print(level_, u); }
void LoggerPrinter::print(long l) { logger_->print(level_, l); }
void LoggerPrinter::print(unsigned int u) { logger_->print(level_, u); }
void LoggerPrinter::print(int i) { logger_->print(level_, i); }
void LoggerPrinter::print(unsigned short u) { logger_->print(level_, u); }
void LoggerPrinter::print(short s) { logger_->print(level_, s); }
void LoggerPrinter::print(unsigned char c) { logger_->print(level_, c); }
void LoggerPrinter::print(char c) { logger_->print(level_, c); }
void LoggerPrinter::print(const std::string& s) { logger_->print(level_, s); }
void LoggerPrinter::print(const char* text) { logger_->print(level_, text); }

// Logger has no overload for a counted run, so the characters go one by one through its char
// overload. No NUL is needed at the end, and a count of 0 prints nothing.
void LoggerPrinter::print(const char* chars, size_t count) {
    for (size_t i = 0; i < count; ++i)
        logger_->print(level_, chars[i]);
}

void LoggerPrinter::println(const void* p) {
    print(p);
    println();
}
void LoggerPrinter::println(double d) {
    print(d);
    println();
}
void LoggerPrinter::println(float f) {
    print(f);
    println();
}
void LoggerPrinter::println(unsigned long u) {
    print(u);
    println();
}
void LoggerPrinter::println(long l) {
    print(l);
    println();
}
void LoggerPrinter::println(unsigned int u) {
    print(u);
    println();
}
void LoggerPrinter::println(int i) {
    print(i);
    println();
}
void LoggerPrinter::println(unsigned short u) {
    print(u);
    println();
}
void LoggerPrinter::println(short s) {
    print(s);
    println();
}
void LoggerPrinter::println(unsigned char c) {
    print(c);
    println();
}
void LoggerPrinter::println(char c) {
    print(c);
    println();
}
void LoggerPrinter::println(const std::string& s) {
    print(s);
    println();
}
// An empty run still ends the line.
void LoggerPrinter::println(const char* chars, size_t count) {
    print(chars, count);
    println();
}
void LoggerPrinter::println(const char* text) {
    print(text);
    println();
}
// The other println forms end here, with the same level as their value.
void LoggerPrinter::println() { logger_->println(level_); }
