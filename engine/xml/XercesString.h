// Text between the XML library's 16-bit strings (UTF-16) and the engine's 8-bit ones
// (UTF-8), whatever the machine's locale says: every character of a file reaches the
// engine, and goes back, unchanged.
#pragma once
#include <xercesc/util/XercesDefs.hpp>

#include <string>

namespace Quor {

// A library string made from an engine text.
class XercesString {
public:
    explicit XercesString(const char* text);
    explicit XercesString(const std::string& text);

    const XMLCh* get() const { return text_.c_str(); }
    operator const XMLCh*() const { return text_.c_str(); }

    // Equal when both hold the same characters up to their terminators.
    bool operator==(const XMLCh* other) const;
    bool operator!=(const XMLCh* other) const { return !(*this == other); }

private:
    std::basic_string<XMLCh> text_;
};

// The engine text of a library string; a null string gives the empty text. A lone
// surrogate, which stands for no character, becomes U+FFFD, and the result is false.
bool transcodeToString(const XMLCh* text, std::string& out);
// The same text returned, for messages that have no use for the flag.
std::string textOf(const XMLCh* text);

// Appends the library form of an engine text. A byte that starts no well-formed UTF-8
// sequence stands for the Latin-1 character of its value, so that no text is lost and none
// makes a file that can't be read back.
void appendXMLString(const char* text, size_t length, std::basic_string<XMLCh>& out);

} // namespace Quor
