#include "engine/math/Random.h"
#include "gamekit/config/SoundClip.h"
#include "tests/support/KitFixture.h"

#include <set>
#include <vector>

using QuorGK::Config::SoundSet;
using QuorTest::nameOf;

namespace {

class SoundSetTest : public QuorTest::KitFixture {
protected:
    SoundSetTest() {
        for (const char* name : {"a.wav", "b.wav", "c.wav", "one.wav"})
            QuorTest::writeFile(name, "x");
        for (const char* name : {"a.wav", "b.wav", "c.wav"})
            set_.addClip("Whoosh", name);
        set_.addClip("Yay", "one.wav");
    }
    SoundSet set_;
};

TEST_F(SoundSetTest, ACuePicksItsClipByTheGeneratorOverSeededRuns) {
    const std::vector<std::string> clips = {"a.wav", "b.wav", "c.wav"};
    std::set<std::string> heard;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Quor::srand(seed);
        const int expected = Quor::rand() % 3;
        Quor::srand(seed);
        const std::string got = nameOf(set_.play("Whoosh"));
        EXPECT_EQ(got, clips[expected]) << "seed " << seed;
        heard.insert(got);
        EXPECT_EQ(nameOf(set_.play("Yay")), "one.wav");
    }
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(SoundSetTest, SilenceWhereverTheSetMayNotPlay) {
    struct Case {
        const char* what;
        void (*arrange)(SoundSet&);
        const char* cue;
    };
    const Case cases[] = {
        {"muted", [](SoundSet&) { QuorGK::Config::setSoundMute(true); }, "Whoosh"},
        {"disabled", [](SoundSet& s) { s.setEnabled(false); }, "Whoosh"},
        {"unknown cue", [](SoundSet&) {}, "HitStake"},
        {"cue names are exact", [](SoundSet&) {}, "whoosh"},
        {"cleared", [](SoundSet& s) { s.clear(); }, "Yay"},
        {"missing file",
         [](SoundSet& s) {
             s.clear();
             s.addClip("Eh", "gone.wav");
         },
         "Eh"},
        {"unreadable file",
         [](SoundSet& s) {
             QuorTest::writeFile("broken.wav", "x");
             s.clear();
             s.addClip("Eh", "broken.wav");
         },
         "Eh"},
    };
    for (const Case& c : cases) {
        SoundSet set;
        set.addClip("Whoosh", "a.wav");
        set.addClip("Yay", "one.wav");
        c.arrange(set);
        EXPECT_EQ(nameOf(set.play(c.cue)), "silent") << c.what;
        QuorGK::Config::setSoundMute(false);
    }
}

TEST_F(SoundSetTest, TheMuteSilencesAnEnabledSetUntilLifted) {
    QuorGK::Config::setSoundMute(true);
    EXPECT_EQ(nameOf(set_.play("Yay")), "silent");
    EXPECT_TRUE(set_.isEnabled());
    QuorGK::Config::setSoundMute(false);
    EXPECT_EQ(nameOf(set_.play("Yay")), "one.wav");
}

TEST_F(SoundSetTest, ClipsOfOneCueKeepTheirOrderAndClearKeepsTheFlag) {
    const auto& clips = set_.getCues().at("Whoosh");
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->getPath().getText(), "a.wav");
    EXPECT_EQ(clips[2]->getPath().getText(), "c.wav");
    set_.setEnabled(false);
    set_.clear();
    EXPECT_TRUE(set_.getCues().empty());
    EXPECT_FALSE(set_.isEnabled());
}

TEST_F(SoundSetTest, DeletingTheSetReleasesEveryClipsSound) {
    const size_t before = audio_->getLiveSoundCount();
    {
        SoundSet set;
        set.addClip("Eh", "a.wav");
        set.addClip("Eh", "b.wav");
        EXPECT_EQ(audio_->getLiveSoundCount(), before + 2);
    }
    EXPECT_EQ(audio_->getLiveSoundCount(), before);
}

} // namespace
