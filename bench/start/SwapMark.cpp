// Preloaded into a program by the start benchmark (LD_PRELOAD): the first time the program
// swaps a window's buffers, the moment the swap returns (CLOCK_MONOTONIC, in nanoseconds)
// is written as one line to the file descriptor named by QUOR_SWAP_MARK_FD. The swap itself
// goes on to SDL as usual. With QUOR_SWAP_MARK_EXIT set the program ends there, which is how
// to profile a start alone:
//     QUOR_SWAP_MARK_EXIT=1 LD_PRELOAD=build/release/bench/libbench_swap_mark.so \
//         perf record -g ./vantor
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static Swap next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool marked = false;
    if (next)
        next(window);
    if (marked)
        return;
    marked = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* fd = std::getenv("QUOR_SWAP_MARK_FD")) {
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%lld\n",
                                         (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        if (write(std::atoi(fd), line, size_t(length)) < 0)
            std::perror("SwapMark");
    }
    if (std::getenv("QUOR_SWAP_MARK_EXIT"))
        _exit(0);
}
