#include "gamekit/config/SoundSet.h"

#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/Sound.h"
#include "engine/math/Random.h"
#include "gamekit/config/EngineServices.h"
#include "gamekit/config/SoundClip.h"

namespace QuorGK::Config {

namespace {
bool soundMute = false;
}

bool getSoundMute() { return soundMute; }
void setSoundMute(bool mute) { soundMute = mute; }

SoundSet::SoundSet() = default;
SoundSet::~SoundSet() = default;

SoundClip* SoundSet::addClip(const std::string& cue, const Quor::Filesystem::Path& file) {
    ClipList& clips = cues_[cue];
    clips.push_back(std::make_unique<SoundClip>(file));
    return clips.back().get();
}

void SoundSet::clear() { cues_.clear(); }

Quor::Std::Ref<Quor::Audio::Sound> SoundSet::play(const std::string& cue) {
    if (enabled_ && !soundMute) {
        auto it = cues_.find(cue);
        if (it != cues_.end() && !it->second.empty()) {
            const size_t n = it->second.size();
            const size_t i = static_cast<size_t>(Quor::rand()) % n;
            return it->second[i]->getSound();
        }
    }
    const EngineServices services = theEngineServices();
    if (services.audio)
        return services.audio->getSilentSound();
    return Quor::Std::Ref<Quor::Audio::Sound>();
}

} // namespace QuorGK::Config
