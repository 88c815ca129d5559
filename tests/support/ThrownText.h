// The engine reports its failures by throwing bare texts, and a few checks by throwing the
// integer code Quor::Std::BAD_VALUE; tests compare what was thrown.
#pragma once
#include <climits>
#include <string>

namespace QuorTest {

// Runs f and returns the text it threw (bare or a string object), or "<nothing thrown>"
// when it returned.
template <class F>
std::string thrownText(F&& f) {
    try {
        f();
    } catch (const char* text) {
        return text;
    } catch (const std::string& text) {
        return text;
    }
    return "<nothing thrown>";
}

// What thrownCode answers when f returned.
constexpr int NOTHING_THROWN = INT_MIN;

// Runs f and returns the integer it threw, or NOTHING_THROWN when it returned.
template <class F>
int thrownCode(F&& f) {
    try {
        f();
    } catch (int code) {
        return code;
    }
    return NOTHING_THROWN;
}

} // namespace QuorTest
