/*
 * Loads a clip's sound on demand. A clip passes the request to its file object, which keeps the
 * result, so clips holding one file object load it once.
 */
#include "gamekit/config/SoundClip.h"

#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/Sound.h"
#include "gamekit/config/EngineServices.h"

#include <utility>

namespace QuorGK::Config {

SoundFile::SoundFile(const Quor::Filesystem::Path& path) : path_(path) {}

SoundFile::~SoundFile() = default;

Quor::Std::Ref<Quor::Audio::Sound> SoundFile::getSound() {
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

SoundClip::SoundClip(const Quor::Filesystem::Path& path)
    : SoundClip(path, std::make_shared<SoundFile>(path)) {}

SoundClip::SoundClip(const Quor::Filesystem::Path& path, std::shared_ptr<SoundFile> file)
    : path_(path), file_(std::move(file)) {}

SoundClip::~SoundClip() = default;

Quor::Std::Ref<Quor::Audio::Sound> SoundClip::getSound() { return file_->getSound(); }

} // namespace QuorGK::Config
