// Small readers for checking the generated game data from the outside: an XML element
// scanner, image headers and pixels of the uncompressed BMP and TGA variants, and a 3DS
// chunk walker. They are deliberately independent of the engine's importers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace QuorTest {

using Bytes = std::vector<std::uint8_t>;

std::string gameDir();                    // the run folder the build laid out
std::string sourceDir();                  // the repository
Bytes readBytes(const std::string& path); // empty when missing
bool isFile(const std::string& path);     // exists with exactly this spelling

std::uint16_t u16(const Bytes& b, std::size_t at);
std::uint32_t u32(const Bytes& b, std::size_t at);
float f32(const Bytes& b, std::size_t at);

struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    int depth = 0;
    std::vector<std::string> path; // names of the enclosing elements, outermost first
};

// Every element of a document in order; throws on text that isn't well-formed tags.
std::vector<Element> scanXml(const std::string& text);

struct Image {
    int width = 0, height = 0;
    int bits = 0;
    bool bottomUp = true;
    std::vector<std::uint8_t> rgb; // row 0 = the row stored first
    std::uint8_t r(int x, int y) const {
        return rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

// Uncompressed 8/24-bit BMP or type 1/2 TGA with 24-bit colours; throws on anything else.
Image readImage(const std::string& path);

struct Chunk {
    std::uint16_t id;
    std::size_t start, length;
};

// The sub-chunks of a chunk whose content starts after `skip` data bytes; throws when a
// length runs past its parent.
std::vector<Chunk> children(const Bytes& b, const Chunk& parent, std::size_t skip = 0);
std::vector<Chunk> find(const Bytes& b, const Chunk& parent, std::uint16_t id,
                        std::size_t skip = 0);
std::string cString(const Bytes& b, std::size_t at);

} // namespace QuorTest
