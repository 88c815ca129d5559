// Files of this process can't grow past a size while it lives: a write past it fails with
// EFBIG, as one on a full disk fails, whoever the process runs as (root too). The signal
// such a write raises is ignored meanwhile.
#pragma once
#include <signal.h>
#include <sys/resource.h>

#include <cstddef>
#include <stdexcept>

namespace QuorTest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(size_t bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &previous_) != 0)
            throw std::runtime_error("no file size limit");
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            throw std::runtime_error("can't limit the file size");
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = SIG_DFL;
};

} // namespace QuorTest
