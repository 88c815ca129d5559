// The mixer behind the audio device: each voice is one sound, converted once to the output
// format (16-bit signed, interleaved stereo), with its play position. It takes no lock of its
// own; the device holds its lock around every call.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Quor::Platform::Host {

class AudioMixer {
public:
    // Adds a voice or replaces its samples (stopping it).
    void set(uint32_t voice, std::vector<int16_t> samples);
    void remove(uint32_t voice);
    void clear() { voices_.clear(); }
    // Starts an idle voice from its beginning; a playing one goes on. False for no such voice.
    bool start(uint32_t voice);
    bool isPlaying(uint32_t voice) const;
    // Fills out with count samples: silence plus every playing voice, added with saturation.
    // A voice that reaches its end stops.
    void mix(int16_t* out, size_t count);

private:
    struct Voice {
        std::vector<int16_t> samples;
        size_t position = 0;
        bool playing = false;
    };
    std::map<uint32_t, Voice> voices_;
    std::vector<int32_t> sum_; // kept to spare the audio thread an allocation per call
};

} // namespace Quor::Platform::Host
