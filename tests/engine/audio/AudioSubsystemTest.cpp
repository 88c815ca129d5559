/*
 * Checks how the audio subsystems load WAV files, fail and shut down. Some tests run on SDL's
 * dummy driver, others on FakeAudio, whose switches make a single step fail and whose records show
 * which buffers remain. Failures are looked at in two ways: createSound throws its message, while
 * loadSound just gives no sound. A subsystem is made with new or by createAudioSubsystem and ended
 * by release, after which a sound still held must answer without it.
 */
#include "engine/audio/CreateAudioSubsystem.h"
#include "engine/audio/NullAudioSubsystem.h"
#include "engine/audio/Sound.h"
#include "engine/audio/directx/AudioSubsystem_DS8.h"
#include "engine/filesystem/FileInfo.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "tests/engine/audio/WaveFixtures.h"
#include "tests/support/AudioWindow.h"
#include "tests/support/FakeAudio.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using Quor::Audio::AudioSubsystem;
using Quor::Audio::AudioSubsystemImpl;
using Quor::Audio::NullAudioSubsystem;
using Quor::Audio::Sound;
using Quor::Audio::DirectX::AudioSubsystem_DS8;
using Quor::Std::Ref;
using namespace QuorTest;

namespace {

Quor::Graphics::SystemWindow* someWindow() { return audioWindow(); }

// A window of another kind than the engine's system window.
class OtherWindow : public Quor::Graphics::SystemWindow {
public:
    OtherWindow()
        : SystemWindow(nullptr, nullptr, Quor::BoundingBox2i({0, 0}, {640, 480}), false) {}
    void applyTitle(const std::string&) override {}
    bool applyRect(const Quor::BoundingBox2i&) override { return true; }
};

// Goes straight to createSound, since loadSound keeps the message from its caller. An empty result
// means a sound was made. Only thrown C strings are caught; an exception of another type fails the
// test.
std::string createError(AudioSubsystemImpl& audio, const std::string& path) {
    Quor::Filesystem::NativeStorage_Win storage;
    Quor::Filesystem::FileInfo info;
    storage.getFileInfo(path, info);
    try {
        Ref<Sound> sound = audio.createSound(info);
        return sound ? "" : "no sound";
    } catch (const char* text) {
        return text;
    }
}

struct SoundCase {
    const char* what;
    std::string file;
    const char* error; // null for a sound
};

// Through the real device (SDL's dummy driver in the tests).
TEST(AudioSubsystem_DS8, MakesSoundsOfPlayableFilesAndReportsTheRest) {
    // A valid format chunk for the cases whose fault lies in the data chunk, so the error can't
    // come from the format.
    const std::string fmt16 = chunk("fmt ", pcmFormat(1, 22050, 16));
    // The expected texts tell the stages apart: a chunk missing or too small is an invalid file, a
    // data chunk stating more than the file holds (4000 bytes over 20) is a failed read, and a
    // format that can't be played or empty data is a failed buffer. The odd chunks are 3, 5 and 7
    // bytes long, so a reader that forgets the pad byte loses its place.
    const std::vector<SoundCase> cases = {
        {"8-bit mono", wav8(1, 11025, samples8(100, 1, 200)), nullptr},
        {"8-bit stereo", wav8(2, 22050, samples8(100, 2, 60)), nullptr},
        {"16-bit mono", wav16(1, 44100, samples16(100, 1, 1000)), nullptr},
        {"16-bit stereo", wav16(2, 48000, samples16(100, 2, -1000)), nullptr},
        {"odd chunks with pad bytes",
         riff("WAVE", chunk("junk", "abc") + chunk("fmt ", pcmFormat(1, 8000, 8)) +
                          chunk("LIST", "INFOx") + chunk("data", "abcdefg")),
         nullptr},
        {"data stated past the end",
         riff("WAVE", fmt16 + chunkStating("data", 4000, samples16(10, 1, 5))),
         "Couldn't read WAV file data"},
        {"data stated at the largest size",
         riff("WAVE", fmt16 + chunkStating("data", 0xFFFFFFFF, "abcd")),
         "Couldn't read WAV file data"},
        {"fmt of size 0", riff("WAVE", chunk("fmt ", "") + chunk("data", "abcd")),
         "Invalid WAV file"},
        {"no data", riff("WAVE", fmt16), "Invalid WAV file"},
        {"empty data", riff("WAVE", fmt16 + chunk("data", "")),
         "Couldn't create DirectSound buffer"},
        {"24-bit samples",
         riff("WAVE", chunk("fmt ", pcmFormat(1, 8000, 24)) + chunk("data", "abcdef")),
         "Couldn't create DirectSound buffer"},
        {"floating-point samples",
         riff("WAVE",
              chunk("fmt ", pcmFormat(1, 8000, 32, 3) + le16(0)) + chunk("data", "abcdefgh")),
         "Couldn't create DirectSound buffer"},
        {"a rate of 0", riff("WAVE", chunk("fmt ", pcmFormat(1, 0, 16)) + chunk("data", "abcd")),
         "Couldn't create DirectSound buffer"},
    };
    TempDir folder;
    Quor::Filesystem::NativeStorage_Win storage;
    auto* audio = new AudioSubsystem_DS8(someWindow());
    for (const SoundCase& c : cases) {
        writeFile("case.wav", c.file);
        EXPECT_EQ(createError(*audio, "case.wav"), c.error ? c.error : "") << c.what;
        // The same file again through loadSound, which must turn the error into an empty
        // reference.
        Ref<Sound> sound = audio->loadSound(storage, "case.wav");
        EXPECT_EQ(static_cast<bool>(sound), c.error == nullptr) << c.what;
        if (sound) {
            EXPECT_TRUE(sound->play()) << c.what;
        }
    }
    EXPECT_FALSE(audio->loadSound(storage, "missing.wav"));
    // The sounds of the loop went with their references, so what is left is the subsystem's own.
    EXPECT_EQ(audio->getLiveSoundCount(), 1u); // the silent sound only
    audio->release();
}

TEST(AudioSubsystem_DS8, FailedStepsLeaveNoBufferBehind) {
    TempDir folder;
    writeFile("a.wav", wav16(1, 8000, samples16(8, 1, 7)));
    // States 8 bytes of data and holds 2, so the read comes up short.
    writeFile("short.wav",
              riff("WAVE", chunk("fmt ", pcmFormat(1, 8000, 16)) + chunkStating("data", 8, "ab")));
    // Made before the subsystem, so that the device it opens is the fake one.
    FakeAudio host;
    auto* audio = new AudioSubsystem_DS8(someWindow());
    struct Step {
        const char* what;
        bool FakeAudio::*fails;
        const char* error;
    };
    const Step steps[] = {
        {"create", &FakeAudio::createFails, "Couldn't create DirectSound buffer"},
        {"lock", &FakeAudio::lockFails, "Couldn't lock DirectSound buffer"},
        {"unlock", &FakeAudio::unlockFails, "Couldn't unlock DirectSound buffer"},
    };
    for (const Step& s : steps) {
        host.*(s.fails) = true;
        EXPECT_EQ(createError(*audio, "a.wav"), s.error) << s.what;
        host.*(s.fails) = false;
        // Lock and unlock fail when a buffer exists already, so this shows that the error path
        // gives it back.
        EXPECT_TRUE(host.buffers.empty()) << s.what;
    }
    EXPECT_EQ(createError(*audio, "short.wav"), "Couldn't read WAV file data");
    EXPECT_TRUE(host.buffers.empty());
    Quor::Filesystem::NativeStorage_Win storage;
    EXPECT_FALSE(audio->loadSound(storage, "none.wav"));
    EXPECT_TRUE(host.buffers.empty());

    // A good file: the buffer holds the samples as the file has them, and play reaches it.
    Ref<Sound> sound = audio->loadSound(storage, "a.wav");
    ASSERT_TRUE(sound);
    ASSERT_EQ(host.buffers.size(), 1u);
    const FakeAudio::Buffer& buffer = host.buffers.begin()->second;
    // 8 samples of 2 bytes make 16, and the value 7 has its low byte first.
    EXPECT_EQ(buffer.bytes.size(), 16u);
    EXPECT_EQ(buffer.bytes[0], 7);
    EXPECT_EQ(buffer.format.samplesPerSecond, 8000u);
    EXPECT_TRUE(sound->play());
    EXPECT_EQ(buffer.plays, 1);
    // Dropping the last reference must free the buffer, so the alias to it above is not used any
    // more.
    sound.reset();
    EXPECT_TRUE(host.buffers.empty());
    audio->release();
    EXPECT_EQ(host.opens, 0);
}

TEST(NullAudioSubsystem, EveryExistingFileGivesTheOneSilentSound) {
    TempDir folder;
    writeFile("any.wav", "not even a WAV file");
    Quor::Filesystem::NativeStorage_Win storage;
    auto* audio = new NullAudioSubsystem;
    Ref<Sound> silent = audio->getSilentSound();
    Ref<Sound> loaded = audio->loadSound(storage, "any.wav");
    // Compares the references, so it must be the very same object and not just another silent one.
    EXPECT_EQ(loaded, silent);
    EXPECT_FALSE(loaded->play());
    EXPECT_FALSE(audio->loadSound(storage, "missing.wav"));
    EXPECT_EQ(audio->getName(), "Audio Subsystem");
    audio->release();
}

TEST(AudioSubsystem, SoundsHeldPastTheirSubsystemAreCutLoose) {
    TempDir folder;
    writeFile("a.wav", wav16(1, 8000, samples16(8, 1, 7)));
    Quor::Filesystem::NativeStorage_Win storage;
    auto* audio = new AudioSubsystem_DS8(someWindow());
    Ref<Sound> sound = audio->loadSound(storage, "a.wav");
    Ref<Sound> silent = audio->getSilentSound();
    ASSERT_TRUE(sound);
    // Both references outlive the subsystem: release has to clear their way back to it, or play
    // would reach for an object that may be gone.
    audio->release();
    EXPECT_EQ(sound->getAudioSubsystem(), nullptr);
    EXPECT_FALSE(sound->play());
    EXPECT_FALSE(silent->play());
}

TEST(CreateAudioSubsystem, TheSilentSubsystemStandsInWhenNoDeviceOpens) {
    struct Case {
        const char* what;
        const char* driver;
        Quor::Graphics::SystemWindow* window;
        bool real;
    };
    const Ref<OtherWindow> other(new OtherWindow);
    // The first row has both a usable window and a driver; each of the others lacks one of them,
    // so a failure points to its cause.
    const Case cases[] = {
        {"a device", "dummy", someWindow(), true},
        {"no window", "dummy", nullptr, false},
        {"another kind of window", "dummy", other.get(), false},
        {"no device", "no-such-driver", someWindow(), false},
    };
    // SDL reads the driver's name from the environment when audio starts, so it is set before the
    // subsystem is made.
    for (const Case& c : cases) {
        ::setenv("SDL_AUDIODRIVER", c.driver, 1);
        AudioSubsystem* audio = Quor::Audio::createAudioSubsystem(c.window);
        ASSERT_NE(audio, nullptr) << c.what;
        EXPECT_EQ(dynamic_cast<AudioSubsystem_DS8*>(audio) != nullptr, c.real) << c.what;
        EXPECT_EQ(dynamic_cast<NullAudioSubsystem*>(audio) != nullptr, !c.real) << c.what;
        audio->release();
    }
}

TEST(CreateAudioSubsystem, SaysOnceAtTheDefaultLevelThatTheGamePlaysSilentlyAndWhy) {
    FakeAudio host;
    host.openFails = true;
    host.failure = "ALSA: Couldn't open audio device: No such file or directory";
    // Listens before creation, because that is when the message is logged.
    LogCapture log(2);
    AudioSubsystem* audio = Quor::Audio::createAudioSubsystem(someWindow());
    EXPECT_NE(dynamic_cast<NullAudioSubsystem*>(audio), nullptr);
    audio->release();
    // Counted after release, so a second message at shutdown would show too.
    EXPECT_EQ(log.count("No sound"), 1) << log.text;
    EXPECT_TRUE(log.hasLine("No sound, the game plays silently: Couldn't create DirectSound8 "
                            "object (ALSA: Couldn't open audio device: No such file or "
                            "directory)"))
        << log.text;
}

} // namespace
