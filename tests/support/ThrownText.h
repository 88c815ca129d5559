// The engine reports its failures by throwing bare texts; tests compare those texts.
#pragma once
#include <string>

namespace QuorTest {

// Runs f and returns the bare text it threw, or "<nothing thrown>" when it returned.
template <class F>
std::string thrownText(F&& f) {
    try {
        f();
    } catch (const char* text) {
        return text;
    }
    return "<nothing thrown>";
}

} // namespace QuorTest
