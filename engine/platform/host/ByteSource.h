// A readable, seekable run of bytes: a file or a block of memory. The RIFF reader reads
// through it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Quor::Platform::Host {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to count bytes at the position and moves past them: the number read (0 at or
    // past the end, or on failure).
    virtual size_t read(void* buffer, size_t count) = 0;
    // Moves to an offset from the start; past the end is allowed (reads then give 0).
    virtual bool seek(uint64_t offset) = 0;
    virtual uint64_t position() const = 0;
    virtual uint64_t size() const = 0;
};

// A file opened for reading as the host's file calls open one (openForReading): a regular
// file of at most the bound given, its name looked up without regard to case when it doesn't
// exist as given.
class FileByteSource final : public ByteSource {
public:
    FileByteSource() = default;
    ~FileByteSource() override { close(); }
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    // False, with the reason kept for getFailure, when the file can't be opened.
    bool open(const std::string& path, uint64_t maxBytes);
    void close();
    bool isOpen() const { return file_ >= 0; }
    const std::string& getFailure() const { return failure_; }

    size_t read(void* buffer, size_t count) override;
    bool seek(uint64_t offset) override;
    uint64_t position() const override { return position_; }
    uint64_t size() const override { return size_; }

private:
    int file_ = -1;
    uint64_t position_ = 0;
    uint64_t size_ = 0;
    std::string failure_;
};

// Bytes in memory (not copied: they must outlive the source).
class MemoryByteSource final : public ByteSource {
public:
    MemoryByteSource(const void* data, size_t size)
        : data_(static_cast<const uint8_t*>(data)), size_(size) {}

    size_t read(void* buffer, size_t count) override;
    bool seek(uint64_t offset) override {
        position_ = offset;
        return true;
    }
    uint64_t position() const override { return position_; }
    uint64_t size() const override { return size_; }

private:
    const uint8_t* data_;
    uint64_t size_;
    uint64_t position_ = 0;
};

} // namespace Quor::Platform::Host
