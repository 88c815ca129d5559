// The start of the real game as a player meets it: from the moment the process is made to
// its first swapped frame, the game (`vantor`, started in a fresh copy of its run folder)
// against a bare SDL2 + OpenGL program (bench/start/BareFirstFrame.cpp: video, window,
// context, one clear, one swap), which is the least this machine takes to show a frame.
// Both run under an Xvfb of their own at 800 x 600; a small library preloaded into each
// (bench/start/SwapMark.cpp) marks the first return from SDL_GL_SwapWindow. The two
// alternate run by run; reported are each one's median, fastest and slowest, and the ratio
// of the medians. The game's first swapped frame is its first picture: the maker's splash.
// Each start has the run folder as a user first finds it: the shipped "Settings.xml" (with
// its sounds), no "Quor.ini" and no "debug.txt".
//
// Build and run (Release, from the repository root):
//     cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release &&
//     cmake --build build/release -j16 --target bench_LaunchToFirstFrame &&
//     build/release/bench/bench_LaunchToFirstFrame [runs, default 15]
// The run folder is QUOR_GAME_DIR, else the build's "game" folder beside "bench". The game
// keeps the environment's sound settings: on a machine without a sound card it starts as
// ./run.sh starts it there.
#include "bench/BenchSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

long long nowNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Reads a line from the descriptor within the time; empty when none came.
std::string readLine(int fd, int timeoutMs) {
    std::string line;
    const long long end = nowNanoseconds() + (long long)timeoutMs * 1000000LL;
    while (line.empty() || line.back() != '\n') {
        const long long left = (end - nowNanoseconds()) / 1000000LL;
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, int(left)) <= 0)
            return "";
        char c;
        if (read(fd, &c, 1) != 1)
            return "";
        line += c;
    }
    return line;
}

// Ends a child: SIGTERM, then SIGKILL when it hasn't gone within two seconds.
void end(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// An Xvfb at 800 x 600 for the life of the object; DISPLAY names it.
class XServer {
public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error("no pipe");
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        const std::string number = readLine(fds[0], 10000);
        close(fds[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not start");
        display_ = ":" + number.substr(0, number.size() - 1);
    }
    ~XServer() { end(pid_); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A fresh copy of the run folder, as the game's first start finds it: what the game writes
// left out, the shipped settings in place of whatever the build's folder holds by now.
class RunFolder {
public:
    explicit RunFolder(const fs::path& from) {
        char name[] = "/tmp/quor-launch-XXXXXX";
        if (!mkdtemp(name))
            throw std::runtime_error("no temporary folder");
        root_ = name;
        fs::copy(from, root_, fs::copy_options::recursive);
        for (const char* written : {"Quor.ini", "debug.txt"})
            fs::remove(root_ / written);
        fs::copy_file(QUOR_SHIPPED_SETTINGS, root_ / "Settings.xml",
                      fs::copy_options::overwrite_existing);
    }
    ~RunFolder() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

struct Launch {
    fs::path program, folder;
    std::string display, markLibrary;
};

// Milliseconds from the making of the process to its first swapped frame.
double timeToFirstSwap(const Launch& launch) {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("no pipe");
    const long long start = nowNanoseconds();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (chdir(launch.folder.c_str()) != 0)
            _exit(127);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("DISPLAY", launch.display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("QUOR_NO_MESSAGE_BOX", "1", 1);
        setenv("LD_PRELOAD", launch.markLibrary.c_str(), 1);
        setenv("QUOR_SWAP_MARK_FD", std::to_string(fds[1]).c_str(), 1);
        // A sanitizer build would refuse a library loaded before its runtime.
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 0);
        execl(launch.program.c_str(), launch.program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    const std::string mark = readLine(fds[0], 30000);
    close(fds[0]);
    end(pid);
    if (mark.empty())
        throw std::runtime_error(launch.program.string() + " showed no frame");
    return double(std::stoll(mark) - start) / 1e6;
}

struct Summary {
    double median, fastest, slowest;
};

Summary summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    try {
        std::error_code ec;
        fs::path self = fs::read_symlink("/proc/self/exe", ec);
        if (ec)
            self = fs::absolute(argv[0]);
        const fs::path benches = self.parent_path();
        const fs::path game = fs::absolute(Bench::runFolder(argv[0]));
        const fs::path bare = benches / "bench_bare_first_frame";
        const fs::path mark = benches / "libbench_swap_mark.so";
        for (const fs::path& needed : {game / "vantor", bare, mark})
            if (!fs::exists(needed))
                throw std::runtime_error("missing " + needed.string());

        XServer x;
        std::vector<double> gameTimes, bareTimes;
        // One start of each first, unmeasured: the files and libraries come into the cache.
        for (int i = -1; i < runs; ++i) {
            RunFolder folder(game);
            const double g = timeToFirstSwap({game / "vantor", folder.root(), x.display(), mark});
            const double b = timeToFirstSwap({bare, folder.root(), x.display(), mark});
            if (i < 0)
                continue;
            gameTimes.push_back(g);
            bareTimes.push_back(b);
        }
        const Summary g = summarise(gameTimes), b = summarise(bareTimes);
        std::printf("process start to first swapped frame, Xvfb 800x600, %d runs each, "
                    "alternating\n",
                    runs);
        std::printf("%-22s %10s %10s %10s\n", "", "median ms", "fastest", "slowest");
        std::printf("%-22s %10.1f %10.1f %10.1f\n", "vantor", g.median, g.fastest, g.slowest);
        std::printf("%-22s %10.1f %10.1f %10.1f\n", "bare SDL2 + OpenGL", b.median, b.fastest,
                    b.slowest);
        std::printf("ratio of the medians: %.3f\n", g.median / b.median);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "LaunchToFirstFrame: %s\n", error.what());
        return 1;
    }
    return 0;
}
