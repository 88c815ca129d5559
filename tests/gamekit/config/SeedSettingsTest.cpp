// The shipped "Settings.xml" against the run folder that the build laid out: it loads, it
// lists the game's cues with their clips as the game's catalogue has them, and every clip it
// names is a file of that exact spelling that makes a real sound.
#include "engine/audio/directx/AudioSubsystem_DS8.h"
#include "engine/audio/directx/Sound_DS8.h"
#include "game/config/SoundCues.h"
#include "gamekit/config/SettingsManager.h"
#include "gamekit/config/SoundClip.h"
#include "tests/support/AudioWindow.h"
#include "tests/support/SettingsFixture.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using QuorGK::Config::SettingsManager;

namespace {

class SeedSettingsTest : public QuorTest::SettingsFixture {};

TEST_F(SeedSettingsTest, EveryCueHasClipsThatExistWithTheirExactNamesAndPlay) {
    const char* source = std::getenv("QUOR_SOURCE_DIR");
    const char* game = std::getenv("QUOR_GAME_DIR");
    ASSERT_TRUE(source && game) << "the test runs with the source and run folders given";
    std::filesystem::copy_file(std::string(source) + "/data/Settings.xml", "Settings.xml");
    std::filesystem::create_directory_symlink(std::string(game) + "/Sounds", "Sounds");

    auto* audio = new Quor::Audio::DirectX::AudioSubsystem_DS8(QuorTest::audioWindow());
    services_.audio = audio;
    {
        SettingsManager manager("Vantor");
        ASSERT_TRUE(manager.load()) << logText();
        EXPECT_TRUE(manager.getPlaySounds());
        EXPECT_TRUE(manager.getSoundSet()->isEnabled());
        std::map<std::string, std::vector<std::string>> catalogue;
        for (const Vantor::Config::SoundCues::Cue& cue : Vantor::Config::SoundCues::catalogue())
            catalogue[cue.name] = cue.clips;
        std::map<std::string, std::vector<std::string>> listed;
        for (const auto& [cue, clips] : manager.getSoundSet()->getCues()) {
            for (const auto& clip : clips) {
                const std::string& path = clip->getPath().getText();
                listed[cue].push_back(path);
                EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path << " (exact spelling)";
                EXPECT_NE(dynamic_cast<Quor::Audio::DirectX::Sound_DS8*>(clip->getSound().get()),
                          nullptr)
                    << path << " gives no sound";
            }
        }
        EXPECT_EQ(listed, catalogue);
    }
    services_.audio = audio_;
    audio->release();
}

} // namespace
