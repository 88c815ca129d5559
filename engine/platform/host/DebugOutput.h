// The debugger's output: the first target of every log line. Here it is the process's
// standard error.
#pragma once
#include <cstddef>

namespace Quor::Platform::Host {

class DebugOutput {
public:
    virtual ~DebugOutput() = default;
    // Writes the bytes as they are (no line end added).
    virtual void write(const char* text, size_t length) = 0;
};

// The output in use: standard error, unless a test installed another.
DebugOutput& theDebugOutput();
// Installs an output (not owned); nullptr puts standard error back.
void installDebugOutput(DebugOutput* output);

} // namespace Quor::Platform::Host
