// The sound cues of the game, synthesised: noise swept through filters for the throw,
// pitched-down knocks for the ground, struck-metal partials for the stake, and bells and
// brass for the announcements. Mono, 16-bit, 22050 samples a second; they are written in the
// game's mixer format.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tools::MakeData {

constexpr std::uint32_t SOUND_RATE = 22050;

struct SoundClip {
    std::string cue;  // the name the game plays it by
    std::string file; // relative to the run folder, as "Settings.xml" lists it
    std::function<std::vector<std::int16_t>()> make;
};

// Every clip of the game's cue catalogue, in its order. Throws std::runtime_error when the
// catalogue names a clip that nothing here makes.
std::vector<SoundClip> soundClips();

} // namespace Tools::MakeData
