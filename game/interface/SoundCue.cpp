/*
 * Looks a cue up in the settings' sound set and plays what it finds; without a set, or without a
 * sound for the cue, it stays silent.
 */
#include "game/interface/SoundCue.h"

#include "engine/audio/Sound.h"
#include "game/config/SettingsManager.h"
#include "gamekit/config/SoundSet.h"

namespace Vantor::Interface {

void playSoundCue(const std::string& cue) {
    QuorGK::Config::SoundSet* sounds = Config::SettingsManager::getInstance().getSoundSet();
    if (!sounds)
        return;
    Quor::Std::Ref<Quor::Audio::Sound> sound = sounds->play(cue);
    if (sound)
        sound->play();
}

} // namespace Vantor::Interface
