/*
 * Sends debug text to the installed output, or else to standard error.
 */
#include "engine/platform/host/DebugOutput.h"

#include <cstdio>

namespace Quor::Platform::Host {

namespace {

class StandardError final : public DebugOutput {
public:
    void write(const char* text, size_t length) override {
        // Written by length, so the text needs no closing zero; null or empty text writes nothing.
        if (text && length)
            std::fwrite(text, 1, length, stderr);
    }
};

DebugOutput* installed = nullptr;

} // namespace

DebugOutput& theDebugOutput() {
    static StandardError standardError;
    return installed ? *installed : standardError;
}

void installDebugOutput(DebugOutput* output) { installed = output; }

} // namespace Quor::Platform::Host
