// Playing a sound cue of the game: the cue's sound from the sound set of the game's settings
// manager, started at once. Whether anything is heard is the sound set's affair (sounds
// switched off, no clip for the name).
#pragma once
#include <string>

namespace Vantor::Config {

void playSoundCue(const std::string& cue);

} // namespace Vantor::Config
