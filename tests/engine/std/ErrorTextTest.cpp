#include "engine/std/ErrorText.h"
#include "engine/io/IOException.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

std::exception_ptr caught(const std::function<void()>& thrower) {
    try {
        thrower();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

struct OwnError : std::logic_error {
    OwnError() : std::logic_error("own error") {}
};

TEST(ErrorTextTest, TextOfEveryKindOfThrow) {
    char writable[] = "writable text";
    const struct {
        const char* name;
        std::function<void()> thrower;
        std::string expected;
    } cases[] = {
        {"bare text", [] { throw "bare text"; }, "bare text"},
        {"null text", [] { throw static_cast<const char*>(nullptr); }, ""},
        {"char array", [&] { throw writable; }, "writable text"},
        {"std::string", [] { throw std::string("a string"); }, "a string"},
        {"std::exception", [] { throw std::runtime_error("runtime"); }, "runtime"},
        {"derived exception", [] { throw OwnError(); }, "own error"},
        // What reached the player as "unknown error" before.
        {"the engine's error code", [] { throw 3; }, "Invalid value or size (error code 3)"},
        {"another code", [] { throw 42; }, "Error code 42"},
        {"a stream failure", [] { throw IOException(); },
         "A read or write failed, or the data ended too early"},
        {"a file's failure", [] { throw FileException("Is a directory", false); },
         "Is a directory"},
        {"anything else", [] { throw 1.5; }, "unknown error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Quor::Std::describeError(caught(c.thrower)), c.expected);
    }
}

} // namespace
