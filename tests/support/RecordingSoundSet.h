// Cues that write down that they were played: while it lives, the game kit loads its
// clips through an audio subsystem whose sounds list their cue in `played` when they
// play, from the current folder; each cue named gets one clip, and the set holds no other. The
// sound set is emptied again at the end.
#pragma once
#include "engine/audio/AudioSubsystemImpl.h"
#include "engine/audio/Sound.h"
#include "engine/filesystem/FileInfo.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "gamekit/config/EngineServices.h"
#include "gamekit/config/SoundSet.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace QuorTest {

class RecordingSoundSet {
public:
    RecordingSoundSet(QuorGK::Config::SoundSet& set, std::initializer_list<const char*> cues)
        : set_(set), audio_(new Audio(played)) {
        services_.audio = audio_;
        services_.storage = &storage_;
        QuorGK::Config::installEngineServices(&services_);
        QuorGK::Config::setSoundMute(false);
        // The named cues alone, whatever the set held (the game's shipped ones by default).
        set_.clear();
        for (const char* cue : cues) {
            const std::string file = std::string(cue) + ".wav";
            std::ofstream(file, std::ios::binary) << "clip";
            set_.addClip(cue, file);
        }
    }
    ~RecordingSoundSet() {
        set_.clear();
        QuorGK::Config::installEngineServices(nullptr);
        audio_->release();
    }
    RecordingSoundSet(const RecordingSoundSet&) = delete;
    RecordingSoundSet& operator=(const RecordingSoundSet&) = delete;

    // How often the cue was played.
    long count(const std::string& cue) const {
        return std::count(played.begin(), played.end(), cue);
    }

    std::vector<std::string> played;

private:
    class Clip : public Quor::Audio::Sound {
    public:
        Clip(Quor::Audio::AudioSubsystemImpl* audio, std::string cue,
             std::vector<std::string>& played)
            : Sound(audio), cue_(std::move(cue)), played_(played) {}
        bool play() override {
            played_.push_back(cue_);
            return true;
        }

    private:
        std::string cue_;
        std::vector<std::string>& played_;
    };

    // Names each sound after its file, without the extension.
    class Audio : public Quor::Audio::AudioSubsystemImpl {
    public:
        explicit Audio(std::vector<std::string>& played) : played_(played) {}
        Quor::Std::Ref<Quor::Audio::Sound>
        createSound(const Quor::Filesystem::FileInfo& file) override {
            std::string cue = file.path;
            const size_t slash = cue.find_last_of('/');
            if (slash != std::string::npos)
                cue.erase(0, slash + 1);
            cue.erase(cue.find_last_of('.'));
            return Quor::Std::Ref<Quor::Audio::Sound>(new Clip(this, cue, played_));
        }

    private:
        std::vector<std::string>& played_;
    };

    QuorGK::Config::SoundSet& set_;
    Quor::Filesystem::NativeStorage_Win storage_;
    Audio* audio_;
    QuorGK::Config::EngineServices services_;
};

} // namespace QuorTest
