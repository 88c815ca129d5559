/*
 * Encodes and decodes 16-bit PCM WAVE files and converts sound between sample rates and between
 * mono and stereo. Encoding builds the format and the sample bytes apart and wraps them as chunks
 * of one RIFF list; the mixer variant resamples first. Decoding walks the chunks and picks out
 * those two. The resampler is a windowed-sinc filter that computes its weights once per phase and
 * then filters one output channel at a time.
 */
#include "tools/formats/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>

#include "tools/formats/Riff.h"

namespace Tools::Formats {

namespace {

// The caller must have made sure that both bytes exist.
std::uint16_t le16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The zeroth-order modified Bessel function of the first kind, for the Kaiser window.
double besselI0(double x) {
    double sum = 1, term = 1;
    // Sums the power series, making each term from the one before, and stops when a term is too
    // small to change the sum. For x = 2 the terms run 1, 1, 0.25, 0.028.
    for (int k = 1; k < 50 && term > sum * 1e-17; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

// For a 22050 Hz sound taken to 44100 Hz: flat within 0.01 dB to 9 kHz, the top half
// kilohertz cut, and the images of what is below 10 kHz at least 75 dB down.
constexpr int ZERO_CROSSINGS = 24;
constexpr double KAISER_BETA = 8.6;
constexpr double PASS_BAND = 0.95;

} // namespace

Bytes wavPcmFormat(std::uint16_t channels, std::uint32_t sampleRate, std::uint16_t bitsPerSample) {
    // Samples must be whole bytes, since the block size below counts bytes.
    if (channels == 0 || sampleRate == 0 || bitsPerSample == 0 || bitsPerSample % 8 != 0)
        throw std::invalid_argument("bad PCM format");
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * (bitsPerSample / 8));
    ByteWriter fmt;
    fmt.u16(1);
    fmt.u16(channels);
    fmt.u32(sampleRate);
    // Bytes per second: 16-bit stereo at 44100 Hz gives 44100 * 4 = 176400.
    fmt.u32(sampleRate * blockAlign);
    fmt.u16(blockAlign);
    fmt.u16(bitsPerSample);
    return fmt.take();
}

Bytes encodeWavPcm16(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate,
                     std::uint16_t channels) {
    // The zero test stands first because it guards the remainder. No samples at all pass and give
    // an empty data chunk.
    if (channels == 0 || samples.size() % channels != 0)
        throw std::invalid_argument("sample count is not a whole number of frames");
    ByteWriter data;
    for (std::int16_t s : samples)
        data.i16(s);
    RiffWriter riff;
    riff.beginList("RIFF", "WAVE");
    riff.chunk("fmt ", wavPcmFormat(channels, sampleRate, 16));
    riff.chunk("data", data.bytes());
    riff.endList();
    return riff.take();
}

Bytes encodeWavForMixer(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate,
                        std::uint16_t channels) {
    return encodeWavPcm16(resamplePcm16(samples, channels, sampleRate, MIX_CHANNELS, MIX_RATE),
                          MIX_RATE, MIX_CHANNELS);
}

WavPcm16 decodeWavPcm16(const Bytes& file) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error("not a RIFF WAVE file");
    WavPcm16 out;
    bool haveFormat = false, haveData = false;
    // A tail of fewer than 8 bytes can't hold a chunk header and is ignored.
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::uint32_t size = le32(file, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction can't wrap, whereas
        // body + size could where size_t has 32 bits.
        if (size > file.size() - body)
            throw std::runtime_error("a chunk runs past the end of the file");
        if (std::memcmp(file.data() + at, "fmt ", 4) == 0) {
            // The size test comes first so that the reads up to body + 15 stay inside the chunk.
            if (size < 16 || le16(file, body) != 1 || le16(file, body + 14) != 16)
                throw std::runtime_error("not 16-bit PCM");
            out.channels = le16(file, body + 2);
            out.sampleRate = le32(file, body + 4);
            if ((out.channels != 1 && out.channels != 2) || out.sampleRate == 0)
                throw std::runtime_error("not mono or stereo at a rate");
            haveFormat = true;
        } else if (std::memcmp(file.data() + at, "data", 4) == 0) {
            // Halving drops an odd last byte. If there is a second data chunk, its samples replace
            // the first one's.
            out.samples.resize(size / 2);
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<std::int16_t>(le16(file, body + 2 * i));
            haveData = true;
        }
        // Chunks start at even offsets, so a size of 5 moves on by 6. If the last pad byte is
        // absent, the offset ends up one past the file and the loop stops.
        at = body + size + (size & 1u);
    }
    if (!haveFormat || !haveData)
        throw std::runtime_error("no format or no samples");
    // Cuts a partial last frame, so 5 stereo samples become 4. It waits until here because the
    // data chunk may come before the format.
    out.samples.resize(out.samples.size() - out.samples.size() % out.channels);
    return out;
}

std::vector<std::int16_t> resamplePcm16(const std::vector<std::int16_t>& samples,
                                        std::uint16_t channels, std::uint32_t fromRate,
                                        std::uint16_t toChannels, std::uint32_t toRate) {
    if ((channels != 1 && channels != 2) || (toChannels != 1 && toChannels != 2) || fromRate == 0 ||
        toRate == 0 || samples.size() % channels != 0)
        throw std::invalid_argument("resampling wants mono or stereo frames at a rate");
    const std::size_t frames = samples.size() / channels;
    // Both sides of a mono sound are one; a stereo one folds to their mean.
    const auto frame = [&](std::size_t f, std::uint16_t side) -> double {
        return channels == toChannels ? samples[f * channels + side]
               : channels == 1        ? samples[f]
                                      : 0.5 * (samples[2 * f] + samples[2 * f + 1]);
    };
    // Equal rates need no filter. The floor matters only when stereo is folded: 3 and 4 give 3, -3
    // and -4 give -4.
    if (fromRate == toRate) {
        std::vector<std::int16_t> out(frames * toChannels);
        for (std::size_t f = 0; f < frames; ++f)
            for (std::uint16_t side = 0; side < toChannels; ++side)
                out[f * toChannels + side] = static_cast<std::int16_t>(std::floor(frame(f, side)));
        return out;
    }
    // Each output frame lies `up` phases of 1 / up between two input frames.
    const std::uint32_t common = std::gcd(fromRate, toRate);
    // From 22050 to 44100 Hz up is 2 and down 1, so 100 frames become 200. The other way up is 1
    // and down 2, and 5 frames become (5 + 2 - 1) / 2 = 3, rounded up.
    const std::uint64_t up = toRate / common, down = fromRate / common;
    const std::size_t outFrames = static_cast<std::size_t>((frames * up + down - 1) / down);

    // Below the lower rate's Nyquist frequency, in cycles per input sample.
    const double cutoff = 0.5 * PASS_BAND * std::min(1.0, static_cast<double>(toRate) / fromRate);
    // The sinc crosses zero every 1 / (2 * cutoff) input samples. From 22050 to 44100 Hz the
    // cutoff is 0.475, the half width 25.3 and taps 26, so each phase has 52 weights. Going down
    // in rate lowers the cutoff and widens the filter.
    const double halfWidth = ZERO_CROSSINGS / (2 * cutoff);
    const int taps = static_cast<int>(std::ceil(halfWidth));
    const double pi = std::acos(-1.0);
    const double window = besselI0(KAISER_BETA);
    // The weights of input frames first - taps + 1 ... first + taps for each phase, scaled to
    // sum to one so that a steady level stays exactly as it is.
    std::vector<std::vector<double>> weights(static_cast<std::size_t>(up));
    for (std::uint64_t phase = 0; phase < up; ++phase) {
        std::vector<double>& w = weights[phase];
        const double fraction = static_cast<double>(phase) / up;
        double sum = 0;
        // The output lies between k = 0 and k = 1, so this range takes the same number of input
        // frames on either side.
        for (int k = -taps + 1; k <= taps; ++k) {
            const double x = k - fraction;
            const double r = x / halfWidth;
            double v = 0;
            // Past the window the weight stays zero, and the test keeps the square root's argument
            // positive.
            if (std::fabs(r) < 1) {
                const double arg = 2 * pi * cutoff * x;
                // At x = 0 the quotient would be 0 / 0; its limit is 1.
                v = (x == 0 ? 1.0 : std::sin(arg) / arg) *
                    besselI0(KAISER_BETA * std::sqrt(1 - r * r)) / window;
            }
            w.push_back(v);
            sum += v;
        }
        for (double& v : w)
            v /= sum;
    }

    std::vector<double> in(frames);
    std::vector<std::int16_t> out(outFrames * toChannels);
    for (std::uint16_t side = 0; side < toChannels; ++side) {
        // Folding or copying the channel up front does it once per frame, not once for each
        // weight.
        for (std::size_t f = 0; f < frames; ++f)
            in[f] = frame(f, side);
        for (std::size_t j = 0; j < outFrames; ++j) {
            // Output frame j lies at j * down / up input frames. With up 2 and down 1, frame 5 has
            // first = 2 and phase 1, which is 2.5.
            const std::uint64_t position = j * down;
            const std::int64_t first = static_cast<std::int64_t>(position / up);
            const std::vector<double>& w = weights[position % up];
            double v = 0;
            for (int k = -taps + 1; k <= taps; ++k) {
                const std::int64_t i = first + k;
                // Input frames before the start and after the end count as silence.
                if (i >= 0 && i < static_cast<std::int64_t>(frames))
                    v +=
                        w[static_cast<std::size_t>(k + taps - 1)] * in[static_cast<std::size_t>(i)];
            }
            // The filter can overshoot next to loud steps, so the value is clamped before it is
            // narrowed; otherwise a peak could wrap to the opposite sign.
            out[j * toChannels + side] =
                static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
        }
    }
    return out;
}

} // namespace Tools::Formats
