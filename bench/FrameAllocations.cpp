// Heap allocations per frame in the engine's rendered scene: the scene test's Meadow scenery
// drawn through the application window (the 3-D background, the dust, the OK dialog) with ten
// lines of text, on SDL's offscreen driver. This program replaces the global operator new and
// malloc with counting ones; after the warm-up frames each allocation made on the main thread
// during a frame is counted and put down to whoever asked for it: the first caller outside
// the C and C++ runtimes is either this executable (the engine, linked in statically) or a
// library (the GL driver, SDL, FreeType, ...). The target is no allocation from the engine.
//
// Then the same for a running match on the game's Meadow level (bench/MeadowMatch.h): frames
// with the horseshoe held in the hand, and whole throws with the round states that come and
// go in them.
//
// A frame that raises a new puff of dust (the scene keeps one in the air, as the game raises
// one at every landing) makes the puff's actor and particles: those frames are reported
// apart.
//
// Build and run (Release, from the repository root):
//     cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release &&
//     cmake --build build/release -j16 --target bench_FrameAllocations gamedata &&
//     build/release/bench/bench_FrameAllocations [frames, default 200] [--where]
// --where lists the engine's allocating call sites (addresses in the executable; turn them
// into names with `addr2line -f -C -e build/release/bench/bench_FrameAllocations ADDR...`).
#include "tests/engine/scene/MeadowScene.h"

#include "bench/BenchSupport.h"
#include "bench/MeadowMatch.h"
#include "engine/platform/host/Input.h"
#include "engine/platform/host/Message.h"

#include <GL/gl.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

// ---- The counting allocator.

bool counting = false;
bool listing = false;
thread_local bool inside = false; // the hook's own work allocates nothing counted
thread_local bool mainThread = false;

uintptr_t exeBase = 0, exeStart = 0, exeEnd = 0;
uintptr_t runtimeStart[4] = {}, runtimeEnd[4] = {};
size_t runtimeCount = 0;

size_t engineCount = 0;
std::map<std::string, size_t>* libraryCounts = nullptr;
std::map<std::vector<uintptr_t>, size_t>* engineSites = nullptr;
std::map<std::vector<uintptr_t>, size_t>* librarySites = nullptr;

bool isRuntime(uintptr_t pc) {
    for (size_t i = 0; i < runtimeCount; ++i)
        if (pc >= runtimeStart[i] && pc < runtimeEnd[i])
            return true;
    return false;
}

void note() {
    if (!counting || inside || !mainThread)
        return;
    inside = true;
    void* frames[32];
    const int depth = backtrace(frames, 32);
    // frames[0] is here, frames[1] the allocation function called.
    int first = 2;
    while (first < depth && isRuntime(uintptr_t(frames[first])))
        ++first;
    const uintptr_t caller = first < depth ? uintptr_t(frames[first]) : 0;
    if (caller >= exeStart && caller < exeEnd) {
        ++engineCount;
        if (listing) {
            std::vector<uintptr_t> site;
            for (int i = first; i < std::min(depth, first + 6); ++i)
                site.push_back(uintptr_t(frames[i]) - exeBase);
            ++(*engineSites)[site];
        }
    } else {
        Dl_info info{};
        const char* name =
            caller && dladdr(reinterpret_cast<void*>(caller), &info) && info.dli_fname
                ? info.dli_fname
                : "?";
        const char* slash = std::strrchr(name, '/');
        ++(*libraryCounts)[slash ? slash + 1 : name];
        if (listing) {
            // Where the engine called the library from.
            std::vector<uintptr_t> site;
            for (int i = first; i < depth && site.size() < 3; ++i)
                if (uintptr_t(frames[i]) >= exeStart && uintptr_t(frames[i]) < exeEnd)
                    site.push_back(uintptr_t(frames[i]) - exeBase);
            ++(*librarySites)[site];
        }
    }
    inside = false;
}

// The executable's and the runtimes' code, found from the loaded objects.
int findObject(dl_phdr_info* info, size_t, void*) {
    const std::string name = info->dlpi_name ? info->dlpi_name : "";
    const bool executable = name.empty();
    const bool runtime = name.find("libc.so") != std::string::npos ||
                         name.find("libstdc++") != std::string::npos ||
                         name.find("libgcc_s") != std::string::npos;
    if (!executable && !(runtime && runtimeCount < 4))
        return 0;
    uintptr_t lo = UINTPTR_MAX, hi = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        if (p.p_type != PT_LOAD || !(p.p_flags & PF_X))
            continue;
        lo = std::min(lo, uintptr_t(info->dlpi_addr + p.p_vaddr));
        hi = std::max(hi, uintptr_t(info->dlpi_addr + p.p_vaddr + p.p_memsz));
    }
    if (executable && !exeEnd) {
        exeBase = info->dlpi_addr;
        exeStart = lo;
        exeEnd = hi;
    } else if (runtime) {
        runtimeStart[runtimeCount] = lo;
        runtimeEnd[runtimeCount++] = hi;
    }
    return 0;
}

} // namespace

extern "C" {
void* malloc(size_t n) {
    note();
    return __libc_malloc(n);
}
void* calloc(size_t count, size_t n) {
    note();
    return __libc_calloc(count, n);
}
void* realloc(void* p, size_t n) {
    note();
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t n) {
    note();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
    note();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
    note();
    void* p = __libc_memalign(alignment, n);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}

// operator new calls malloc, which counts it.
void* operator new(size_t n) {
    if (void* p = malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return malloc(n ? n : 1); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return malloc(n ? n : 1); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }

namespace {

// The player's hand: the cursor circles the middle of the window, through the dialog and
// over its button and off again, and a key goes down and up now and then; the buttons stay
// up. Everything else comes from SDL's host.
class CirclingHand : public Quor::Platform::Host::Input {
public:
    CirclingHand() : host_(Quor::Platform::Host::theInput()) {
        Quor::Platform::Host::installInput(this);
    }
    ~CirclingHand() override { Quor::Platform::Host::installInput(nullptr); }
    CirclingHand(const CirclingHand&) = delete;
    CirclingHand& operator=(const CirclingHand&) = delete;

    // One step along the circle, once a frame.
    void step() { ++frame_; }

    bool keyboardState(uint8_t state[256]) override {
        std::memset(state, 0, 256);
        if (frame_ % 20 < 3)
            state[Quor::Platform::Host::VirtualKey::SHIFT] = 0x80;
        if (frame_ % 20 == 1)
            state['A'] = 0x80;
        return true;
    }
    bool isMouseButtonDown(int) override { return false; }
    bool cursorPosition(int32_t& x, int32_t& y) override {
        const float turn = float(frame_ % 50) / 50.0f * 6.2831853f;
        x = 400 + int32_t(std::lround(90.0f * std::cos(turn)));
        y = 300 + int32_t(std::lround(60.0f * std::sin(turn)));
        return true;
    }
    bool setCursorPosition(int32_t, int32_t) override { return true; }
    void showCursor(bool visible) override { host_.showCursor(visible); }
    int mouseSpeed() override { return 10; }

private:
    Quor::Platform::Host::Input& host_;
    uint32_t frame_ = 0;
};

// Call sites, most allocations first, as addresses in the executable.
void list(const char* title, const std::map<std::vector<uintptr_t>, size_t>& sites) {
    std::vector<std::pair<size_t, std::vector<uintptr_t>>> sorted;
    for (const auto& [site, count] : sites)
        sorted.emplace_back(count, site);
    std::sort(sorted.rbegin(), sorted.rend());
    std::printf("%s\n", title);
    for (const auto& [count, site] : sorted) {
        std::printf("%6zu", count);
        for (uintptr_t pc : site)
            std::printf(" 0x%zx", size_t(pc - 1));
        std::printf("\n");
    }
}

// Nine more lines under the scene's own, down the left of the window.
void addLines(QuorTest::MeadowScene& scene) {
    auto* application =
        dynamic_cast<Quor::Base::BasicApplication*>(scene.getEngine().getApplication());
    Quor::Base::BasicAppWindow* window = application ? application->getAppWindow() : nullptr;
    if (!window)
        throw std::runtime_error("the scene has no application window");
    for (int i = 1; i < 10; ++i) {
        auto* line = new Quor::Interface::StaticText(
            window->getDesktop(), "Line " + std::to_string(i) + ": Zozizo 12    Durirara 9");
        line->setBounds(
            Quor::TBoundingBox<2, int>(Quor::Vector2i(9, 10 + 14 * i), Quor::Vector2i(400, 10)));
        window->addControl(line);
    }
}

} // namespace

// The scene with ten lines of text, frame by frame.
void countScene(const char* argv0, int frames) {
    CirclingHand hand;
    QuorTest::MeadowScene scene(Bench::runFolder(argv0));
    addLines(scene);
    for (int i = 0; i < 60; ++i) {
        hand.step();
        scene.frame();
    }

    size_t steadyFrames = 0, steadyEngine = 0, steadyLibrary = 0;
    size_t dustFrames = 0, dustEngine = 0;
    std::map<std::string, size_t> steadyLibraries;
    for (int i = 0; i < frames; ++i) {
        const bool newDust = scene.getDust() == nullptr;
        hand.step();
        engineCount = 0;
        libraryCounts->clear();
        counting = true;
        scene.frame();
        counting = false;
        if (newDust) {
            ++dustFrames;
            dustEngine += engineCount;
            continue;
        }
        ++steadyFrames;
        steadyEngine += engineCount;
        for (const auto& [name, count] : *libraryCounts) {
            steadyLibraries[name] += count;
            steadyLibrary += count;
        }
    }

    std::printf("Meadow scene with ten lines of text, %d frames after 60 of warm-up\n", frames);
    const double per = steadyFrames ? 1.0 / double(steadyFrames) : 0.0;
    std::printf("frames without a new puff: %zu\n", steadyFrames);
    std::printf("  allocations per frame from the engine:   %.2f\n", double(steadyEngine) * per);
    std::printf("  allocations per frame from the libraries: %.2f\n", double(steadyLibrary) * per);
    for (const auto& [name, count] : steadyLibraries)
        std::printf("    %-40s %.2f\n", name.c_str(), double(count) * per);
    if (dustFrames)
        std::printf("frames raising a new puff: %zu, %.1f engine allocations each\n", dustFrames,
                    double(dustEngine) / double(dustFrames));
    if (listing) {
        list("the engine's call sites (count, then callers from the innermost):", *engineSites);
        list("the engine's calls into the libraries that allocate (count, then the "
             "engine's callers from the innermost):",
             *librarySites);
    }
}

// A running match on the game's Meadow level: frames with the horseshoe held in the hand
// (the power meter, the score texts), then whole throws from the pick-up to the next
// horseshoe in the hand, the round states that come and go counted with them.
void countMatch(const char* argv0, int frames) {
    QuorTest::TempDir folder;
    Bench::MeadowMatch match(std::filesystem::absolute(Bench::runFolder(argv0)));
    // Each frame's picture is waited for, as a window's swap does: the software driver then
    // queues no unfinished frames.
    match.afterFrame = [] { glFinish(); };
    for (int i = 0; i < 8; ++i) // the first rounds: warm-up
        if (!match.toTheHand() || !match.throwIt())
            throw std::runtime_error("the match stood still");
    if (!match.toTheHand())
        throw std::runtime_error("no horseshoe came to the hand");
    size_t counted = 0, held = 0, engineHeld = 0;
    size_t thrownFrames = 0, engineThrown = 0, framesWithAny = 0, most = 0;
    match.beforeFrame = [&] {
        engineCount = 0;
        counting = true;
    };
    match.afterFrame = [&] {
        counting = false;
        ++counted;
        framesWithAny += engineCount > 0;
        most = std::max(most, engineCount);
        glFinish();
    };
    for (int i = 0; i < frames; ++i) {
        match.frame();
        ++held;
        engineHeld += engineCount;
    }
    match.afterFrame = [&] {
        counting = false;
        ++thrownFrames;
        engineThrown += engineCount;
        framesWithAny += engineCount > 0;
        most = std::max(most, engineCount);
        glFinish();
    };
    for (int t = 0; t < 8; ++t)
        if (!match.throwIt() || !match.toTheHand())
            throw std::runtime_error("the match stood still");
    match.beforeFrame = nullptr;
    match.afterFrame = nullptr;
    counted += thrownFrames;

    std::printf("a running match on Meadow, two players\n");
    std::printf("  the horseshoe in the hand, %zu frames: %.2f allocations per frame from the "
                "engine and the game\n",
                held, held ? double(engineHeld) / double(held) : 0.0);
    std::printf("  eight throws, pick-up to the next in the hand, %zu frames: %.2f per frame; "
                "%zu of all %zu frames allocate, at most %zu in one\n",
                thrownFrames, thrownFrames ? double(engineThrown) / double(thrownFrames) : 0.0,
                framesWithAny, counted, most);
    if (listing)
        list("the match's call sites in the engine and the game:", *engineSites);
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    int frames = 200;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--where") == 0)
            listing = true;
        else
            frames = std::max(1, std::atoi(argv[i]));
    }
    mainThread = true;
    libraryCounts = new std::map<std::string, size_t>;
    engineSites = new std::map<std::vector<uintptr_t>, size_t>;
    librarySites = new std::map<std::vector<uintptr_t>, size_t>;
    dl_iterate_phdr(&findObject, nullptr);
    void* warm[4];
    backtrace(warm, 4); // loads the unwinder before anything is counted

    try {
        countScene(argv[0], frames);
        engineSites->clear();
        librarySites->clear();
        countMatch(argv[0], frames);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "FrameAllocations: %s\n", error.what());
        return 1;
    } catch (const char* error) {
        std::fprintf(stderr, "FrameAllocations: %s\n", error);
        return 1;
    }
    return 0;
}
