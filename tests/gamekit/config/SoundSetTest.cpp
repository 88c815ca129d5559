/*
 * Exercises a set of sound cues: which clip a cue plays, when it stays silent, how clips share
 * their loaded sounds, and how many the set takes. The fixture fills one set with a cue of three
 * clips and a cue of one; tests that count loads or reach the bounds build their own. Adding a
 * clip loads nothing, so the counters of the test's audio are read before and after the first play
 * or loadAll. The mute is global and has to be lifted again by whoever sets it.
 */
#include "engine/math/Random.h"
#include "gamekit/config/SoundClip.h"
#include "tests/support/KitFixture.h"
#include "tests/support/LogCapture.h"

#include <set>
#include <string>
#include <vector>

using QuorGK::Config::SoundSet;
using QuorTest::nameOf;

namespace {

class SoundSetTest : public QuorTest::KitFixture {
protected:
    SoundSetTest() {
        for (const char* name : {"a.wav", "b.wav", "c.wav", "one.wav"})
            QuorTest::writeFile(name, "x");
        // The order of adding is the order of the clips' indexes, which the test of the random
        // pick relies on.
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
        // The generator is seeded twice with the same number: once to learn the draw, once so that
        // play meets the same one. This holds only while play takes its pick from the first number
        // drawn, modulo the count of clips.
        Quor::srand(seed);
        const int expected = Quor::rand() % 3;
        Quor::srand(seed);
        const std::string got = nameOf(set_.play("Whoosh"));
        EXPECT_EQ(got, clips[expected]) << "seed " << seed;
        heard.insert(got);
        EXPECT_EQ(nameOf(set_.play("Yay")), "one.wav");
    }
    // All three clips must turn up within the twelve seeds, so the test can't pass on a draw that
    // never varies.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(SoundSetTest, SilenceWhereverTheSetMayNotPlay) {
    // The steps are plain function pointers, so the lambdas in the table can't capture anything
    // and get the set as their argument.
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
             // The content is the same "x" as in the files that do play, so here the test's audio
             // refuses the file by its name.
             QuorTest::writeFile("broken.wav", "x");
             s.clear();
             s.addClip("Eh", "broken.wav");
         },
         "Eh"},
    };
    for (const Case& c : cases) {
        // A new set for each row keeps a clear or a disabled flag from reaching the next one.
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
    // This refers into the set, so it must not be used after the clear below.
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
        // The sounds have to be asked for, since adding the clips makes none. Two different files
        // give two live sounds, and both must go when the set does.
        for (const auto& clip : set.getCues().at("Eh"))
            clip->getSound();
        EXPECT_EQ(audio_->getLiveSoundCount(), before + 2);
    }
    EXPECT_EQ(audio_->getLiveSoundCount(), before);
}

// A hostile file's thousands of cues on one clip: one sound, made when first played.
TEST_F(SoundSetTest, ClipsOfOneFileOnDiskShareOneSoundLoadedOnFirstPlay) {
    QuorTest::writeFile("Sounds/Yay.wav", "x");
    // The spellings differ in case and in the kind of slash but lead to the same file on disk.
    const char* spellings[] = {"Sounds/Yay.wav", "sounds/YAY.wav", "SOUNDS\\yay.WAV"};
    SoundSet set;
    const int before = audio_->made;
    for (int i = 0; i < 20000; ++i)
        set.addClip("Cue" + std::to_string(i), spellings[i % 3]);
    // Cue0 was the first cue added, so it takes another clip even if the set is full by now.
    set.addClip("Cue0", "a.wav");
    EXPECT_EQ(audio_->made, before) << "nothing is loaded before it plays";

    std::set<std::string> heard;
    for (const auto& [cue, clips] : set.getCues())
        for (const auto& clip : clips)
            heard.insert(nameOf(clip->getSound()));
    // Two sounds are made for all those clips: one for the three spellings together and one for
    // "a.wav".
    EXPECT_EQ(audio_->made, before + 2);
    EXPECT_EQ(heard, std::set<std::string>({"Sounds/Yay.wav", "a.wav"}));
}

TEST_F(SoundSetTest, LoadingAllAtOnceReadsEachFileOnceAndLeavesNothingForThePlays) {
    QuorTest::writeFile("Sounds/Yay.wav", "x");
    SoundSet set;
    for (int i = 0; i < 100; ++i)
        set.addClip("Cue" + std::to_string(i), i % 2 ? "Sounds/Yay.wav" : "sounds/yay.wav");
    set.addClip("Cue0", "a.wav");
    const int before = audio_->made;
    set.loadAll();
    EXPECT_EQ(audio_->made, before + 2);
    set.loadAll();
    // Cue0 may pick either of its two clips; both are loaded already, so the count stays put
    // whichever it is.
    for (const auto& [cue, clips] : set.getCues())
        set.play(cue);
    EXPECT_EQ(audio_->made, before + 2) << "a play after loading all loads nothing";
}

TEST_F(SoundSetTest, AMissingOrBrokenClipIsLoggedOnceWhenItFirstPlays) {
    QuorTest::writeFile("broken.wav", "x");
    QuorTest::LogCapture log(3);
    SoundSet set;
    set.addClip("Eh", "gone.wav");
    set.addClip("Yay", "broken.wav");
    set.addClip("DoubleYay", "broken.wav");
    EXPECT_EQ(log.count("Couldn't load the sound"), 0);
    // Two rounds ask for the broken file four times and for the missing one twice. Each gives a
    // single line in the log, so a failure is remembered by file, across cues and plays.
    for (int i = 0; i < 2; ++i)
        for (const char* cue : {"Eh", "Yay", "DoubleYay"})
            EXPECT_EQ(nameOf(set.play(cue)), "silent") << cue;
    EXPECT_EQ(log.count("Couldn't load the sound \"gone.wav\": no such file"), 1);
    EXPECT_EQ(log.count("Couldn't load the sound \"broken.wav\": Invalid WAV file"), 1);
}

TEST_F(SoundSetTest, CuesAndClipsPastTheBoundsAreLeftOutAndLogged) {
    QuorTest::LogCapture log(2);
    SoundSet set;
    for (size_t i = 0; i < SoundSet::MAX_SOUNDS + 5; ++i)
        set.addClip("Cue" + std::to_string(i), "a.wav");
    EXPECT_EQ(set.getCues().size(), SoundSet::MAX_SOUNDS);
    EXPECT_EQ(set.getCues().count("Cue" + std::to_string(SoundSet::MAX_SOUNDS)), 0u);
    EXPECT_EQ(set.addClip("Extra", "a.wav"), nullptr);
    // Six cues were refused, five in the loop and then "Extra", but the log says it once.
    EXPECT_EQ(log.count("Too many sounds"), 1);

    // A full set still takes clips for its cues, up to their own bound.
    for (size_t i = 1; i < SoundSet::MAX_CLIPS_PER_SOUND + 3; ++i)
        set.addClip("Cue7", "b.wav");
    // Cue7 already had "a.wav", so MAX_CLIPS_PER_SOUND - 1 of the added clips fit and the last
    // three are left out.
    EXPECT_EQ(set.getCues().at("Cue7").size(), SoundSet::MAX_CLIPS_PER_SOUND);
    EXPECT_EQ(set.addClip("Cue7", "c.wav"), nullptr);
    EXPECT_EQ(log.count("Too many clips for the sound \"Cue7\""), 1);

    set.clear();
    EXPECT_NE(set.addClip("Extra", "a.wav"), nullptr) << "the bounds count from a clear";
}

} // namespace
