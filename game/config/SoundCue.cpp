#include "game/config/SoundCue.h"

#include "engine/audio/Sound.h"
#include "engine/io/Logger.h"
#include "game/config/SettingsManager.h"
#include "gamekit/config/SoundSet.h"

namespace Vantor::Config {

void playSoundCue(const std::string& cue) {
    // Traced so that a run without a sound card still tells what would have been heard.
    theLogger.print(4, "Sound cue: ").print(4, cue).println(4);
    QuorGK::Config::SoundSet* sounds = SettingsManager::getInstance().getSoundSet();
    if (!sounds)
        return;
    Quor::Std::Ref<Quor::Audio::Sound> sound = sounds->play(cue);
    if (sound)
        sound->play();
}

} // namespace Vantor::Config
