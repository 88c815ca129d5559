// A frame read back from the window as 8-bit RGB, rows from the top, and the PNG files it is
// kept in. The writer stores the pixels uncompressed (deflate's stored blocks), so no codec
// library is needed; the reader takes exactly those files back, checking every length and
// checksum, and refuses anything else with a reason.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace QuorTest {

// Holds the pixels and carries them to and from PNG bytes through matching steps. On the way out,
// encode puts a filter byte before each row, cuts the result into blocks, wraps it as a zlib
// stream and frames it with putChunk; write only puts those bytes on disk. On the way back, read
// loads the whole file and decode undoes the layers in reverse: chunks, zlib stream, blocks, rows.
// A change to the layout in encode needs its counterpart in decode. Failures come back as return
// values, not exceptions.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // width * height * 3 bytes, rows from the top

    Picture() = default;
    // Both factors are widened before multiplying, so the product isn't computed in int. Every
    // pixel starts black.
    Picture(int w, int h) : width(w), height(h), rgb(size_t(w) * size_t(h) * 3, 0) {}

    // Points at the red byte, with green and blue after it. The position isn't checked: x and y
    // must lie inside the picture. In a picture 3 wide, (1, 1) starts at byte (1 * 3 + 1) * 3 =
    // 12.
    const uint8_t* at(int x, int y) const {
        return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
    }
    uint8_t* at(int x, int y) { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }

    // The mean colour of each block x block square; the edges take what is left of a block.
    Picture shrunk(int block) const {
        // Rounds up so that a partial block keeps its cell: 3 pixels in blocks of 2 give (3 + 1) /
        // 2 = 2 cells. The block must be at least 1.
        Picture out((width + block - 1) / block, (height + block - 1) / block);
        for (int by = 0; by < out.height; ++by)
            for (int bx = 0; bx < out.width; ++bx) {
                unsigned sum[3] = {0, 0, 0};
                unsigned n = 0;
                for (int y = by * block; y < std::min(height, (by + 1) * block); ++y)
                    for (int x = bx * block; x < std::min(width, (bx + 1) * block); ++x) {
                        for (int c = 0; c < 3; ++c)
                            sum[c] += at(x, y)[c];
                        ++n;
                    }
                // Adding n / 2 rounds to the nearest value instead of down. n is at least 1, since
                // each cell covers at least one pixel.
                for (int c = 0; c < 3; ++c)
                    out.at(bx, by)[c] = uint8_t((sum[c] + n / 2) / n);
            }
        return out;
    }
};

namespace Png {

// Passing an earlier result as crc continues it over more data, because the inversion here undoes
// the one made on return.
inline uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const auto table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

inline uint32_t adler32(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        // Reducing at every step keeps both sums below 65536, so they fit the two halves of the
        // result. Empty data gives 1.
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

inline void putBE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}
inline uint32_t getBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The length counts the data alone, while the checksum covers the type and the data but not the
// length. The type's terminating zero is left out.
inline void putChunk(std::vector<uint8_t>& out, const char type[5],
                     const std::vector<uint8_t>& data) {
    putBE32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBE32(out, crc32(&out[start], out.size() - start));
}

inline std::vector<uint8_t> encode(const Picture& picture) {
    std::vector<uint8_t> out(SIGNATURE, SIGNATURE + 8);
    std::vector<uint8_t> header;
    putBE32(header, uint32_t(picture.width));
    putBE32(header, uint32_t(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    putChunk(out, "IHDR", header);

    // Each row is filter byte 0 (none) and its pixels.
    const size_t row = size_t(picture.width) * 3;
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * size_t(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);
        const uint8_t* p = picture.at(0, y);
        raw.insert(raw.end(), p, p + row);
    }
    // The low four bits, 8, name deflate, and the two bytes read as one number must divide by 31:
    // 0x7801 = 30721 = 31 * 991.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t done = 0;
    // A stored block's length has 16 bits, hence the limit of 65535. A 200 x 120 picture has 120 *
    // 601 = 72120 raw bytes, stored as 65535 and 6585. The body runs at least once, so even empty
    // data gets its final block.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - done);
        const bool last = done + n == raw.size();
        // Bit 0 marks the final block; the zero bits above it mean stored. The length and its
        // complement follow, low byte first, unlike PNG's own numbers.
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(done), raw.begin() + long(done + n));
        done += n;
    } while (done < raw.size());
    putBE32(z, adler32(raw.data(), raw.size()));
    putChunk(out, "IDAT", z);
    putChunk(out, "IEND", {});
    return out;
}

// An empty text on success, else what is wrong with the bytes.
inline std::string decode(const std::vector<uint8_t>& file, Picture& out) {
    if (file.size() < 8 || std::memcmp(file.data(), SIGNATURE, 8) != 0)
        return "not a PNG file";
    size_t pos = 8;
    std::vector<uint8_t> z;
    bool haveHeader = false, ended = false;
    uint32_t width = 0, height = 0;
    while (!ended) {
        // An empty chunk takes 12 bytes: length, type and checksum. pos never passes the end of
        // the file, so the subtraction can't wrap.
        if (file.size() - pos < 12)
            return "truncated chunk";
        const uint32_t length = getBE32(&file[pos]);
        if (length > file.size() - pos - 12)
            return "chunk longer than the file";
        const uint8_t* type = &file[pos + 4];
        const uint8_t* data = type + 4;
        if (crc32(type, length + 4) != getBE32(data + length))
            return "chunk checksum mismatch";
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (name == "IHDR") {
            if (length != 13)
                return "bad header";
            width = getBE32(data);
            height = getBE32(data + 4);
            // The limit keeps both sizes within int and bounds the memory taken for the pixels.
            if (width == 0 || height == 0 || width > 16384 || height > 16384)
                return "bad size";
            if (data[8] != 8 || data[9] != 2 || data[12] != 0)
                return "only 8-bit RGB without interlace is read";
            haveHeader = true;
        } else if (name == "IDAT") {
            // The stream may be split over several chunks, so the pieces are joined before any of
            // it is parsed.
            z.insert(z.end(), data, data + length);
        } else if (name == "IEND") {
            ended = true;
        }
        // Chunks of other types are skipped once their checksum has passed.
        pos += 12 + size_t(length);
    }
    if (!haveHeader)
        return "no header";
    // Two header bytes and four of checksum are the least a stream can have; testing that first
    // makes z[0] and z[1] readable.
    if (z.size() < 6 || (z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0)
        return "bad zlib header";
    std::vector<uint8_t> raw;
    size_t zp = 2;
    for (bool last = false; !last;) {
        if (z.size() - zp < 5)
            return "truncated deflate block";
        last = (z[zp] & 1) != 0;
        if ((z[zp] >> 1 & 3) != 0)
            return "compressed data: only stored blocks are read";
        const size_t n = size_t(z[zp + 1]) | size_t(z[zp + 2]) << 8;
        // A number and its 16-bit complement differ in every bit, so their XOR must be 0xFFFF.
        if ((n ^ (size_t(z[zp + 3]) | size_t(z[zp + 4]) << 8)) != 0xFFFF)
            return "bad stored block length";
        zp += 5;
        if (z.size() - zp < n)
            return "truncated stored block";
        raw.insert(raw.end(), z.begin() + long(zp), z.begin() + long(zp + n));
        zp += n;
    }
    if (z.size() - zp < 4 || getBE32(&z[zp]) != adler32(raw.data(), raw.size()))
        return "data checksum mismatch";
    const size_t row = size_t(width) * 3;
    // The exact size is what keeps the row copies below within raw.
    if (raw.size() != (row + 1) * height)
        return "pixel data of the wrong size";
    // Earlier failures leave out untouched, but a filtered row is found only after this, so after
    // an error its contents mean nothing.
    out = Picture(int(width), int(height));
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* line = &raw[y * (row + 1)];
        if (line[0] != 0)
            return "only unfiltered rows are read";
        std::memcpy(out.at(0, int(y)), line + 1, row);
    }
    return "";
}

inline bool write(const std::string& path, const Picture& picture) {
    const std::vector<uint8_t> bytes = encode(picture);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; it can also report a
    // failure to flush buffered bytes.
    return std::fclose(f) == 0 && ok;
}

// An empty text on success, else why the file gave no picture.
inline std::string read(const std::string& path, Picture& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return "can't open " + path;
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return decode(bytes, out);
}

} // namespace Png
} // namespace QuorTest
