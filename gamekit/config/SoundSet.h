// The game's sounds by cue name ("Whoosh", "TwoPoints", ...): each cue has one or more
// clips, and playing a cue picks one of them at random. The global mute and the set's own
// enabled flag silence everything; a cue without clips is silent.
#pragma once
#include "engine/filesystem/Path.h"
#include "engine/std/Ref.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Quor::Audio {
class Sound;
}

namespace QuorGK::Config {

class SoundClip;
class SoundFile;

// The global mute, off at start; the settings manager keeps it the opposite of its
// play-sounds flag.
bool getSoundMute();
void setSoundMute(bool mute);

class SoundSet {
public:
    using ClipList = std::vector<std::unique_ptr<SoundClip>>;
    // Cue names in byte order, each with its clips in the order they were added.
    using CueMap = std::map<std::string, ClipList>;

    // The game plays 23 cues from 27 clips. A player's own file gets some forty times the
    // cues and twenty times the variants of the busiest cue, while a hostile one stays at a
    // few megabytes of clips and a fraction of a second at the start.
    static constexpr size_t MAX_SOUNDS = 1000;
    static constexpr size_t MAX_CLIPS_PER_SOUND = 64;

    SoundSet();
    // Releases every clip's sound.
    ~SoundSet();
    SoundSet(const SoundSet&) = delete;
    SoundSet& operator=(const SoundSet&) = delete;

    // Makes a clip of the file and adds it to the cue, which is made when it is new. Clips
    // whose files have one name on disk share one sound, loaded when first played. Past the
    // bounds above nothing is added (logged at level 2, once for the new cues and once for
    // each full cue): null then.
    SoundClip* addClip(const std::string& cue, const Quor::Filesystem::Path& file);
    // Removes every cue; the enabled flag stays.
    void clear();
    // Loads every clip's sound not loaded yet (what can't be loaded is logged then), so that
    // the first play of each cue reads nothing. The game calls it once its first frames are
    // drawn, leaving the start to the picture.
    void loadAll();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // The sound to play for the cue: one of its clips at random (Quor::rand() mod the
    // number of clips) while the set is enabled and not muted, the silent sound otherwise.
    // The caller plays it.
    Quor::Std::Ref<Quor::Audio::Sound> play(const std::string& cue);

    const CueMap& getCues() const { return cues_; }

private:
    std::shared_ptr<SoundFile> fileFor(const Quor::Filesystem::Path& file);

    bool enabled_ = true;
    CueMap cues_;
    // Every file a clip names, by its name on disk.
    std::map<std::string, std::shared_ptr<SoundFile>> files_;
    bool toldTooManySounds_ = false;
    std::set<std::string> toldTooManyClips_;
};

} // namespace QuorGK::Config
