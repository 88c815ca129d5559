// Text between the XML library's 16-bit strings and the engine's 8-bit ones. The engine's
// text is bytes whose codes are the code points of the same number, so the conversion is
// one byte to one character, whatever the machine's locale says.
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

// The engine text of a library string; a null string gives the empty text. Characters
// beyond the 8-bit range have no engine form: each becomes '?', and the result is false.
bool transcodeToString(const XMLCh* text, std::string& out);

// Appends the library form of an engine text.
void appendXMLString(const char* text, size_t length, std::basic_string<XMLCh>& out);

} // namespace Quor
