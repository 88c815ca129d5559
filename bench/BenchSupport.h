// Pieces the benchmarks share.
#pragma once
#include "engine/io/InputStream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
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

// Runs the registered benchmarks on SDL's offscreen driver with no sound device and no
// message box, unless the environment says otherwise.
inline int runOffscreen(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("QUOR_NO_MESSAGE_BOX", "1", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace Bench
