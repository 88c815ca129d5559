// The level-filtered log. A log line is a chain of print calls with one level, ended
// by println with the same level:
//     theLogger.print(3, "Couldn't load ").print(3, name).println(3);
// A call whose level is above the logger's does nothing. Levels: 1 fatal, 2 errors,
// 3 warnings, 4 information and trace, 5 verbose trace. Lines carry no prefix; they
// end with "\r\n".
#pragma once
#include "engine/io/IPrintWriter.h"
#include "engine/io/LogChain.h"

#include <string>

class Logger {
public:
    // owned: the print writer is deleted with the logger. The level starts at 4.
    Logger(IPrintWriter* writer, bool owned);
    virtual ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    virtual Logger& println(int level);
    virtual Logger& print(int level, const void* p);
    virtual Logger& print(int level, double d);
    virtual Logger& print(int level, float f);
    virtual Logger& print(int level, unsigned long u);
    virtual Logger& print(int level, long l);
    virtual Logger& print(int level, unsigned int u);
    virtual Logger& print(int level, int i);
    virtual Logger& print(int level, unsigned short u);
    virtual Logger& print(int level, short s);
    virtual Logger& print(int level, unsigned char c);
    virtual Logger& print(int level, char c);
    virtual Logger& print(int level, const std::string& s);
    virtual Logger& print(int level, const char* text);

    void setLevel(int level) { level_ = level; }
    int getLevel() const { return level_; }

private:
    bool passes(int level) const { return level <= level_; }

    IPrintWriter* writer_;
    bool owned_;
    int level_ = 4;
};

// The log of the whole program, over theSystemPrintWriter.
extern Logger& theLogger;
