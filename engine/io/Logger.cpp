/*
 * Forwards print calls to an IPrintWriter when their level is at or below the logger's. The calls
 * return the logger itself, which is what lets them be chained; as each is tested separately, a
 * level change in the middle of a chain can cut a line short.
 */
#include "engine/io/Logger.h"

Logger::Logger(IPrintWriter* writer, bool owned) : writer_(writer), owned_(owned) {}

Logger::~Logger() {
    if (owned_)
        delete writer_;
}

Logger& Logger::println(int level) {
    // At the starting level of 4, println(4) passes and println(5) does nothing.
    if (passes(level))
        writer_->println();
    return *this;
}

// The value keeps its type, so the writer's overload for that type is the one called.
#define QUOR_LOGGER_PRINT(Type)                                                                    \
    Logger& Logger::print(int level, Type value) {                                                 \
        if (passes(level))                                                                         \
            writer_->print(value);                                                                 \
        return *this;                                                                              \
    }

QUOR_LOGGER_PRINT(const void*)
QUOR_LOGGER_PRINT(double)
QUOR_LOGGER_PRINT(float)
QUOR_LOGGER_PRINT(unsigned long)
QUOR_LOGGER_PRINT(long)
QUOR_LOGGER_PRINT(unsigned int)
QUOR_LOGGER_PRINT(int)
QUOR_LOGGER_PRINT(unsigned short)
QUOR_LOGGER_PRINT(short)
QUOR_LOGGER_PRINT(unsigned char)
QUOR_LOGGER_PRINT(char)
QUOR_LOGGER_PRINT(const std::string&)
QUOR_LOGGER_PRINT(const char*)

#undef QUOR_LOGGER_PRINT
