/*
 * Checks that describeError turns a captured exception of widely different types into readable
 * text. Each case throws inside a small function, caught() stores the exception as a
 * std::exception_ptr, and describeError receives that pointer instead of running inside a handler.
 * The XML library's exceptions have a fixture of their own, since they need the library
 * initialised.
 */
#include "engine/std/ErrorText.h"
#include "engine/io/IOException.h"
#include "engine/std/ErrorCode.h"
#include "engine/xml/XercesString.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/RuntimeException.hpp>

#include <functional>
#include <stdexcept>

namespace {

// The returned pointer keeps the exception object alive after the handler ends, so it can be
// described later. A thrower that throws nothing gives a null pointer.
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

// The XML library's exceptions carry their messages as its own characters; the library is
// running while they are made and described.
class XmlErrorText : public ::testing::Test {
protected:
    // Initialize and Terminate are paired around each test, and the text is extracted before
    // TearDown runs.
    void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
    void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

TEST_F(XmlErrorText, TheLibrarysExceptionsGiveTheirMessages) {
    const Quor::XercesString file("Levels/Meadow.xml");
    const std::string opening = Quor::Std::describeError(caught([&] {
        throw xercesc::RuntimeException(__FILE__, __LINE__,
                                        xercesc::XMLExcepts::File_CouldNotOpenFile, file.get());
    }));
    EXPECT_NE(opening.find("Levels/Meadow.xml"), std::string::npos) << opening;
    const std::string dom = Quor::Std::describeError(
        caught([] { throw xercesc::DOMException(xercesc::DOMException::NOT_FOUND_ERR); }));
    // The wording belongs to the library, so the test asks only for some text that is not the
    // fallback.
    EXPECT_NE(dom, "");
    EXPECT_NE(dom, "unknown error");
}

TEST(ErrorTextTest, TextOfEveryKindOfThrow) {
    char writable[] = "writable text";
    // A null pointer gives empty text, not the fallback. A plain int yields just its number, so 42
    // becomes "Error code 42", while BAD_VALUE gets a wording in front of its number. A double
    // matches no known kind and ends as "unknown error".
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
        {"the engine's error code", [] { throw Quor::Std::BAD_VALUE; },
         "Invalid value or size (error code 3)"},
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
