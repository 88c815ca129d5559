// The whole road from WAV file to the device's output, heard through SDL's disk driver,
// which writes the mixed samples to a file.
#include "engine/audio/Sound.h"
#include "engine/audio/directx/AudioSubsystem_DS8.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "tests/engine/audio/WaveFixtures.h"
#include "tests/support/AudioWindow.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

using Quor::Audio::Sound;
using Quor::Std::Ref;
using namespace QuorTest;

namespace {

TEST(DiskAudio, TwoSoundsPlayedAtOnceAreMixedIntoTheOutput) {
    TempDir folder;
    const std::string out = (folder.root() / "out.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);

    // A: 4410 frames of 1000 left and -2000 right, in the device's own format, so they reach
    // it as they are. B: 2205 frames of 16 above the 8-bit midpoint, stereo, which the device
    // hears as 16 x 256 = 4096 once converted.
    constexpr uint32_t LONG_FRAMES = 4410, SHORT_FRAMES = 2205;
    std::string frames;
    for (uint32_t i = 0; i < LONG_FRAMES; ++i)
        frames += le16(1000) + le16(static_cast<uint16_t>(-2000));
    writeFile("long.wav", wav16(2, 44100, frames));
    writeFile("short.wav", wav8(2, 44100, samples8(SHORT_FRAMES, 2, 128 + 16)));

    auto* audio = new Quor::Audio::DirectX::AudioSubsystem_DS8(QuorTest::audioWindow());
    Quor::Filesystem::NativeStorage_Win storage;
    Ref<Sound> longSound = audio->loadSound(storage, "long.wav");
    Ref<Sound> shortSound = audio->loadSound(storage, "short.wav");
    ASSERT_TRUE(longSound && shortSound);

    std::error_code ec;
    const auto written = [&] { return std::filesystem::file_size(out, ec); };
    const uintmax_t before = written();
    ASSERT_TRUE(longSound->play());
    ASSERT_TRUE(shortSound->play());
    // Wait for the device to write past both sounds (with room for two buffers of delay). The
    // deadline only ends a run whose device stopped; a busy machine takes far less.
    const uintmax_t needed = before + (LONG_FRAMES + 3 * 1024) * 4;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while ((written() < needed || ec) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(written() >= needed && !ec)
        << "the disk driver wrote " << written() - before << " of " << needed - before
        << " bytes in 120 s" << (ec ? ": " + ec.message() : std::string());
    longSound.reset();
    shortSound.reset();
    audio->release(); // closes the device and its file

    const std::string raw = readFile(out);
    ASSERT_EQ(raw.size() % 4, 0u);
    // The device's conversions may round a sample by a step or two.
    const auto near = [](int value, int target) {
        return value >= target - 3 && value <= target + 3;
    };
    size_t both = 0, longOnly = 0, other = 0;
    for (size_t at = 0; at + 4 <= raw.size(); at += 4) {
        int16_t left, right;
        std::memcpy(&left, raw.data() + at, 2);
        std::memcpy(&right, raw.data() + at + 2, 2);
        if (near(left, 1000 + 4096) && near(right, -2000 + 4096))
            ++both;
        else if (left == 1000 && right == -2000)
            ++longOnly;
        else if (left != 0 || right != 0)
            ++other;
    }
    EXPECT_EQ(both, SHORT_FRAMES);
    EXPECT_EQ(longOnly, LONG_FRAMES - SHORT_FRAMES);
    EXPECT_EQ(other, 0u);
}

} // namespace
