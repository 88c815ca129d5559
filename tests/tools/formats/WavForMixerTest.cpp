// Sounds written in the mixer's format: read as they are by the game, and heard as the game
// heard its 22050 Hz mono cues when it converted them itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/platform/host/SdlAudio.h"
#include "tests/tools/formats/ReadBack.h"
#include "tools/formats/Riff.h"
#include "tools/formats/Wav.h"

using namespace Tools::Formats;
using Quor::Platform::Host::WaveFormat;
using QuorTest::u16At;
using QuorTest::u32At;

namespace {

constexpr std::uint32_t CUE_RATE = 22050;
const double PI = std::acos(-1.0);

WaveFormat monoFormat(std::uint32_t rate) {
    WaveFormat f;
    f.channels = 1;
    f.samplesPerSecond = rate;
    f.bitsPerSample = 16;
    f.blockAlign = 2;
    f.averageBytesPerSecond = rate * 2;
    return f;
}

// What the game played of a mono cue before its cues came in its mixer's format.
std::vector<std::int16_t> convertedByTheGame(const std::vector<std::int16_t>& mono) {
    std::vector<std::uint8_t> bytes(mono.size() * 2);
    std::memcpy(bytes.data(), mono.data(), bytes.size());
    std::vector<std::int16_t> out;
    EXPECT_TRUE(Quor::Platform::Host::convertToMixFormat(monoFormat(CUE_RATE), bytes.data(),
                                                         bytes.size(), out));
    return out;
}

double peak(const std::vector<std::int16_t>& v) {
    double p = 0;
    for (std::int16_t s : v)
        p = std::max(p, std::fabs(double(s)));
    return p;
}

// One second of each kind of sound the cues are made of.
std::vector<std::int16_t> cueLike(const std::function<double(double t, std::uint32_t& seed)>& f) {
    std::vector<std::int16_t> out(CUE_RATE);
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(26000 * f(i / double(CUE_RATE), seed)));
    return out;
}

double noise(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / double(1 << 23) - 1;
}

TEST(WavForMixer, ACueSoundsAsTheGameHeardItWhenItConvertedTheCueItself) {
    // How far the two may differ, in decibels of the game's: SDL's conversion lets images of
    // the top octave through (some 16 dB down at 9 kHz), and noise has plenty of that octave,
    // so most of the difference for a rush of air lies there.
    struct Case {
        const char* what;
        std::vector<std::int16_t> mono;
        double differenceDb;
    };
    double low = 0, band = 0;
    const Case cases[] = {
        {"a bell", cueLike([](double t, std::uint32_t&) {
             double v = 0;
             for (double partial : {1.0, 2.0, 2.76, 5.4, 8.93})
                 v += std::sin(2 * PI * 660 * partial * t) / (2 * partial);
             return v * std::exp(-3 * t);
         }),
         -45},
        {"a knock falling in pitch", cueLike([](double t, std::uint32_t&) {
             return std::sin(2 * PI * 70 * (t + 0.027 * (1 - std::exp(-t / 0.03)))) *
                    std::exp(-t / 0.07);
         }),
         -45},
        {"a rush of air", cueLike([&](double t, std::uint32_t& seed) {
             // Noise through a band-pass sweeping from 1500 down to 550 Hz.
             const double f = 2 * std::sin(PI * 1500 * std::pow(550 / 1500.0, t) / CUE_RATE);
             low += f * band;
             band += f * (noise(seed) - low - 0.35 * band);
             return 0.25 * band * std::sin(PI * t);
         }),
         -25},
    };
    for (const Case& c : cases) {
        const std::vector<std::int16_t> before = convertedByTheGame(c.mono);
        const WavPcm16 after = decodeWavPcm16(encodeWavForMixer(c.mono, CUE_RATE));
        ASSERT_EQ(after.samples.size(), before.size()) << c.what << ": the same length";
        EXPECT_NEAR(peak(after.samples) / peak(before), 1.0, 0.02) << c.what;
        double energy = 0, difference = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            energy += double(before[i]) * before[i];
            difference += double(before[i] - after.samples[i]) * (before[i] - after.samples[i]);
        }
        EXPECT_LT(10 * std::log10(difference / energy), c.differenceDb) << c.what;
    }
}

TEST(WavForMixer, WritesTheFormatTheMixerTakesAsItIs) {
    const Bytes b = encodeWavForMixer(std::vector<std::int16_t>(1000, 1234), CUE_RATE);
    ASSERT_EQ(b.size(), 44u + 2000u * 4u);
    WaveFormat f;
    f.formatTag = u16At(b, 20);
    f.channels = u16At(b, 22);
    f.samplesPerSecond = u32At(b, 24);
    f.averageBytesPerSecond = u32At(b, 28);
    f.blockAlign = u16At(b, 32);
    f.bitsPerSample = u16At(b, 34);
    EXPECT_TRUE(Quor::Platform::Host::isMixFormat(f));
    // A steady level stays exactly as it was, on both sides, once clear of the ends.
    const WavPcm16 read = decodeWavPcm16(b);
    for (std::size_t i = 200; i < 3800; ++i)
        ASSERT_EQ(read.samples[i], 1234) << i;
}

TEST(WavForMixer, RatesAndChannelsConvertBothWays) {
    const std::vector<std::int16_t> stereo = {100, 300, 100, 300, 100, 300, 100, 300};
    EXPECT_EQ(resamplePcm16(stereo, 2, 48000, 1, 48000), std::vector<std::int16_t>(4, 200))
        << "stereo folds to its mean";
    EXPECT_EQ(resamplePcm16({5, -5}, 1, 8000, 2, 8000), std::vector<std::int16_t>({5, 5, -5, -5}));
    // As many frames as the time holds, rounded up.
    EXPECT_EQ(resamplePcm16(std::vector<std::int16_t>(4800, 0), 1, 48000, 2, 44100).size(),
              2u * 4410u);
    EXPECT_EQ(resamplePcm16(std::vector<std::int16_t>(7, 0), 1, 11025, 1, 44100).size(), 28u);
    EXPECT_EQ(resamplePcm16(std::vector<std::int16_t>(3, 0), 1, 44100, 1, 22050).size(), 2u);
}

TEST(WavForMixer, ReadsSixteenBitPcmPastOtherChunksAndRefusesTheRest) {
    RiffWriter riff;
    riff.beginList("RIFF", "WAVE");
    riff.chunk("fmt ", wavPcmFormat(2, 22050, 16));
    riff.chunk("LIST", Bytes{'I', 'N', 'F', 'O', 'x'}); // odd: a pad byte follows
    riff.chunk("data", Bytes{1, 0, 2, 0, 0xFF, 0xFF, 4, 0});
    riff.endList();
    const WavPcm16 read = decodeWavPcm16(riff.take());
    EXPECT_EQ(read.channels, 2);
    EXPECT_EQ(read.sampleRate, 22050u);
    EXPECT_EQ(read.samples, std::vector<std::int16_t>({1, 2, -1, 4}));

    Bytes eightBit = encodeWavPcm16({0, 0}, 22050);
    eightBit[34] = 8;
    Bytes cut = encodeWavPcm16({1, 2, 3}, 22050);
    cut.resize(cut.size() - 2);
    for (const Bytes& bad : {eightBit, cut, Bytes{'R', 'I', 'F', 'F'}})
        EXPECT_THROW(decodeWavPcm16(bad), std::runtime_error);
}

} // namespace
