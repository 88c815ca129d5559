// Fuzzes the WAV reader and the making of a sound from its data, with arbitrary bytes as the
// file. The sound device is a recording stand-in, so every buffer the file asks for is
// really allocated and filled.
#include "engine/audio/Sound.h"
#include "engine/audio/directx/AudioSubsystem_DS8.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "tests/support/AudioWindow.h"
#include "tests/support/FakeAudio.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The input lives in an anonymous memory file, named through /proc, so no run leaves a
// file behind.
struct Input {
    Input() {
        fd = ::memfd_create("quor-fuzz-wav", 0);
        if (fd < 0)
            std::abort();
        path = "/proc/self/fd/" + std::to_string(fd);
    }
    bool set(const uint8_t* data, size_t size) {
        if (::ftruncate(fd, 0) != 0)
            return false;
        return size == 0 || ::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size);
    }
    int fd;
    std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuorTest::FakeAudio host;
    static Quor::Filesystem::NativeStorage_Win storage;
    static auto* audio = new Quor::Audio::DirectX::AudioSubsystem_DS8(QuorTest::audioWindow());

    static Input input;
    if (!input.set(data, size))
        return 0;

    Quor::Std::Ref<Quor::Audio::Sound> sound = audio->loadSound(storage, input.path);
    if (sound)
        sound->play();
    return 0;
}
