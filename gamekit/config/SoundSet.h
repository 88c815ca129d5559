// The game's sounds by cue name ("Whoosh", "TwoPoints", ...): each cue has one or more
// clips, and playing a cue picks one of them at random. The global mute and the set's own
// enabled flag silence everything; a cue without clips is silent.
#pragma once
#include "engine/filesystem/Path.h"
#include "engine/std/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quor::Audio {
class Sound;
}

namespace QuorGK::Config {

class SoundClip;

// The global mute, off at start; the settings manager keeps it the opposite of its
// play-sounds flag.
bool getSoundMute();
void setSoundMute(bool mute);

class SoundSet {
public:
    using ClipList = std::vector<std::unique_ptr<SoundClip>>;
    // Cue names in byte order, each with its clips in the order they were added.
    using CueMap = std::map<std::string, ClipList>;

    SoundSet();
    // Releases every clip's sound.
    ~SoundSet();
    SoundSet(const SoundSet&) = delete;
    SoundSet& operator=(const SoundSet&) = delete;

    // Makes a clip of the file (its sound is loaded now, so playing never loads) and adds
    // it to the cue, which is made when it is new.
    SoundClip* addClip(const std::string& cue, const Quor::Filesystem::Path& file);
    // Removes every cue; the enabled flag stays.
    void clear();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // The sound to play for the cue: one of its clips at random (Quor::rand() mod the
    // number of clips) while the set is enabled and not muted, the silent sound otherwise.
    // The caller plays it.
    Quor::Std::Ref<Quor::Audio::Sound> play(const std::string& cue);

    const CueMap& getCues() const { return cues_; }

private:
    bool enabled_ = true;
    CueMap cues_;
};

} // namespace QuorGK::Config
