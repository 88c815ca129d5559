// Reads one WAV file: its format and then its samples, through the host's RIFF reader.
// Errors are thrown as message texts: "Couldn't open WAV file" and "Invalid WAV file".
#pragma once
#include "engine/platform/host/Audio.h"
#include "engine/platform/host/ByteSource.h"
#include "engine/platform/host/RiffReader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quor::Audio::DirectX {

class WaveReader {
public:
    // The largest file read: over six minutes of 16-bit stereo at 44.1 kHz, where the game's
    // cues last seconds.
    static constexpr uint64_t MAX_FILE_SIZE = uint64_t(64) << 20;

    WaveReader() = default;
    ~WaveReader() { close(); }
    WaveReader(const WaveReader&) = delete;
    WaveReader& operator=(const WaveReader&) = delete;

    // Opens the file, reads its format and finds its samples.
    void open(const std::string& path);
    // Copies up to count bytes of the samples still unread. False, with bytesRead telling
    // how many were copied, when the file ends first; false when there is no destination
    // or no place for the count.
    bool read(unsigned char* destination, uint32_t count, uint32_t* bytesRead);
    void close();

    // The format as the system's wave format record lays it out: the 16 bytes of the
    // file's PCM format, the 16-bit count of extra bytes, then the extra bytes.
    const std::vector<unsigned char>& getFormatBytes() const { return format_; }
    Quor::Platform::Host::WaveFormat getFormat() const;
    uint16_t getExtraSize() const;
    // The stated size of the samples, and how many of them are still unread.
    uint32_t getDataSize() const { return dataSize_; }
    uint32_t getBytesLeft() const { return bytesLeft_; }
    // How many bytes the file really holds from the start of the samples on.
    uint64_t getDataAvailable() const;

private:
    bool readFormat();
    bool findData();

    Quor::Platform::Host::FileByteSource source_;
    Quor::Platform::Host::RiffReader reader_{source_};
    Quor::Platform::Host::RiffChunk riff_;
    Quor::Platform::Host::RiffChunk data_;
    std::vector<unsigned char> format_;
    uint32_t dataSize_ = 0;
    uint32_t bytesLeft_ = 0;
};

} // namespace Quor::Audio::DirectX
