// Pieces the benchmarks share.
#pragma once
#include "engine/io/InputStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Bench {

// An engine input stream over bytes the caller keeps, so a decode in the timed loop copies
// nothing first; at the end a block read gives END_OF_STREAM, as a file stream does.
class BytesInput : public InputStream {
public:
    explicit BytesInput(const std::vector<uint8_t>& bytes) : bytes_(bytes) { markOpen(); }
    ~BytesInput() override { closeQuietly(); }
    int read() override { return pos_ < bytes_.size() ? bytes_[pos_++] : END_OF_STREAM; }
    size_t readBlock(void* buffer, size_t count) override {
        if (count > 0 && pos_ >= bytes_.size())
            return END_OF_STREAM;
        const size_t n = std::min(count, bytes_.size() - pos_);
        std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
};

// The game's run folder: QUOR_GAME_DIR when set, else "game" beside the build's bench folder
// (found from the running program, or from argv0 where /proc is not there).
inline std::filesystem::path runFolder(const char* argv0 = "") {
    if (const char* dir = std::getenv("QUOR_GAME_DIR"); dir && *dir)
        return dir;
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = std::filesystem::absolute(argv0);
    return self.parent_path().parent_path() / "game";
}

// A new temporary folder as the current directory while it lives; removed with what it
// holds at the end.
class TemporaryCurrentFolder {
public:
    explicit TemporaryCurrentFolder(const char* prefix)
        : previous_(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw "can't make a temporary folder";
        root_ = pattern;
        std::filesystem::current_path(root_);
    }
    ~TemporaryCurrentFolder() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(root_, ec);
    }
    TemporaryCurrentFolder(const TemporaryCurrentFolder&) = delete;
    TemporaryCurrentFolder& operator=(const TemporaryCurrentFolder&) = delete;

    const std::filesystem::path& path() const { return root_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

} // namespace Bench
