// Everything the global log writes while it lives. Given a level, the logger runs at it for
// that time and gets its own level back afterwards.
#pragma once
#include "engine/io/Logger.h"
#include "engine/io/MultiPrintWriter.h"
#include "engine/io/Writer.h"

#include <string>

namespace QuorTest {

class LogCapture : public Writer {
public:
    LogCapture() { theSystemPrintWriter.addWriter(this, false); }
    explicit LogCapture(int level) : LogCapture() {
        previousLevel_ = theLogger.getLevel();
        theLogger.setLevel(level);
    }
    ~LogCapture() override {
        theSystemPrintWriter.removeWriter(this);
        if (previousLevel_ >= 0)
            theLogger.setLevel(previousLevel_);
    }

    void writeChars(const char* chars, size_t count) override { text.append(chars, count); }

    // How often the text holds part.
    int count(const std::string& part) const {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
    // True when some line ends with these words.
    bool hasLine(const std::string& line) const {
        return text.find(line + "\r\n") != std::string::npos;
    }

    std::string text;

private:
    int previousLevel_ = -1;
};

} // namespace QuorTest
