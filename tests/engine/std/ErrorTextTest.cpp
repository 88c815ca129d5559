#include "engine/std/ErrorText.h"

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
        {"int", [] { throw 42; }, "unknown error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Quor::Std::describeError(caught(c.thrower)), c.expected);
    }
}

} // namespace
