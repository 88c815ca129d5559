#include "gamekit/config/SoundClip.h"

#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/Sound.h"
#include "gamekit/config/EngineServices.h"

namespace QuorGK::Config {

SoundClip::SoundClip(const Quor::Filesystem::Path& path) : path_(path) { getSound(); }

SoundClip::~SoundClip() = default;

Quor::Std::Ref<Quor::Audio::Sound> SoundClip::getSound() {
    if (!sound_) {
        const EngineServices services = theEngineServices();
        if (services.audio) {
            if (services.storage)
                sound_ = services.audio->loadSound(*services.storage, path_);
            if (!sound_)
                sound_ = services.audio->getSilentSound();
        }
    }
    return sound_;
}

} // namespace QuorGK::Config
