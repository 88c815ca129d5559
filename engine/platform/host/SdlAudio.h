// The SDL side of the audio host: the output format, and the conversion that a sound buffer
// in another format goes through once, when it is unlocked.
#pragma once
#include "engine/platform/host/Audio.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quor::Platform::Host {

constexpr int MIX_RATE = 44100;
constexpr int MIX_CHANNELS = 2;

// Whether the host takes a buffer of this format and size.
bool isPlayableFormat(const WaveFormat& format, uint32_t bytes);

// Whether sounds in this format go to the mixer as they are: the game's own are made so.
bool isMixFormat(const WaveFormat& format);

// PCM bytes in that format to the mixer's samples (16-bit signed, interleaved stereo at the
// mixing rate). A trailing partial block is dropped. False when SDL can't convert it, or
// when converting would take more than MAX_SOUND_BUFFER_BYTES of working memory.
bool convertToMixFormat(const WaveFormat& format, const uint8_t* data, size_t bytes,
                        std::vector<int16_t>& out);

} // namespace Quor::Platform::Host
