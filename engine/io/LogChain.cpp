#include "engine/io/LogChain.h"

#include "engine/io/DefaultSystemOutWriter.h"
#include "engine/io/Logger.h"
#include "engine/io/MultiPrintWriter.h"

#include <new>

namespace {

// Storage that static initialisation leaves alone: it holds nothing until
// LogChainInit builds the object in it, so the global references below are fixed
// before any code runs.
template <typename T>
union Slot {
    constexpr Slot() : none() {}
    ~Slot() {}
    char none;
    T value;
};

Slot<DefaultSystemOutWriter> systemOut;
Slot<MultiPrintWriter> systemPrint;
Slot<Logger> logger;
int chainUsers = 0;

} // namespace

DefaultSystemOutWriter& theSystemOutWriter = systemOut.value;
MultiPrintWriter& theSystemPrintWriter = systemPrint.value;
Logger& theLogger = logger.value;

LogChainInit::LogChainInit() {
    if (chainUsers++ > 0)
        return;
    new (&systemOut.value) DefaultSystemOutWriter();
    new (&systemPrint.value) MultiPrintWriter(&systemOut.value, false);
    new (&logger.value) Logger(&systemPrint.value, false);
}

LogChainInit::~LogChainInit() {
    if (--chainUsers > 0)
        return;
    logger.value.~Logger();
    systemPrint.value.~MultiPrintWriter();
    systemOut.value.~DefaultSystemOutWriter();
}
