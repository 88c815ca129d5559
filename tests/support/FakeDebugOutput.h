// Captures what is written to the debug output; installed for its lifetime.
#pragma once
#include "engine/platform/host/DebugOutput.h"

#include <string>
#include <vector>

namespace QuorTest {

class FakeDebugOutput : public Quor::Platform::Host::DebugOutput {
public:
    FakeDebugOutput() { Quor::Platform::Host::installDebugOutput(this); }
    ~FakeDebugOutput() override { Quor::Platform::Host::installDebugOutput(nullptr); }
    FakeDebugOutput(const FakeDebugOutput&) = delete;
    FakeDebugOutput& operator=(const FakeDebugOutput&) = delete;

    void write(const char* text, size_t length) override {
        pieces.emplace_back(text, length);
        all.append(text, length);
    }

    std::vector<std::string> pieces; // one per write
    std::string all;
};

} // namespace QuorTest
