/*
 * Maps cue names to clips and picks one at random when a cue is played. Adding a clip looks its
 * file up by on-disk name, so clips of one file share one loaded sound. Playing checks the set's
 * flag and the program-wide mute, and falls back to the silent sound.
 */
#include "gamekit/config/SoundSet.h"

#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/Sound.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "engine/io/Logger.h"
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

std::shared_ptr<SoundFile> SoundSet::fileFor(const Quor::Filesystem::Path& file) {
    // Names that differ only in letter case or separators lead to one file on disk.
    std::shared_ptr<SoundFile>& shared =
        files_[Quor::Filesystem::NativeStorage_Win::getNameOnDisk(file)];
    // The lookup above inserts a null pointer for a name not seen before, which is filled here.
    if (!shared)
        shared = std::make_shared<SoundFile>(file);
    return shared;
}

SoundClip* SoundSet::addClip(const std::string& cue, const Quor::Filesystem::Path& file) {
    auto it = cues_.find(cue);
    if (it == cues_.end()) {
        // This bound stops new cue names only; a cue already present still takes clips up to its
        // own bound.
        if (cues_.size() >= MAX_SOUNDS) {
            if (!toldTooManySounds_)
                theLogger.print(2, "Too many sounds: the first ")
                    .print(2, static_cast<unsigned long>(MAX_SOUNDS))
                    .print(2, " are kept, \"")
                    .print(2, cue)
                    .print(2, "\" and the new sounds after it are left out")
                    .println(2);
            toldTooManySounds_ = true;
            return nullptr;
        }
        it = cues_.emplace(cue, ClipList()).first;
    }
    ClipList& clips = it->second;
    if (clips.size() >= MAX_CLIPS_PER_SOUND) {
        // The insertion succeeds once for each cue, which limits the message to one for each full
        // cue.
        if (toldTooManyClips_.insert(cue).second)
            theLogger.print(2, "Too many clips for the sound \"")
                .print(2, cue)
                .print(2, "\": the first ")
                .print(2, static_cast<unsigned long>(MAX_CLIPS_PER_SOUND))
                .print(2, " are kept, \"")
                .print(2, file.getText())
                .print(2, "\" and the clips after it are left out")
                .println(2);
        return nullptr;
    }
    clips.push_back(std::make_unique<SoundClip>(file, fileFor(file)));
    return clips.back().get();
}

void SoundSet::loadAll() {
    for (const auto& cue : cues_)
        for (const auto& clip : cue.second)
            clip->getSound();
}

void SoundSet::clear() {
    cues_.clear();
    files_.clear();
    // The bounds count afresh for the next contents, so their messages may appear again.
    toldTooManySounds_ = false;
    toldTooManyClips_.clear();
}

Quor::Std::Ref<Quor::Audio::Sound> SoundSet::play(const std::string& cue) {
    if (enabled_ && !soundMute) {
        auto it = cues_.find(cue);
        if (it != cues_.end() && !it->second.empty()) {
            const size_t n = it->second.size();
            // The list isn't empty here, so the modulo is defined: with 3 clips, a random 7 picks
            // index 1.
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
