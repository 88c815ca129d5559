// A temporary run folder with the engine's services in place: a native storage device on
// it and an audio subsystem whose sounds name the file they came from.
#pragma once
#include "engine/audio/AudioSubsystemImpl.h"
#include "engine/audio/Sound.h"
#include "engine/filesystem/FileInfo.h"
#include "engine/filesystem/NativeStorage_Win.h"
#include "gamekit/config/EngineServices.h"
#include "gamekit/config/SoundSet.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace QuorTest {

class NamedSound : public Quor::Audio::Sound {
public:
    NamedSound(Quor::Audio::AudioSubsystemImpl* subsystem, std::string name)
        : Sound(subsystem), name(std::move(name)) {}
    bool play() override { return true; }
    const std::string name;
};

// Makes a named sound of every existing file but those whose name holds "broken", and counts
// the files it was asked to make sounds of.
class NamingAudioSubsystem : public Quor::Audio::AudioSubsystemImpl {
public:
    Quor::Std::Ref<Quor::Audio::Sound>
    createSound(const Quor::Filesystem::FileInfo& file) override {
        ++made;
        if (file.path.find("broken") != std::string::npos)
            throw "Invalid WAV file";
        return Quor::Std::Ref<Quor::Audio::Sound>(new NamedSound(this, file.path));
    }
    int made = 0;
};

// The name of the file a sound came from; "silent" for the silent sound, "none" for none.
inline std::string nameOf(const Quor::Std::Ref<Quor::Audio::Sound>& sound) {
    if (!sound)
        return "none";
    if (auto* named = dynamic_cast<NamedSound*>(sound.get()))
        return named->name;
    return "silent";
}

class KitFixture : public ::testing::Test {
protected:
    KitFixture() {
        audio_ = new NamingAudioSubsystem;
        services_.audio = audio_;
        services_.storage = &storage_;
        QuorGK::Config::installEngineServices(&services_);
        QuorGK::Config::setSoundMute(false);
    }
    ~KitFixture() override {
        QuorGK::Config::installEngineServices(nullptr);
        QuorGK::Config::setSoundMute(false);
        audio_->release();
    }

    TempDir folder_;
    Quor::Filesystem::NativeStorage_Win storage_;
    NamingAudioSubsystem* audio_;
    QuorGK::Config::EngineServices services_;
};

} // namespace QuorTest
