/*
 * Opening walks the RIFF structure twice: once into the format chunk, which is copied into a
 * single byte block, and once more from the first chunk on to find the samples. Reads then carry
 * on from there, with a count of unread bytes that keeps them inside the sample chunk. The format
 * getters decode the stored block on request and touch no file.
 */
#include "engine/audio/directx/WaveReader.h"

#include <cstring>

namespace Quor::Audio::DirectX {

using Quor::Platform::Host::fourCC;
using Quor::Platform::Host::RiffChunk;
using Find = Quor::Platform::Host::RiffReader::Find;

namespace {

constexpr size_t PCM_FORMAT_SIZE = 16;
constexpr size_t FORMAT_HEADER_SIZE = 18;
constexpr uint16_t FORMAT_PCM = 1;

uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
// overflow a signed int. Bytes 44 AC 00 00 give 0xAC44, or 44100.
uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

} // namespace

void WaveReader::open(const std::string& path) {
    close();
    if (!source_.open(path, MAX_FILE_SIZE))
        throw "Couldn't open WAV file";
    // The format must come first: findData searches inside the RIFF chunk that readFormat fills
    // in.
    if (!readFormat() || !findData()) {
        close();
        throw "Invalid WAV file";
    }
    dataSize_ = data_.size;
    bytesLeft_ = data_.size;
}

bool WaveReader::readFormat() {
    riff_ = RiffChunk();
    if (!reader_.descend(riff_, nullptr, Find::None) || riff_.id != fourCC("RIFF") ||
        riff_.formType != fourCC("WAVE"))
        return false;

    RiffChunk fmt;
    fmt.id = fourCC("fmt ");
    if (!reader_.descend(fmt, &riff_, Find::Chunk))
        return false;
    bool ok = false;
    unsigned char pcm[PCM_FORMAT_SIZE];
    if (fmt.size >= PCM_FORMAT_SIZE && reader_.read(pcm, PCM_FORMAT_SIZE) == PCM_FORMAT_SIZE) {
        uint16_t extra = 0;
        ok = true;
        // For plain PCM the extra count stays 0 and whatever follows the 16 bytes in the chunk is
        // left unread.
        if (le16(pcm) != FORMAT_PCM) {
            unsigned char size[2];
            ok = reader_.read(size, 2) == 2;
            extra = le16(size);
        }
        if (ok) {
            // The block has at least 18 bytes, even for PCM; with 22 extra bytes it grows to 40.
            std::vector<unsigned char> format(FORMAT_HEADER_SIZE + extra, 0);
            std::memcpy(format.data(), pcm, PCM_FORMAT_SIZE);
            format[16] = static_cast<unsigned char>(extra & 0xFF);
            format[17] = static_cast<unsigned char>(extra >> 8);
            ok = extra == 0 || reader_.read(format.data() + FORMAT_HEADER_SIZE, extra) == extra;
            if (ok)
                format_ = std::move(format);
        }
    }
    reader_.ascend(fmt);
    return ok;
}

bool WaveReader::findData() {
    // Going back to just past the four-byte form type lets the samples be found even when their
    // chunk precedes the format.
    if (!reader_.seek(riff_.dataOffset + 4))
        return false;
    data_ = RiffChunk();
    data_.id = fourCC("data");
    return reader_.descend(data_, &riff_, Find::Chunk);
}

bool WaveReader::read(unsigned char* destination, uint32_t count, uint32_t* bytesRead) {
    if (!destination) {
        if (bytesRead)
            *bytesRead = 0;
        return false;
    }
    if (!bytesRead)
        return false;
    *bytesRead = 0;
    if (!source_.isOpen())
        return false;
    // With 100 bytes left, a request for 4096 copies 100 and still returns true, so callers must
    // look at bytesRead to notice the end.
    const uint32_t wanted = count < bytesLeft_ ? count : bytesLeft_;
    *bytesRead = static_cast<uint32_t>(reader_.read(destination, wanted));
    bytesLeft_ -= *bytesRead;
    return *bytesRead == wanted;
}

void WaveReader::close() {
    source_.close();
    format_.clear();
}

Quor::Platform::Host::WaveFormat WaveReader::getFormat() const {
    Quor::Platform::Host::WaveFormat f;
    if (format_.size() < FORMAT_HEADER_SIZE)
        return f;
    const unsigned char* p = format_.data();
    f.formatTag = le16(p);
    f.channels = le16(p + 2);
    f.samplesPerSecond = le32(p + 4);
    f.averageBytesPerSecond = le32(p + 8);
    f.blockAlign = le16(p + 12);
    f.bitsPerSample = le16(p + 14);
    return f;
}

uint16_t WaveReader::getExtraSize() const {
    return format_.size() < FORMAT_HEADER_SIZE ? 0 : le16(format_.data() + 16);
}

uint64_t WaveReader::getDataAvailable() const {
    const uint64_t size = source_.size();
    return data_.dataOffset < size ? size - data_.dataOffset : 0;
}

} // namespace Quor::Audio::DirectX
