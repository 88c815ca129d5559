// Collects what the global log writes while it lives, with the logger at level 4, so that a
// test can see the warnings and errors a piece of code logs.
#pragma once
#include "engine/io/Logger.h"
#include "engine/io/MultiPrintWriter.h"
#include "engine/io/Writer.h"

#include <string>

namespace QuorTest {

class LogCapture : public Writer {
public:
    LogCapture() : savedLevel_(theLogger.getLevel()) {
        theSystemPrintWriter.addWriter(this, false);
        theLogger.setLevel(4);
    }
    ~LogCapture() override {
        theSystemPrintWriter.removeWriter(this);
        theLogger.setLevel(savedLevel_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void writeChars(const char* chars, size_t count) override { text.append(chars, count); }

    std::string text;

private:
    int savedLevel_;
};

} // namespace QuorTest
