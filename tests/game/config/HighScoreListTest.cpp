// The halls of fame: each game type's order, and a list that keeps only its best five.
#include "game/config/HighScoreList.h"
#include "game/GameType.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vantor::GameType;
using Vantor::Config::HighScore;
using Vantor::Config::HighScoreList;
using Vantor::Entities::PersistentID;

namespace {

// Builds score records and checks how they are ranked, first by a game type's isBetter() alone and
// then through a list that inserts by it. Official and Classic put fewer throws first, then more
// points; Lightning puts more points first, then fewer throws; the earlier time settles what is
// left. The helper fixes the player id and the level, so records differ only in the values a test
// gives. The name plays no part in the ranking and serves to tell the entries of a list apart.
HighScore record(int32_t score, uint32_t thrown, uint32_t time, const std::string& name = "A") {
    return HighScore(PersistentID(1), name, score, thrown, "Level", time);
}

// The names of a list's entries, best first.
std::string namesOf(const HighScoreList& list) {
    std::string out;
    for (const HighScore& entry : list.getEntries())
        out += entry.getPlayerName();
    return out;
}

TEST(GameTypeTest, TheTypesInOrderAndByName) {
    const std::vector<const GameType*>& values = GameType::values();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], &GameType::OFFICIAL);
    EXPECT_EQ(values[1], &GameType::CLASSIC);
    EXPECT_EQ(values[2], &GameType::LIGHTNING);
    EXPECT_EQ(GameType::LIGHTNING.getOrdinal(), 2u);
    EXPECT_EQ(&GameType::fromName("Classic"), &GameType::CLASSIC);
    // Names are matched with their case. find() answers an unknown name with null, while
    // fromName() throws.
    EXPECT_EQ(GameType::find("classic"), nullptr);
    EXPECT_EQ(QuorTest::thrownText([] { GameType::fromName("Horseshoes"); }),
              "Unknown enumeration");
}

TEST(GameTypeTest, EachTypeRanksByItsOwnOrder) {
    struct Case {
        const char* what;
        HighScore a, b;
        bool byThrows; // official and classic: a ranks before b
        bool byScore;  // lightning: a ranks before b
    };
    // In the second row a has 0 points from 8 throws and b has 21 points from 30, so a leads by
    // throws and b by points. The row with the same values expects false from both orders, since a
    // record is not better than its equal. In the last row 0x80000000 would be negative as a
    // signed number and would wrongly count as the earlier time.
    const Case cases[] = {
        {"more points, more throws", record(30, 12, 5), record(25, 8, 5), false, true},
        {"fewer throws, fewer points", record(0, 8, 5), record(21, 30, 1), true, false},
        {"equal points, fewer throws, later", record(25, 8, 9), record(25, 12, 1), true, true},
        {"equal throws, more points, later", record(13, 10, 9), record(7, 10, 1), true, true},
        {"all equal but earlier", record(10, 10, 1), record(10, 10, 2), true, true},
        {"negative points", record(-1, 10, 1), record(0, 10, 1), false, false},
        {"the same values", record(10, 10, 1), record(10, 10, 1), false, false},
        {"times compare unsigned", record(10, 10, 1), record(10, 10, 0x80000000u), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameType::OFFICIAL.isBetter(c.a, c.b), c.byThrows) << c.what;
        EXPECT_EQ(GameType::CLASSIC.isBetter(c.a, c.b), c.byThrows) << c.what;
        EXPECT_EQ(GameType::LIGHTNING.isBetter(c.a, c.b), c.byScore) << c.what;
    }
}

TEST(HighScoreListTest, AFullListTakesOnlyABetterRecordAndDropsItsLast) {
    HighScoreList list(5, GameType::LIGHTNING);
    // The scores run 50, 40, 30, 20, 10 for the names a to e, so each record lands at the end and
    // the fifth fills the list.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(list.add(record(50 - 10 * i, 10, 0, std::string(1, char('a' + i)))));
    EXPECT_EQ(namesOf(list), "abcde");

    EXPECT_FALSE(list.add(record(5, 10, 0, "x")));
    EXPECT_FALSE(list.add(record(10, 10, 0, "y"))) << "equal to the last is not better";
    EXPECT_EQ(namesOf(list), "abcde");

    // 35 goes between b with 40 and c with 30. That makes six entries, so e with 10 falls off the
    // end.
    EXPECT_TRUE(list.add(record(35, 10, 0, "m")));
    EXPECT_EQ(namesOf(list), "abmcd");
    EXPECT_EQ(list.getEntries().size(), 5u);
}

TEST(HighScoreListTest, ARecordEqualToAnEntryGoesAfterIt) {
    HighScoreList list(5, GameType::OFFICIAL);
    list.add(record(3, 8, 1, "a"));
    list.add(record(3, 9, 1, "c"));
    // The official order looks at throws first: b has 8 like a, and the same points and time, so
    // it goes behind a but still before c with 9.
    EXPECT_TRUE(list.add(record(3, 8, 1, "b")));
    EXPECT_EQ(namesOf(list), "abc");
    // Equality compares the names as well, which the ranking ignores; so a and b are different
    // records although neither is better.
    EXPECT_TRUE(list.getEntries()[0] == record(3, 8, 1, "a"));
    EXPECT_FALSE(list.getEntries()[0] == list.getEntries()[1]) << "the names differ";
}

} // namespace
