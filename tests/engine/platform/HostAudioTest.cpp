/*
 * Tests sound from the bottom up: the mixer on bare samples, the check and conversion of wave
 * formats, then the device with its buffers and its failures to open. Data goes from a locked
 * buffer through unlock, which turns it into mixer samples, to play. theAudio() is one object
 * shared by these tests and it counts its opens, so each successful open needs a matching close
 * before the next test begins.
 */
#include "engine/platform/host/Audio.h"
#include "engine/platform/host/AudioMixer.h"
#include "engine/platform/host/SdlAudio.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace Quor::Platform::Host;

namespace {

std::vector<int16_t> mixed(AudioMixer& mixer, size_t count) {
    // The filler 1234 shows up in the result if mix leaves a sample unwritten, so silence has to
    // be written as zeros.
    std::vector<int16_t> out(count, 1234);
    mixer.mix(out.data(), count);
    return out;
}

// Fills the derived fields consistently: two channels of 16 bits give a block of 4 bytes and, at
// 22050 samples a second, 88200 bytes a second. The format tag keeps its default.
WaveFormat pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
    WaveFormat f;
    f.channels = channels;
    f.samplesPerSecond = rate;
    f.bitsPerSample = bits;
    f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    f.averageBytesPerSecond = rate * f.blockAlign;
    return f;
}

} // namespace

TEST(HostAudioMixer, SoundsMixWithSaturationAndEachPlaysOncePerStart) {
    AudioMixer mixer;
    mixer.set(1, {1000, -1000, 30000, -30000});
    mixer.set(2, {10, 20, 30000, -30000, 5, 6});
    EXPECT_EQ(mixed(mixer, 4), std::vector<int16_t>({0, 0, 0, 0})) << "nothing started";

    ASSERT_TRUE(mixer.start(1));
    ASSERT_TRUE(mixer.start(2));
    // The sums are 1000 + 10 and -1000 + 20. In the next pair 30000 + 30000 is past the 16-bit
    // range and must stop at 32767 instead of wrapping to a negative value.
    EXPECT_EQ(mixed(mixer, 2), std::vector<int16_t>({1010, -980}));
    EXPECT_TRUE(mixer.start(1)) << "a playing sound goes on where it is";
    EXPECT_EQ(mixed(mixer, 2), std::vector<int16_t>({32767, -32768}));
    EXPECT_FALSE(mixer.isPlaying(1));
    // Sound 1 had four samples and is finished, so the last two of sound 2 come through alone,
    // followed by silence.
    EXPECT_EQ(mixed(mixer, 4), std::vector<int16_t>({5, 6, 0, 0}));
    EXPECT_FALSE(mixer.isPlaying(2));

    ASSERT_TRUE(mixer.start(1)) << "a finished sound starts again from its beginning";
    EXPECT_EQ(mixed(mixer, 1), std::vector<int16_t>({1000}));
    // The sound is removed while it plays, with -1000 as its next sample, so the zero below shows
    // that removal stops it at once.
    mixer.remove(1);
    EXPECT_FALSE(mixer.start(1));
    EXPECT_EQ(mixed(mixer, 1), std::vector<int16_t>({0}));
}

TEST(HostAudio, OnlyPcmBuffersOfSaneShapeAreTaken) {
    struct Case {
        const char* name;
        WaveFormat format;
        uint32_t bytes;
        bool playable;
    };
    // Two channels of 16 bits need a block of 4 bytes, so 2 contradicts the other fields.
    WaveFormat wrongBlock = pcm(2, 22050, 16);
    wrongBlock.blockAlign = 2;
    WaveFormat adpcm = pcm(1, 22050, 16);
    adpcm.formatTag = 2;
    // The byte counts of the odd shapes are whole numbers of blocks, 999 = 333 * 3 and 1002 = 167
    // * 6, so a refusal there can't come from a partial block.
    const Case cases[] = {
        {"16-bit mono", pcm(1, 22050, 16), 1000, true},
        {"8-bit stereo", pcm(2, 44100, 8), 1000, true},
        {"smallest buffer", pcm(1, 8000, 8), 4, true},
        {"too small", pcm(1, 8000, 8), 3, false},
        {"too big", pcm(1, 8000, 8), MAX_SOUND_BUFFER_BYTES + 1, false},
        {"not PCM", adpcm, 1000, false},
        {"24-bit", pcm(1, 44100, 24), 999, false},
        {"three channels", pcm(3, 44100, 16), 1002, false},
        {"no channels", pcm(0, 44100, 16), 1000, false},
        {"block align wrong", wrongBlock, 1000, false},
        {"rate too low", pcm(1, 99, 16), 1000, false},
        {"rate too high", pcm(1, 200001, 16), 1000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isPlayableFormat(c.format, c.bytes), c.playable) << c.name;
}

TEST(HostAudio, SoundsAreConvertedOnceToSixteenBitStereoAtTheMixingRate) {
    // 8-bit unsigned mono at half the rate: twice the frames, both channels, 0xC0 -> 16384.
    std::vector<uint8_t> low(2205, 0xC0);
    std::vector<int16_t> out;
    ASSERT_TRUE(convertToMixFormat(pcm(1, 22050, 8), low.data(), low.size(), out));
    // 2205 frames, doubled for the rate and again for two channels, make 8820 samples. The
    // tolerance leaves room for a few frames at the ends of the resampling.
    EXPECT_NEAR(static_cast<double>(out.size()), 2205.0 * 2 * 2, 16.0);
    // Rounds down to an even index, which is a left sample with its right one next to it. The
    // middle is far from the edges, where resampling may distort the level. For 0xC0 the level is
    // (192 - 128) * 256 = 16384.
    size_t middle = out.size() / 2 & ~size_t(1);
    EXPECT_NEAR(out[middle], 16384, 64);
    EXPECT_NEAR(out[middle + 1], 16384, 64);

    // Already in the mixing format: the samples as they are; a partial frame is dropped.
    const int16_t frames[] = {100, -100, 200, -200};
    // The 11 bytes hold two frames of 4 bytes and 3 bytes over, one short of a third frame.
    uint8_t bytes[sizeof frames + 3];
    std::memcpy(bytes, frames, sizeof frames);
    // The vector still holds the first conversion, so the exact comparison below also shows that
    // its old contents are replaced.
    ASSERT_TRUE(convertToMixFormat(pcm(2, 44100, 16), bytes, sizeof bytes, out));
    EXPECT_EQ(out, std::vector<int16_t>({100, -100, 200, -200}));
}

TEST(HostAudio, AConversionThatWouldTakeHugeMemoryIsRefused) {
    // 40 kB at 100 samples a second would take some 280 MB to convert.
    std::vector<uint8_t> slow(40000, 0x80);
    std::vector<int16_t> out;
    // The input is small, but going from 100 to 44100 samples a second multiplies the frames by
    // 441, so the length of the input alone can't decide this.
    EXPECT_FALSE(convertToMixFormat(pcm(1, 100, 8), slow.data(), slow.size(), out));
    EXPECT_TRUE(out.empty());
}

TEST(HostAudio, TheDeviceTakesFillsAndPlaysBuffersWhileOpen) {
    Audio& audio = theAudio();
    ASSERT_TRUE(audio.open());
    EXPECT_TRUE(audio.open()) << "opens are counted";
    // This undoes the second open. The first still counts, so the device stays open for the buffer
    // calls below.
    audio.close();

    SoundBufferId buffer = audio.createBuffer(pcm(1, 22050, 16), 2000);
    ASSERT_NE(buffer, NO_SOUND_BUFFER);
    EXPECT_FALSE(audio.play(buffer)) << "nothing to play before it is filled";
    uint32_t size = 0;
    auto* data = static_cast<int16_t*>(audio.lock(buffer, size));
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(size, 2000u);
    // The lock size is in bytes, so 2000 bytes are 1000 samples of 16 bits.
    for (uint32_t i = 0; i < size / 2; ++i)
        data[i] = static_cast<int16_t>(i % 2 ? 8000 : -8000);
    ASSERT_TRUE(audio.unlock(buffer));
    EXPECT_FALSE(audio.unlock(buffer)) << "not locked";
    EXPECT_EQ(audio.lock(buffer, size), nullptr) << "its bytes are the mixer's samples now";
    EXPECT_TRUE(audio.play(buffer));
    // Playing a sound that is already playing is a success, as with the mixer's start.
    EXPECT_TRUE(audio.play(buffer));
    EXPECT_EQ(audio.createBuffer(pcm(1, 22050, 24), 2000), NO_SOUND_BUFFER);
    audio.release(buffer);
    EXPECT_FALSE(audio.play(buffer));
    EXPECT_EQ(audio.lock(buffer, size), nullptr);

    SoundBufferId leftOver = audio.createBuffer(pcm(1, 22050, 8), 100);
    ASSERT_NE(leftOver, NO_SOUND_BUFFER);
    // The last open is undone here while leftOver was never released, so its id must go dead with
    // the device.
    audio.close();
    EXPECT_EQ(audio.lock(leftOver, size), nullptr) << "closing frees every buffer";
    EXPECT_EQ(audio.createBuffer(pcm(1, 22050, 8), 100), NO_SOUND_BUFFER);
}

// Opens the device on one SDL audio driver; what reached stderr meanwhile goes into
// stderrText.
static bool openOn(const char* driver, std::string& stderrText) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards before serves just
    // to tell whether the variable was set.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", driver, 1);
    // Text still buffered belongs to the real stderr and must leave before descriptor 2 is
    // redirected.
    std::fflush(stderr);
    // Redirecting the descriptor, not the stream, also catches what libraries write to it
    // directly. The duplicate is the way back.
    const int original = dup(2);
    FILE* caught = std::tmpfile();
    dup2(fileno(caught), 2);
    const bool opened = theAudio().open();
    // Flushed while descriptor 2 still leads to the temporary file, or buffered text would escape
    // to the real stderr.
    std::fflush(stderr);
    dup2(original, 2);
    close(original);
    // Descriptor 2 shared its file position with caught, so the position is behind the last byte
    // written.
    std::rewind(caught);
    stderrText.clear();
    for (int c; (c = std::fgetc(caught)) != EOF;)
        stderrText += char(c);
    std::fclose(caught);
    // A variable that was unset must be unset again, since an empty value is not the same as none.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    // After a success the device is still open, and closing it is up to the caller.
    return opened;
}

TEST(HostAudio, NoDeviceIsToldToTheCallerWithItsReason) {
    std::string stderrText;
    EXPECT_FALSE(openOn("no-such-driver", stderrText));
    // The reason outlasts the failed call and is cleared by the next open that succeeds.
    EXPECT_NE(theAudio().openFailure(), "");
    EXPECT_TRUE(openOn("dummy", stderrText));
    EXPECT_EQ(theAudio().openFailure(), "") << "a device opened";
    theAudio().close();
}

// ALSA reports each step of its search for a card on stderr; none of that may reach it.
TEST(HostAudio, ProbingForAMissingSoundCardLeavesStderrClean) {
    std::string stderrText;
    if (openOn("alsa", stderrText)) {
        // GTEST_SKIP returns from the test, so the device has to be closed before it.
        theAudio().close();
        GTEST_SKIP() << "this machine has a sound card";
    }
    EXPECT_EQ(stderrText, "");
    EXPECT_NE(theAudio().openFailure(), "");
}
