/*
 * Mixes voices into 16-bit output, keeping each one's place between calls. Counts and positions
 * are in single samples, so a stereo frame is two of them.
 */
#include "engine/platform/host/AudioMixer.h"

#include <algorithm>
#include <utility>

namespace Quor::Platform::Host {

void AudioMixer::set(uint32_t voice, std::vector<int16_t> samples) {
    Voice& v = voices_[voice];
    v.samples = std::move(samples);
    v.position = 0;
    v.playing = false;
}

void AudioMixer::remove(uint32_t voice) { voices_.erase(voice); }

bool AudioMixer::start(uint32_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return false;
    if (!it->second.playing) {
        // Rewound here rather than when it ends. A voice without samples stays idle, yet the
        // result is true because it exists.
        it->second.position = 0;
        it->second.playing = !it->second.samples.empty();
    }
    return true;
}

bool AudioMixer::isPlaying(uint32_t voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}

void AudioMixer::mix(int16_t* out, size_t count) {
    std::vector<int32_t>& sum = sum_;
    sum.assign(count, 0);
    for (auto& [id, v] : voices_) {
        if (!v.playing)
            continue;
        size_t n = std::min(count, v.samples.size() - v.position);
        const int16_t* src = v.samples.data() + v.position;
        for (size_t i = 0; i < n; ++i)
            sum[i] += src[i];
        v.position += n;
        if (v.position >= v.samples.size())
            v.playing = false;
    }
    // Clamped only after all voices are summed in 32 bits: 30000 + 10000 gives 32767, but a third
    // voice at -10000 brings it back to 30000 unharmed.
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum[i], -32768, 32767));
}

} // namespace Quor::Platform::Host
