// The key of the font cache. Every font is made from the one face file, so the name only
// tells keys apart; the flags take part in the key and nothing else.
#pragma once
#include <cstdint>
#include <string>

namespace Quor::Fonts {

class FontKey {
public:
    FontKey(const std::string& fontName = std::string(), uint32_t fontSize = 12, bool a = false,
            bool b = false, bool c = false, uint32_t outlineWidth = 0)
        : name(fontName), size(fontSize), outline(outlineWidth), flagA(a), flagB(b), flagC(c) {}

    // By size, outline, valid, the three flags (false first), then the name byte-wise.
    bool operator<(const FontKey& other) const;
    bool operator==(const FontKey& other) const { return !(*this < other) && !(other < *this); }

    std::string name;
    uint32_t size;    // the character height in pixels (points at 72 dots per inch)
    uint32_t outline; // the width in pixels of the dark rim around each glyph; 0 for none
    bool valid = true;
    bool flagA;
    bool flagB;
    bool flagC;
};

} // namespace Quor::Fonts
