// Preloaded into the game by bench/menu_frame.sh (LD_PRELOAD): counts the frames (buffer
// swaps) and, in each frame, the draws (glDrawArrays, glDrawElements) and the texture binds
// (glBindTexture). After every swap it rewrites one line in place in the file that
// QUOR_FRAME_COUNT_FILE names: "frames <swaps> draws <d> binds <b>", where d and b are the
// counts of the frame that swap ended. The calls themselves go on to the libraries.
#include <GL/gl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Window;

namespace {

unsigned long frames = 0, draws = 0, binds = 0;

template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void report() {
    static int fd = [] {
        const char* path = std::getenv("QUOR_FRAME_COUNT_FILE");
        return path ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }();
    if (fd < 0)
        return;
    char line[96];
    // Fixed width, so that each line covers the one before.
    const int length = std::snprintf(line, sizeof line, "frames %12lu draws %8lu binds %8lu\n",
                                     frames, draws, binds);
    if (pwrite(fd, line, size_t(length), 0) < 0)
        std::perror("FrameCount");
}

} // namespace

extern "C" {

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static auto call = next<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    ++draws;
    call(mode, first, count);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static auto call = next<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    ++draws;
    call(mode, count, type, indices);
}

void glBindTexture(GLenum target, GLuint texture) {
    static auto call = next<void (*)(GLenum, GLuint)>("glBindTexture");
    ++binds;
    call(target, texture);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static auto call = next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    call(window);
    ++frames;
    report();
    draws = binds = 0;
}
}
