#include "engine/xml/XercesString.h"

#include <cstring>

namespace Quor {

XercesString::XercesString(const char* text) {
    if (text)
        appendXMLString(text, std::strlen(text), text_);
}

XercesString::XercesString(const std::string& text) {
    appendXMLString(text.data(), text.size(), text_);
}

bool XercesString::operator==(const XMLCh* other) const {
    if (!other)
        return text_.empty();
    // The terminators bound the comparison, as for C strings.
    const XMLCh* mine = text_.c_str();
    while (*mine && *mine == *other) {
        ++mine;
        ++other;
    }
    return *mine == *other;
}

bool transcodeToString(const XMLCh* text, std::string& out) {
    out.clear();
    if (!text)
        return true;
    bool whole = true;
    for (; *text; ++text) {
        if (*text > 0xFF) {
            out += '?';
            whole = false;
        } else {
            out += static_cast<char>(*text);
        }
    }
    return whole;
}

void appendXMLString(const char* text, size_t length, std::basic_string<XMLCh>& out) {
    out.reserve(out.size() + length);
    for (size_t i = 0; i < length; ++i)
        out += static_cast<XMLCh>(static_cast<unsigned char>(text[i]));
}

} // namespace Quor
