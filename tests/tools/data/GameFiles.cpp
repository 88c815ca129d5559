/*
 * Reads game files into plain values that checks can compare: XML text becomes a flat list of
 * elements, images become RGB bytes, and 3DS data becomes chunk positions. The binary side rests
 * on one byte vector and the little-endian readers over it; readImage loads its file itself, while
 * the chunk functions take bytes the caller has already loaded. A chunk walk starts from a parent
 * the caller describes and goes down one level per call. Nothing is kept between calls, and input
 * that breaks the expected layout ends in an exception instead of a partial result.
 */
#include "tests/tools/data/GameFiles.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace QuorTest {

// An unset variable throws here, so a wrong setup shows up by name; a variable set to nothing
// passes through as an empty path.
std::string gameDir() {
    const char* d = std::getenv("QUOR_GAME_DIR");
    if (!d)
        throw std::runtime_error("QUOR_GAME_DIR is not set");
    return d;
}

std::string sourceDir() {
    const char* d = std::getenv("QUOR_SOURCE_DIR");
    if (!d)
        throw std::runtime_error("QUOR_SOURCE_DIR is not set");
    return d;
}

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened yields no bytes and no exception, so readImage notices it
    // through its minimum-size checks.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool isFile(const std::string& path) {
    // Linux looks names up with their case, so this is the exact-spelling test.
    return std::filesystem::is_regular_file(path);
}

std::uint16_t u16(const Bytes& b, std::size_t at) {
    // The checked at() makes a read past the end throw std::out_of_range. Bytes 0x34 0x12 give
    // 0x1234.
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

std::uint32_t u32(const Bytes& b, std::size_t at) {
    // Bytes are promoted to int before shifting, so the top one is widened to unsigned first: 0x80
    // or more shifted by 24 would not fit a signed int.
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
           (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}

float f32(const Bytes& b, std::size_t at) {
    const std::uint32_t bits = u32(b, at);
    float f;
    // Copying the bits reinterprets them without the undefined behaviour of a pointer cast.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::vector<Element> scanXml(const std::string& text) {
    std::vector<Element> out;
    // Names of elements still waiting for their end tag, outermost first. It gives depth and path,
    // and must be empty when the text ends.
    std::vector<std::string> open;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        if (text.compare(at, 4, "<!--") == 0) {
            // Jumping to the comment's end keeps tags written inside it from being taken for
            // elements.
            at = text.find("-->", at);
            if (at == std::string::npos)
                throw std::runtime_error("unterminated comment");
            continue;
        }
        const std::size_t end = text.find('>', at);
        if (end == std::string::npos)
            throw std::runtime_error("unterminated tag");
        std::string tag = text.substr(at + 1, end - at - 1);
        at = end + 1;
        if (tag.empty() || tag[0] == '?')
            continue;
        if (tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1))
                throw std::runtime_error("mismatched end tag " + tag);
            open.pop_back();
            continue;
        }
        const bool selfClosing = tag.back() == '/';
        // Without this, <b/> would be named "b/".
        if (selfClosing)
            tag.pop_back();
        Element e;
        std::size_t p = tag.find_first_of(" \t\r\n");
        // A tag without blanks leaves p at npos, so the whole tag is the name and the attribute
        // loop doesn't run.
        e.name = tag.substr(0, p);
        while (p != std::string::npos) {
            p = tag.find_first_not_of(" \t\r\n", p);
            if (p == std::string::npos)
                break;
            // For the tag b x="1", p is 2, eq 3, q1 4 and q2 6, giving name x and value 1. A
            // failed search may feed npos into the next one; that does no harm because the three
            // results are judged together before use. The quote must follow the equals sign
            // directly, and a repeated attribute keeps its last value.
            const std::size_t eq = tag.find('=', p);
            const std::size_t q1 = tag.find('"', eq);
            const std::size_t q2 = tag.find('"', q1 + 1);
            if (eq == std::string::npos || q1 != eq + 1 || q2 == std::string::npos)
                throw std::runtime_error("bad attribute in <" + tag + ">");
            e.attributes[tag.substr(p, eq - p)] = tag.substr(q1 + 1, q2 - q1 - 1);
            p = q2 + 1;
        }
        // Recorded before the element's own name is pushed, so a root has depth 0 and an empty
        // path.
        e.depth = static_cast<int>(open.size());
        e.path = open;
        out.push_back(e);
        if (!selfClosing)
            open.push_back(e.name);
    }
    if (!open.empty())
        throw std::runtime_error("unclosed element " + open.back());
    return out;
}

Image readImage(const std::string& path) {
    const Bytes b = readBytes(path);
    Image image;
    const auto ext = std::filesystem::path(path).extension().string();
    if (ext == ".bmp") {
        // The size test comes first because the unchecked reads after it rely on 54 bytes being
        // there.
        if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || u32(b, 14) != 40 || u32(b, 30) != 0)
            throw std::runtime_error(path + ": not an uncompressed BMP with a 40-byte header");
        image.width = static_cast<int>(u32(b, 18));
        image.height = static_cast<int>(u32(b, 22));
        image.bits = u16(b, 28);
        // A negative height means top-down rows in a BMP; refusing it keeps the image's default
        // bottomUp value true.
        if (image.width <= 0 || image.height <= 0 || (image.bits != 8 && image.bits != 24))
            throw std::runtime_error(path + ": unexpected BMP size or depth");
        // Rows are padded to a multiple of four: width 3 at 24 bits has 9 bytes of pixels and a
        // stride of 12.
        const std::size_t bpp = image.bits / 8, stride = (image.width * bpp + 3) & ~std::size_t{3};
        const std::size_t data = u32(b, 10);
        // Eight-bit files must carry the full table of 256 four-byte entries, so pixels start at
        // 1078 and no index byte can point past the table. Extra bytes after the pixels are
        // accepted.
        if (data != 54 + (image.bits == 8 ? 1024u : 0u) || b.size() < data + stride * image.height)
            throw std::runtime_error(path + ": BMP data offset or size is off");
        image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
        std::uint8_t* out = image.rgb.data();
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x, out += 3) {
                const std::size_t at = data + y * stride + x * bpp;
                // Either the palette entry or the pixel itself; both store blue first, so the same
                // three copies turn them into RGB. Index 1 leads to offset 58.
                const std::size_t colour = image.bits == 8 ? 54 + 4 * b[at] : at;
                out[0] = b[colour + 2];
                out[1] = b[colour + 1];
                out[2] = b[colour];
            }
        return image;
    }
    if (ext == ".tga") {
        if (b.size() < 18 || b[0] != 0 || (b[2] != 1 && b[2] != 2) || (b[17] & 0x30) != 0)
            throw std::runtime_error(path + ": not an uncompressed bottom-left TGA without an id");
        image.width = u16(b, 12);
        image.height = u16(b, 14);
        image.bits = b[16];
        const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
        if (b[2] == 2) {
            // TGA rows have no padding, and the size must match exactly, so a file with a trailing
            // footer is refused.
            if (b[1] != 0 || image.bits != 24 || b.size() != 18 + 3 * pixels)
                throw std::runtime_error(path + ": unexpected true-colour TGA");
            image.rgb.resize(3 * pixels);
            for (std::size_t i = 0; i < pixels; ++i) {
                image.rgb[3 * i] = b[18 + 3 * i + 2];
                image.rgb[3 * i + 1] = b[18 + 3 * i + 1];
                image.rgb[3 * i + 2] = b[18 + 3 * i];
            }
        } else {
            const std::size_t entries = u16(b, 5);
            if (b[1] != 1 || b[7] != 24 || image.bits != 8 || b.size() != 18 + 3 * entries + pixels)
                throw std::runtime_error(path + ": unexpected colour-mapped TGA");
            image.rgb.resize(3 * pixels);
            for (std::size_t i = 0; i < pixels; ++i) {
                // Indices follow the map directly: with 3 entries they start at 18 + 9 = 27.
                const std::size_t index = b[18 + 3 * entries + i];
                // The map may be shorter than 256 entries, and a larger index would read pixel
                // indices as colours.
                if (index >= entries)
                    throw std::runtime_error(path + ": colour index past the map");
                image.rgb[3 * i] = b[18 + 3 * index + 2];
                image.rgb[3 * i + 1] = b[18 + 3 * index + 1];
                image.rgb[3 * i + 2] = b[18 + 3 * index];
            }
        }
        return image;
    }
    // The extension is compared with its case, so ".BMP" ends here too.
    throw std::runtime_error(path + ": not an image the checks know");
}

std::vector<Chunk> children(const Bytes& b, const Chunk& parent, std::size_t skip) {
    std::vector<Chunk> out;
    // A chunk header takes 6 bytes, two for the id and four for the length, and the length counts
    // the header too.
    std::size_t at = parent.start + 6 + skip;
    const std::size_t end = parent.start + parent.length;
    while (at < end) {
        const Chunk c{u16(b, at), at, u32(b, at + 2)};
        // The lower bound also guarantees progress: a length of 0 would keep the loop on the same
        // chunk for ever.
        if (c.length < 6 || at + c.length > end)
            throw std::runtime_error("3DS chunk runs past its parent");
        out.push_back(c);
        at += c.length;
    }
    return out;
}

// Looks at direct children only and keeps repeated ids in file order; no match gives an empty
// list.
std::vector<Chunk> find(const Bytes& b, const Chunk& parent, std::uint16_t id, std::size_t skip) {
    std::vector<Chunk> out;
    for (const Chunk& c : children(b, parent, skip))
        if (c.id == id)
            out.push_back(c);
    return out;
}

std::string cString(const Bytes& b, std::size_t at) {
    std::string s;
    // The checked read throws if the bytes run out before a terminating zero, which also covers
    // the plain index below.
    while (b.at(at) != 0)
        s += static_cast<char>(b[at++]);
    return s;
}

} // namespace QuorTest
