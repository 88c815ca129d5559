/*
 * Runs the settings manager against a real "Settings.xml" in the test's folder: loading, saving,
 * object ids, default sounds, and what happens when the file is broken, locked, unreadable or no
 * regular file. Most tests write a file, load it, and compare the manager's state, the log and the
 * bytes left on disk. A small subclass adds an element of its own, to show how a game's part joins
 * the kit's, and a storage wrapper brings on failures in the middle of a read or a save. The sound
 * mute lives outside the manager, so tables that depend on it reset it for each row.
 */
#include "gamekit/config/SettingsManager.h"
#include "engine/filesystem/FileInfo.h"
#include "engine/io/OutputStream.h"
#include "engine/math/Random.h"
#include "engine/xml/BaseSAX2Handler.h"
#include "engine/xml/FindElements.h"
#include "gamekit/config/AttributeWriters.h"
#include "gamekit/config/SoundClip.h"
#include "gamekit/config/SoundSet.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ForwardingStorage.h"
#include "tests/support/SettingsFixture.h"
#include "tests/support/StandInFiles.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using QuorGK::Config::SettingsManager;
using QuorGK::Config::SoundSet;
using QuorTest::readFile;
using QuorTest::TempDir;
using QuorTest::writeFile;

namespace {

// The root's name can be changed so that a test can build a well-formed file that the manager must
// still refuse.
std::string settings(const std::string& inside, const std::string& root = "Vantor") {
    return "<?xml version=\"1.0\"?>\n<" + root + ">" + inside + "</" + root + ">\n";
}

// The cues of a set with their clips: "Cue:a.wav,b.wav;Cue2:c.wav".
std::string cuesOf(const SoundSet* set) {
    std::string out;
    // The text follows the order in which the set iterates its cues, which is by name and not by
    // time of adding, while clips keep the order in which they were added.
    for (const auto& [cue, clips] : set->getCues()) {
        out += (out.empty() ? "" : ";") + cue + ":";
        for (size_t i = 0; i < clips.size(); ++i)
            out += (i ? "," : "") + clips[i]->getPath().getText();
    }
    return out;
}

// The game's manager in small: one element of its own with ids that are in use.
class GameSettings : public SettingsManager {
public:
    GameSettings() : SettingsManager("Vantor") {}
    void resetDefaults() override {
        // readElement only appends to players, so this is where the ids of an earlier read are
        // dropped.
        SettingsManager::resetDefaults();
        players.clear();
    }
    void readElement(const xercesc::DOMElement* root) override {
        // The kit's part is read first, so the file's counter is in place before the players raise
        // it: a counter of 5 and a player 12 give 13 as the next id. It also means the kit's
        // values are already read when a player is refused.
        SettingsManager::readElement(root);
        Quor::BaseSAX2Handler reader;
        for (const xercesc::DOMElement* player : Quor::findElements(root, "Player")) {
            unsigned id = 0;
            // The thrown text ends up in the log as the reason behind "Couldn't load Settings.xml:
            // ", so the table of refused files compares it word for word.
            if (!reader.getDOMUnsignedAttribute(player->getAttributes(), "id", id))
                throw "Player without an id";
            players.push_back(id);
            // This lifts the counter above the id but never lowers it: after player 12 has made it
            // 13, player 2 leaves it there.
            raiseNextObjectID(id);
        }
    }
    void writeElements(xercesc::DOMDocument* document) override {
        // The kit's elements go in first and the players are appended after them, which is the
        // order of KIT_FILE that the round trip compares.
        SettingsManager::writeElements(document);
        for (unsigned id : players) {
            xercesc::DOMElement* e = document->createElement(Quor::XercesString("Player"));
            document->getDocumentElement()->appendChild(e);
            QuorGK::Config::writeUIntAttribute(e, "id", id);
        }
    }
    std::vector<unsigned> players;
};

class SettingsManagerTest : public QuorTest::SettingsFixture {
protected:
    // The base fixture is built before this body runs. The clips need to exist because a cue whose
    // file is missing plays as silence; a single byte is enough for these tests.
    SettingsManagerTest() {
        for (const char* clip : {"Sounds/Whoosh1.wav", "Sounds/Whoosh2.wav", "Sounds/Yay.wav"})
            writeFile(clip, "x");
    }
};

// The counter and the switches all differ from the defaults of 0, true and true, so a value that
// was skipped in reading shows up. Player 3 lies below the counter of 7 and so leaves it alone.
const std::string KIT_FILE =
    settings("<NextObjectID value=\"7\"/><PlaySounds value=\"false\"/>"
             "<Sounds enabled=\"false\">"
             "<Sound name=\"Whoosh\"><Clip filename=\"Sounds/Whoosh1.wav\"/><Clip "
             "filename=\"Sounds/Whoosh2.wav\"/></Sound>"
             "<Sound name=\"Yay\"><Clip filename=\"Sounds/Yay.wav\"/></Sound>"
             "</Sounds>"
             "<Player id=\"3\"/>");

TEST_F(SettingsManagerTest, TheKitsElementsRoundTripInTheKitsOrder) {
    writeFile("Settings.xml", KIT_FILE);
    GameSettings manager;
    ASSERT_TRUE(manager.load());
    EXPECT_EQ(manager.peekNextObjectID(), 7u);
    EXPECT_FALSE(manager.getPlaySounds());
    // PlaySounds and the global mute are opposites, and loading a false PlaySounds has to set the
    // mute as well.
    EXPECT_TRUE(QuorGK::Config::getSoundMute());
    EXPECT_FALSE(manager.getSoundSet()->isEnabled());
    EXPECT_EQ(cuesOf(manager.getSoundSet()),
              "Whoosh:Sounds/Whoosh1.wav,Sounds/Whoosh2.wav;Yay:Sounds/Yay.wav");

    // The canonical form is compared and not the bytes, because a save adds a byte order mark and
    // CRLF line ends that KIT_FILE lacks.
    const std::string before = canonical("Settings.xml");
    // Two texts that both came out empty would compare as equal and prove nothing.
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(manager.save());
    EXPECT_EQ(canonical("Settings.xml"), before);

    // A second manager reads the saved file, so its values can't be left over from the first one's
    // memory.
    GameSettings again;
    ASSERT_TRUE(again.load());
    EXPECT_EQ(cuesOf(again.getSoundSet()), cuesOf(manager.getSoundSet()));
    EXPECT_EQ(again.players, std::vector<unsigned>{3});
}

TEST_F(SettingsManagerTest, TheWrittenFileStartsWithAByteOrderMarkAndTheDeclaration) {
    SettingsManager manager("Vantor");
    // There is no file yet, so this leaves the defaults, and the three clips below are all that
    // the saved set holds.
    manager.load();
    manager.getSoundSet()->addClip("Zed", "Sounds/Yay.wav");
    manager.getSoundSet()->addClip("Apple", "Sounds/Yay.wav");
    manager.getSoundSet()->addClip("apple", "Sounds/Yay.wav");
    ASSERT_TRUE(manager.save());
    const std::string file = readFile("Settings.xml");
    EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(file.substr(3, 5), "<?xml");
    EXPECT_NE(file.find("\r\n"), std::string::npos);
    // The cues are added as Zed, Apple, apple and written in byte order, where capitals come
    // before small letters: Apple, Zed, apple.
    EXPECT_EQ(
        canonical("Settings.xml"),
        "<Vantor><NextObjectID value=\"0\"></NextObjectID><PlaySounds value=\"true\"></PlaySounds>"
        "<Sounds enabled=\"true\">"
        "<Sound name=\"Apple\"><Clip filename=\"Sounds/Yay.wav\"></Clip></Sound>"
        "<Sound name=\"Zed\"><Clip filename=\"Sounds/Yay.wav\"></Clip></Sound>"
        "<Sound name=\"apple\"><Clip filename=\"Sounds/Yay.wav\"></Clip></Sound>"
        "</Sounds></Vantor>");
}

TEST_F(SettingsManagerTest, ReadingFollowsTheKitsRules) {
    // Each row gives the content of the root and the state expected after a load. The cues are in
    // the form that cuesOf builds.
    struct Case {
        const char* what;
        std::string inside;
        uint32_t nextID;
        bool play;
        bool enabled;
        const char* cues;
    };
    // A missing or unreadable value keeps its default, but a PlaySounds value that is present
    // counts as true only when spelled "true", so "True" switches sounds off. Depth matters
    // differently per element: NextObjectID and Clip are found further down, while a nested Sounds
    // is passed over together with its enabled flag.
    const Case cases[] = {
        {"no elements", "", 0, true, true, ""},
        {"an unreadable id", "<NextObjectID value=\"abc\"/>", 0, true, true, ""},
        {"an id deeper down", "<Deep><NextObjectID value=\"12\"/></Deep>", 12, true, true, ""},
        {"a capital True", "<PlaySounds value=\"True\"/>", 0, false, true, ""},
        {"no value", "<PlaySounds/>", 0, true, true, ""},
        {"enabled absent",
         "<Sounds><Sound name=\"Yay\"><Clip filename=\"Sounds/Yay.wav\"/></Sound></Sounds>", 0,
         true, true, "Yay:Sounds/Yay.wav"},
        {"a nested Sounds",
         "<Deep><Sounds enabled=\"false\"><Sound name=\"Yay\"><Clip "
         "filename=\"a\"/></Sound></Sounds></Deep>",
         0, true, true, ""},
        {"one name twice",
         "<Sounds><Sound name=\"W\"><Clip filename=\"a\"/></Sound><Sound name=\"W\"><Clip "
         "filename=\"b\"/></Sound></Sounds>",
         0, true, true, "W:a,b"},
        {"clips deeper in their sound",
         "<Sounds><Sound name=\"W\"><Group><Clip filename=\"a\"/></Group></Sound></Sounds>", 0,
         true, true, "W:a"},
        {"malformed tags skipped",
         "<Sounds><Sound name=\"A\"><Clip filename=\"a\"/></Sound><Sound><Clip "
         "filename=\"x\"/></Sound>"
         "<Sound name=\"B\"><Clip/><Clip filename=\"b\"/></Sound></Sounds>",
         0, true, true, "A:a;B:b"},
    };
    for (const Case& c : cases) {
        // The mute outlives each manager, so a row that read PlaySounds as false would otherwise
        // hand a muted state to the next.
        QuorGK::Config::setSoundMute(false);
        writeFile("Settings.xml", settings(c.inside));
        SettingsManager manager("Vantor");
        EXPECT_TRUE(manager.load()) << c.what;
        EXPECT_EQ(manager.peekNextObjectID(), c.nextID) << c.what;
        EXPECT_EQ(manager.getPlaySounds(), c.play) << c.what;
        EXPECT_EQ(QuorGK::Config::getSoundMute(), !c.play) << c.what;
        EXPECT_EQ(manager.getSoundSet()->isEnabled(), c.enabled) << c.what;
        EXPECT_EQ(cuesOf(manager.getSoundSet()), c.cues) << c.what;
    }
    // The counts cover the whole table, and one row has the faulty tags: a Sound without a name
    // and a Clip without a filename. The clip inside the nameless Sound isn't reported on its own.
    EXPECT_EQ(logCount("Malformed <Sound> tag"), 1u);
    EXPECT_EQ(logCount("Malformed <Clip> tag"), 1u);
}

// Every node list of the library walks its subtree again on each pass of a loop over it; a
// file this size took minutes that way.
TEST_F(SettingsManagerTest, TwentyThousandSoundsAreReadUpToTheSetsBound) {
    // This has to stay above MAX_SOUNDS, or the set would never be filled and the checks on its
    // bound would fail.
    constexpr int SOUNDS = 20000;
    std::string inside = "<Sounds>";
    for (int i = 0; i < SOUNDS; ++i)
        inside += "<Sound name=\"Cue" + std::to_string(i) +
                  "\"><Clip filename=\"Sounds/Yay.wav\"/><Clip filename=\"Sounds/Whoosh1.wav\"/>"
                  "</Sound>";
    writeFile("Settings.xml", settings(inside + "</Sounds>"));
    SettingsManager manager("Vantor");
    ASSERT_TRUE(manager.load()) << logText();
    const auto& cues = manager.getSoundSet()->getCues();
    ASSERT_EQ(cues.size(), SoundSet::MAX_SOUNDS);
    // Numbering starts at 0, so the cue numbered MAX_SOUNDS is the first one that no longer fits.
    // Its absence shows that the earliest cues were kept.
    EXPECT_EQ(cues.count("Cue" + std::to_string(SoundSet::MAX_SOUNDS)), 0u) << "kept in order read";
    for (const auto& [cue, clips] : cues) {
        ASSERT_EQ(clips.size(), 2u) << cue;
        EXPECT_EQ(clips[1]->getPath().getText(), "Sounds/Whoosh1.wav") << cue;
    }
}

TEST_F(SettingsManagerTest, IdsCountUpFromTheFileAndAboveEveryIdInUse) {
    writeFile("Settings.xml",
              settings("<NextObjectID value=\"5\"/><Player id=\"12\"/><Player id=\"2\"/>"));
    GameSettings manager;
    // The largest 32-bit value stands for "no id", so a caller can tell it from a real one.
    EXPECT_EQ(manager.nextObjectID(), 0xFFFFFFFFu); // none before load
    ASSERT_TRUE(manager.load());
    // Player 12 outranks the file's counter of 5, so counting goes on at 13. Player 2, read later,
    // doesn't pull it back.
    EXPECT_EQ(manager.nextObjectID(), 13u);
    EXPECT_EQ(manager.nextObjectID(), 14u);

    // A counter that already stands at the largest value has no ids left. It must stay there,
    // since wrapping round to 0 would hand out ids that are in use.
    writeFile("Settings.xml", settings("<NextObjectID value=\"4294967295\"/>"));
    ASSERT_TRUE(manager.load());
    EXPECT_EQ(manager.nextObjectID(), 0xFFFFFFFFu);
    EXPECT_EQ(manager.nextObjectID(), 0xFFFFFFFFu);
}

TEST_F(SettingsManagerTest, AFileThatCantBeLoadedIsKeptAndTheGameIsNeverLeftSilent) {
    // The file is written byte for byte as given, since some rows aren't XML at all. The reason is
    // the text that follows "Couldn't load Settings.xml: " in the log.
    struct Case {
        const char* what;
        std::string file;
        const char* reason;
        bool kitPartKept; // only the game's elements were refused
    };
    // A disabled set with Whoosh can't be mistaken for the fallback, which is an enabled set with
    // Yay, so anything left over from a refused file is noticed.
    const std::string cue = "<Sounds enabled=\"false\"><Sound name=\"Whoosh\"><Clip "
                            "filename=\"Sounds/Whoosh1.wav\"/></Sound></Sounds>";
    // Several rows put valid settings before the fault, to show that they are undone. An id
    // outside 0 to 4294967295, such as -1 or 99999999999, refuses the whole file, whereas text
    // that is no number, such as "abc", merely leaves the counter at its default.
    const Case cases[] = {
        {"malformed", settings("<PlaySounds value=\"false\"><Sounds>"), "Malformed XML document",
         false},
        {"empty", "", "Malformed XML document", false},
        {"truncated", KIT_FILE.substr(0, KIT_FILE.size() / 2), "Malformed XML document", false},
        {"no root", "<?xml version=\"1.0\"?>", "Malformed XML document", false},
        {"the wrong root", settings(cue, "Morvane"), "Root tag name is wrong", false},
        {"two NextObjectID", settings("<NextObjectID value=\"1\"/><NextObjectID value=\"2\"/>"),
         "Too many NextObjectID tags", false},
        {"two PlaySounds", settings("<PlaySounds value=\"false\"/><PlaySounds/>"),
         "Too many <PlaySounds> tags", false},
        {"two Sounds", settings("<PlaySounds value=\"false\"/>" + cue + cue),
         "Too many <Sounds> tags.", false},
        {"a counter below the ids", settings("<NextObjectID value=\"-1\"/>" + cue),
         "The id '-1' in element NextObjectID is out of range", false},
        {"a counter past the ids", settings("<NextObjectID value=\"99999999999\"/>" + cue),
         "The id '99999999999' in element NextObjectID is out of range", false},
        {"the game's element refused",
         settings("<NextObjectID value=\"9\"/><PlaySounds value=\"false\"/>" + cue + "<Player/>"),
         "Player without an id", true},
    };
    for (const Case& c : cases) {
        // The kept copy of the row before has to go, or its presence would hide that this row made
        // none.
        std::filesystem::remove("Settings.xml.bad");
        writeFile("Settings.xml", c.file);
        QuorGK::Config::setSoundMute(false);
        GameSettings manager;
        // The default sounds are given before the load, because the load is what falls back on
        // them.
        manager.setDefaultSounds({{"Yay", "Sounds/Yay.wav"}});
        {
            // Said at the game's own log level, which reaches the error output too.
            QuorTest::LogCapture said(2);
            EXPECT_FALSE(manager.load()) << c.what;
            EXPECT_EQ(said.count(std::string("Couldn't load Settings.xml: ") + c.reason), 1)
                << c.what;
            EXPECT_EQ(said.count("The settings are kept as Settings.xml.bad"), 1) << c.what;
        }
        // The file is copied and not moved: after the failed load both names hold the user's
        // bytes.
        EXPECT_EQ(readFile("Settings.xml.bad"), c.file) << c.what;
        EXPECT_EQ(readFile("Settings.xml"), c.file) << c.what;
        EXPECT_TRUE(manager.players.empty()) << c.what;
        // In the last row the kit's part was read completely before the player without an id
        // threw, so only the game's elements fall back. In the other rows the kit's part itself
        // failed and nothing of it may remain.
        if (c.kitPartKept) {
            // The sounds, their switch and the id counter as the file has them.
            EXPECT_EQ(manager.peekNextObjectID(), 9u) << c.what;
            EXPECT_FALSE(manager.getPlaySounds()) << c.what;
            EXPECT_TRUE(QuorGK::Config::getSoundMute()) << c.what;
            EXPECT_FALSE(manager.getSoundSet()->isEnabled()) << c.what;
            EXPECT_EQ(cuesOf(manager.getSoundSet()), "Whoosh:Sounds/Whoosh1.wav") << c.what;
        } else {
            // The defaults, with nothing of what was read before the failure, and the
            // default sounds.
            EXPECT_EQ(manager.peekNextObjectID(), 0u) << c.what;
            EXPECT_TRUE(manager.getPlaySounds()) << c.what;
            EXPECT_FALSE(QuorGK::Config::getSoundMute()) << c.what;
            EXPECT_TRUE(manager.getSoundSet()->isEnabled()) << c.what;
            EXPECT_EQ(cuesOf(manager.getSoundSet()), "Yay:Sounds/Yay.wav") << c.what;
        }
        // The next save writes them; the user's file stays kept.
        const std::string sounds = cuesOf(manager.getSoundSet());
        // Saving is allowed after this failure because the user's file has been kept under another
        // name.
        EXPECT_TRUE(manager.save()) << c.what;
        GameSettings next;
        EXPECT_TRUE(next.load()) << c.what;
        EXPECT_EQ(cuesOf(next.getSoundSet()), sounds) << c.what;
        EXPECT_EQ(readFile("Settings.xml.bad"), c.file) << c.what;
    }
}

TEST_F(SettingsManagerTest, TheDefaultSoundsStandWithoutAFileAndAFileThatIsReadReplacesThem) {
    SettingsManager manager("Vantor");
    // A cue named twice gets two clips, in the order of the list.
    manager.setDefaultSounds({{"Whoosh", "Sounds/Whoosh1.wav"},
                              {"Whoosh", "Sounds/Whoosh2.wav"},
                              {"Yay", "Sounds/Yay.wav"}});
    ASSERT_TRUE(manager.load());
    EXPECT_EQ(cuesOf(manager.getSoundSet()),
              "Whoosh:Sounds/Whoosh1.wav,Sounds/Whoosh2.wav;Yay:Sounds/Yay.wav");
    // The seed makes the run repeatable; Yay has a single clip, so the pick comes out the same
    // whatever is drawn.
    Quor::srand(1);
    EXPECT_EQ(QuorTest::nameOf(manager.getSoundSet()->play("Yay")), "Sounds/Yay.wav");

    // What a file says stands as it is, also a set without cues.
    writeFile("Settings.xml",
              settings("<Sounds><Sound name=\"Yay\"><Clip filename=\"Sounds/Whoosh2.wav\"/>"
                       "</Sound></Sounds>"));
    ASSERT_TRUE(manager.load());
    EXPECT_EQ(cuesOf(manager.getSoundSet()), "Yay:Sounds/Whoosh2.wav");
    // An empty Sounds element is still the file's word on the sounds, so the default ones don't
    // come back.
    writeFile("Settings.xml", settings("<Sounds/>"));
    ASSERT_TRUE(manager.load());
    EXPECT_EQ(cuesOf(manager.getSoundSet()), "");
}

TEST_F(SettingsManagerTest, ACopyOfTheGameBesideOneThatOwnsTheFilePlaysWithoutSavingIt) {
    writeFile("Settings.xml", KIT_FILE);
    // The first copy holds the folder, as another process's lock would.
    const int first = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A flock belongs to the open file and not to the process, so a descriptor opened separately
    // by a manager in this same process is refused just as another process would be. LOCK_NB makes
    // a held lock fail at once where it would otherwise wait.
    ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
    {
        GameSettings second;
        EXPECT_TRUE(second.load()) << "it reads what the first one saved";
        EXPECT_TRUE(second.isOwnedElsewhere());
        EXPECT_EQ(second.players, std::vector<unsigned>{3});
        EXPECT_EQ(logCount(SettingsManager::OWNED_ELSEWHERE_TEXT), 1u);
        // KIT_FILE has this switched off, so a save that went through would change the file.
        second.setPlaySounds(true);
        EXPECT_FALSE(second.save());
        EXPECT_EQ(logCount("Not saving Settings.xml: another copy of the game is using it"), 1u);
        EXPECT_EQ(readFile("Settings.xml"), KIT_FILE);

        // Nor does it keep a file it can't read aside: that is the owner's to do.
        writeFile("Settings.xml", "broken");
        GameSettings third;
        // For the owner this failure would leave a "Settings.xml.bad"; here the folder must stay
        // as it was.
        EXPECT_FALSE(third.load());
        EXPECT_FALSE(std::filesystem::exists("Settings.xml.bad"));
        EXPECT_FALSE(third.save());
        EXPECT_EQ(readFile("Settings.xml"), "broken");
    }
    ::close(first);

    // With the first copy gone, the next one owns the file.
    writeFile("Settings.xml", KIT_FILE);
    // Closing the only descriptor of the first lock gave it up, so this load can take the folder.
    GameSettings next;
    ASSERT_TRUE(next.load());
    EXPECT_FALSE(next.isOwnedElsewhere());
    EXPECT_TRUE(next.save());
    // The lock is tried through a new open, as a latecomer would do it. It has to fail while next
    // is still alive.
    const int late = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_NE(::flock(late, LOCK_EX | LOCK_NB), 0) << "the owner holds the folder";
    ::close(late);
}

// Storage that fails where a test asks, passing everything else to the native device.
class FaultyStorage : public QuorTest::ForwardingStorage {
public:
    bool failReading = false;
    bool interruptBeforeRename = false;

    InputStream* createInputStream(const Quor::Filesystem::Path& path, bool littleEndian,
                                   uint64_t maxBytes) override {
        // The failure comes before the native device is asked, so the file exists and yet can't be
        // read.
        if (failReading)
            throw IOException();
        return native_.createInputStream(path, littleEndian, maxBytes);
    }
    bool saveFile(const Quor::Filesystem::Path& path,
                  const std::function<void(OutputStream&)>& write) override {
        // The caller's writer is wrapped so that the throw comes after all its content is written
        // but before the native save returns. That is the moment when a temporary file is complete
        // and the old file not yet replaced.
        return native_.saveFile(path, [&](OutputStream& out) {
            write(out);
            if (interruptBeforeRename)
                throw "interrupted";
        });
    }
};

TEST_F(SettingsManagerTest, AFailedSaveLeavesTheOldFileWhole) {
    writeFile("Settings.xml", KIT_FILE);
    // Declared before the manager, so that it is destroyed after it.
    FaultyStorage faulty;
    services_.storage = &faulty;
    SettingsManager manager("Vantor");
    ASSERT_TRUE(manager.load());
    // The change makes the new content differ from KIT_FILE, so an old file that was overwritten
    // would be seen.
    manager.setPlaySounds(true);

    faulty.interruptBeforeRename = true;
    EXPECT_FALSE(manager.save());
    EXPECT_EQ(readFile("Settings.xml"), KIT_FILE);
    // Only regular files count, so the folder of the sounds doesn't, and "Settings.xml" must be
    // the one that is left.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "a temporary file was left behind";
    faulty.interruptBeforeRename = false;

    ::chmod("Settings.xml", 0444);
    // Replacing a file by a rename needs rights on the folder and not on the file itself, so the
    // read-only mode has to be respected by the save on its own account.
    EXPECT_FALSE(manager.save());
    EXPECT_EQ(readFile("Settings.xml"), KIT_FILE);
    EXPECT_EQ(logCount("Couldn't save Settings.xml: Permission denied; the old file is kept"), 1u);
    ::chmod("Settings.xml", 0644);

    {
        // A disk with room for the start of the new file only.
        QuorTest::FileSizeLimit full(16);
        EXPECT_FALSE(manager.save());
    }
    EXPECT_EQ(readFile("Settings.xml"), KIT_FILE);
    EXPECT_EQ(logCount("Couldn't save Settings.xml: File too large; the old file is kept"), 1u);
    // The shorter text matches all three failures: the interruption, the read-only file and the
    // full disk.
    EXPECT_EQ(logCount("Couldn't save Settings.xml"), 3u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              2) // the sounds' folder beside it
        << "a temporary file was left behind";
    EXPECT_TRUE(manager.save());
}

TEST_F(SettingsManagerTest, AFileThatFailsAndCantBeKeptIsNeverOverwritten) {
    writeFile("Settings.xml", KIT_FILE);
    FaultyStorage faulty;
    // Set before the load, so neither the parse nor a copy to keep gets at the content.
    faulty.failReading = true;
    services_.storage = &faulty;
    SettingsManager manager("Vantor");
    EXPECT_FALSE(manager.load());
    EXPECT_FALSE(std::filesystem::exists("Settings.xml.bad"));
    // No copy could be put aside, so the file on disk is the only one and a save would destroy it.
    EXPECT_FALSE(manager.save());
    EXPECT_EQ(readFile("Settings.xml"), KIT_FILE);
}

// A "Settings.xml" that is a named pipe, a link to /dev/zero or a folder, or a file larger
// than any settings: before, the pipe held the start in its open, /dev/zero was copied to
// "Settings.xml.bad" until memory ran out, and the folder was "unknown error". Each is refused
// with its reason and kept as it is: nothing is copied and no save replaces it.
TEST_F(SettingsManagerTest, AFileThatIsNoSettingsFileSaysWhyAndIsKept) {
    struct Case {
        std::string what;
        std::function<void()> make;
        std::string reason;
    };
    std::vector<Case> cases;
    for (const QuorTest::StandInFile& standIn : QuorTest::standInFiles())
        if (standIn.reason != std::string("No such file or directory") &&
            standIn.what != std::string("loop of links")) // names of no file: none is loaded
            cases.push_back(
                {standIn.what, [&standIn] { standIn.make("Settings.xml"); }, standIn.reason});
    // 16 << 20 is 16777216 spaces, which is exactly the limit; the declaration and the root's tags
    // push the file past it.
    cases.push_back({"too large",
                     [] { writeFile("Settings.xml", settings(std::string(16 << 20, ' '))); },
                     "File too large: more than 16777216 bytes"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A row may leave a folder behind, which remove_all deletes together with anything in it.
        std::filesystem::remove_all("Settings.xml");
        c.make();
        // symlink_status looks at the link itself, so a link to a device is recorded as a link and
        // not as what it points to.
        const auto before = std::filesystem::symlink_status("Settings.xml").type();
        // Rows can share a reason, so the check is for one more line than before and not for a
        // total of one.
        const size_t logged = logCount("Couldn't load Settings.xml: " + c.reason);
        SettingsManager manager("Vantor");
        EXPECT_FALSE(manager.load());
        EXPECT_EQ(logCount("Couldn't load Settings.xml: " + c.reason), logged + 1) << logText();
        EXPECT_FALSE(std::filesystem::exists("Settings.xml.bad"));
        EXPECT_FALSE(manager.save());
        EXPECT_EQ(std::filesystem::symlink_status("Settings.xml").type(), before);
    }
}

TEST_F(SettingsManagerTest, NoFileKeepsTheDefaultsAndTheClipsPlayTheirFiles) {
    SettingsManager manager("Vantor");
    ASSERT_TRUE(manager.load());
    EXPECT_EQ(manager.peekNextObjectID(), 0u);
    // Loading without a file succeeds but doesn't create one; that is left to a save.
    EXPECT_FALSE(std::filesystem::exists("Settings.xml"));

    writeFile("Settings.xml", KIT_FILE);
    ASSERT_TRUE(manager.load());
    // KIT_FILE switches off both the set and the sounds as a whole, and either one alone would
    // keep the cue silent.
    manager.getSoundSet()->setEnabled(true);
    manager.setPlaySounds(true);
    Quor::srand(1);
    EXPECT_EQ(QuorTest::nameOf(manager.getSoundSet()->play("Yay")), "Sounds/Yay.wav");
}

} // namespace
