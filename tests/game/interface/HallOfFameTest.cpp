// The hall of fame in both forms: every list's rows with their made-up fillers, the layout
// measured from the fonts, the end-of-game results entered with their cue, the rows they
// took in yellow and their copies at the bottom, and the keys of each form.
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/interface/StaticText.h"
#include "engine/interface/TextAlignment.h"
#include "engine/interface/TextButton.h"
#include "game/GameType.h"
#include "game/config/HighScore.h"
#include "game/config/HighScoreList.h"
#include "game/interface/HallOfFameDialog.h"

#include "tests/game/interface/MenuFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace QuorTest {
namespace {

using K = Quor::Input::KeyEnumeration;
using Vantor::GameType;
using Vantor::Config::HighScore;
using Vantor::Interface::HallOfFameDialog;

// Builds the hall of fame's lines as text and compares them with the dialog's text controls, in
// order from the title to the last row. The high score lists live in the settings singleton: a
// test puts them in a known state, and creating the dialog with results enters those into the list
// of their game type. Small helpers compose the expected rows, headings and fillers, while others
// read texts, colours and fonts back from the controls. A line's index in that sequence is what
// ties its text, font, gap and colour together.
std::string row(const std::string& name, int score, int thrown, bool lightning) {
    return name + " Scored " + std::to_string(score) + " Points and Threw " +
           std::to_string(thrown) + (lightning ? " Horseshoes over 3 Rounds. " : " Horseshoes. ");
}

// Joins line lists in reading order. The left one is taken by value, so the caller's stays as it
// was. A braced list cannot be an operand of +, hence the explicit vector type where one starts a
// sum.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A heading and its five rows make six lines, which is where the heading positions 1, 7 and 13
// come from.
std::vector<std::string> block(const std::string& heading, const std::vector<std::string>& rows) {
    return std::vector<std::string>{heading} + rows;
}

// The id is the length of the name, so Ann and Bob share the id 3 and only their texts tell them
// apart. With the default time, two calls with equal arguments give scores that are equal in every
// field.
HighScore score(const std::string& name, int points, uint32_t thrown, uint32_t time = 1000) {
    return HighScore(Vantor::Entities::PersistentID(uint32_t(name.size())), name, points, thrown,
                     "Meadow", time);
}

// The dialog takes its results as owning pointers, so it gets a copy and the test keeps its own
// for the expected rows.
std::unique_ptr<HighScore> result(const HighScore& s) { return std::make_unique<HighScore>(s); }

class HallOfFameTest : public MenuFixture {
protected:
    // Returns the settings' own list, so assigning to it or adding to it changes what the next
    // dialog reads.
    Vantor::Config::HighScoreList& list(const GameType& type) {
        return Vantor::Config::SettingsManager::getInstance().getHighScoreList(type);
    }
    HallOfFameDialog* show(HallOfFameDialog* dialog) {
        root().addChild(dialog, Quor::Interface::ParentWindow::FRONT);
        return dialog;
    }
    // Keeps the order of the controls and leaves out the button. The pointers are the dialog's own
    // and must not be used once it is gone.
    static std::vector<Quor::Interface::StaticText*> linesOf(const HallOfFameDialog& d) {
        std::vector<Quor::Interface::StaticText*> lines;
        for (Quor::Interface::Control* c : d.getControls())
            if (auto* text = dynamic_cast<Quor::Interface::StaticText*>(c))
                lines.push_back(text);
        return lines;
    }
    static std::vector<std::string> textsOf(const HallOfFameDialog& d) {
        std::vector<std::string> texts;
        for (auto* line : linesOf(d))
            texts.push_back(line->getCurrentText());
        return texts;
    }
    // The lines drawn in the highlight colour.
    static std::set<size_t> yellowLines(const HallOfFameDialog& d) {
        std::set<size_t> yellow;
        const std::vector<Quor::Interface::StaticText*> lines = linesOf(d);
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i]->getTextStyle().getColor() == Vector4f(1.0f, 0.9f, 0.0f, 1.0f))
                yellow.insert(i);
        return yellow;
    }
    // Fillers of one list are all alike, with 5 throws each. A list holding one real entry needs
    // only 4 of them.
    static std::vector<std::string> fillers(const std::string& name, int score, bool lightning,
                                            int count = 5) {
        return std::vector<std::string>(size_t(count), row(name, score, 5, lightning));
    }
    // Gives the id under which the font manager knows the key, for comparison with the id in a
    // line's style.
    int32_t font(const Quor::Fonts::FontKey& key) {
        int32_t id = -1;
        context->getFontManager()->loadFont(id, key);
        return id;
    }
};

TEST_F(HallOfFameTest, EmptyListsShowFiveFillersUnderEachHeadingWithAnOkButtonBelow) {
    HallOfFameDialog* dialog = show(new HallOfFameDialog(desktop));
    EXPECT_FALSE(dialog->hasGameScores());
    // One title and three blocks of six make 19 lines, the same number as the gaps further down.
    const std::vector<std::string> expected =
        std::vector<std::string>{"Hall of Fame  "} +
        block("Official Game  ", fillers("Captain Buzzkill", 13, false)) +
        block("Classic Game  ", fillers("Dinkalicious", 21, false)) +
        block("Lightning Game  ", fillers("Speedy", 10, true));
    EXPECT_EQ(textsOf(*dialog), expected);
    EXPECT_TRUE(yellowLines(*dialog).empty());
    // Opening the list without results from a game must stay silent.
    EXPECT_TRUE(cues->played.empty());

    // The title and the headings in their fonts, the rows in the interface's default.
    const std::vector<Quor::Interface::StaticText*> lines = linesOf(*dialog);
    const int32_t title = font(Quor::Fonts::FontKey("Garamond", 32, true, true, false, 1));
    const int32_t heading = font(Quor::Fonts::FontKey("Garamond", 24, true, true, false, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t expectedFont = i == 0                        ? title
                                     : i == 1 || i == 7 || i == 13 ? heading
                                                                   : defaultFont;
        EXPECT_EQ(lines[i]->getTextStyle().getFont(), expectedFont) << i;
    }

    // The size follows the measured lines: 50 wider than the widest, 30 plus every line's
    // height and gap high, and 20 more for the button.
    const int gaps[19] = {15, 15, 5, 5, 5, 5, 5, 15, 5, 5, 5, 5, 5, 15, 5, 5, 5, 5, 15};
    Quor::Fonts::FontManager& fonts = *context->getFontManager();
    // The gaps add up to 145: 15 after the title, each heading and the last row, 5 after the other
    // rows. With the starting 30, content is 175 plus the heights of the 19 lines.
    int widest = 0, content = 30;
    std::vector<TBoundingBox<2, int>> measured;
    for (size_t i = 0; i < lines.size(); ++i) {
        TBoundingBox<2, int> b;
        // Each line is measured in its own style, because title, headings and rows differ in font
        // and so in height.
        fonts.getTextBounds(expected[i], lines[i]->getTextStyle(), b);
        ASSERT_TRUE(b.valid);
        measured.push_back(b);
        widest = std::max(widest, b.max[0] - b.min[0]);
        content += gaps[i] + b.max[1] - b.min[1];
    }
    const int width = widest + 50;
    const TBoundingBox<2, int>& bounds = dialog->getBounds();
    // The height ends at content + 20, which is also the lower edge of the button.
    EXPECT_EQ(bounds.max - bounds.min, Vector2i(width, content + 20));
    auto* ok = dynamic_cast<Quor::Interface::TextButton*>(dialog->findControl(1));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getBounds(),
              rect((width - 65) / 2, content - 10, (width - 65) / 2 + 80, content + 20));

    // Each line centred on its own, each top below the last by that line's gap and this
    // line's height, and each shown whole.
    int top = 15;
    // The height added is that of the line being placed, not of the one above. With a heading 28
    // high, the title at 15 and its gap of 15 put that heading at 15 + 15 + 28 = 58.
    for (size_t i = 0; i < lines.size(); ++i) {
        const int w = measured[i].max[0] - measured[i].min[0];
        const int h = measured[i].max[1] - measured[i].min[1];
        if (i > 0)
            top += gaps[i - 1] + h;
        const TBoundingBox<2, int>& b = lines[i]->getBounds();
        EXPECT_EQ(b.min[1], top) << i;
        EXPECT_EQ(b.min[0] + lines[i]->getTextPosition()[0], (width - w) / 2) << i;
        // The room runs from where the text starts to the control's far corner. If fewer
        // characters fit into it than the line has, the line would be drawn cut.
        const Vector2i room = b.max - (b.min + lines[i]->getTextPosition());
        EXPECT_EQ(fonts.getFittingLength(expected[i], lines[i]->getTextStyle(), room),
                  expected[i].size())
            << "cut: " << expected[i];
    }
}

TEST_F(HallOfFameTest, AGamesResultsAreEnteredWithTheirCueAndShownInYellowAndBelow) {
    // Yellow rows count through the three lists without headings: 0 to 4 are official, 5 to 9
    // classic and 10 to 14 lightning.
    struct Case {
        const char* what;
        const GameType* type;
        std::vector<HighScore> before;
        std::vector<HighScore> results;
        const char* cue;
        std::vector<size_t> yellowRows; // of the 15 list rows
        std::vector<std::string> typeBlock;
        std::vector<std::string> bottom;
    };
    const HighScore ann = score("Ann", 12, 3);
    const HighScore bob = score("Bob", 21, 13);
    const HighScore cid = score("Cid", 21, 30);
    const HighScore dee = score("Dee", 13, 20);
    const HighScore eve = score("Eve", 9, 20);
    std::vector<HighScore> five;
    // All five have 21 points and differ only in their throws, from 10 to 18, so the throws alone
    // decide the order: fewer rank higher.
    for (uint32_t thrown : {10u, 12u, 14u, 16u, 18u})
        five.push_back(score("P" + std::to_string(thrown), 21, thrown));
    auto rowOf = [](const HighScore& s, bool lightning) {
        return row(s.getPlayerName(), s.getScore(), int(s.getNumThrown()), lightning);
    };
    std::vector<std::string> fiveRows;
    for (const HighScore& s : five)
        fiveRows.push_back(rowOf(s, false));
    std::vector<std::string> withBob = fiveRows;
    // Bob's 13 throws at 21 points place him between 12 and 14, at index 2. The list holds five,
    // so the entry with 18 throws drops out. Cid has the same points but 30 throws and does not
    // get in.
    withBob.insert(withBob.begin() + 2, rowOf(bob, false));
    withBob.pop_back();

    // The cases cover a list with room, a full list that takes neither result, a full list that
    // takes one of two, and a tie with an existing entry. The bottom block repeats the game's
    // results whether they got in or not, and its heading is plural for two.
    const Case cases[] = {
        {"a lightning result in an empty list",
         &GameType::LIGHTNING,
         {},
         {ann},
         "Yay",
         {10},
         std::vector<std::string>{rowOf(ann, true)} + fillers("Speedy", 10, true, 4),
         {"Score From This Game ", rowOf(ann, true)}},
        {"two results that miss a full list",
         &GameType::OFFICIAL,
         five,
         {dee, eve},
         "WahWah",
         {},
         fiveRows,
         {"Scores From This Game ", rowOf(dee, false), rowOf(eve, false)}},
        {"one of two results enters the middle",
         &GameType::CLASSIC,
         five,
         {bob, cid},
         "Yay",
         {5 + 2},
         withBob,
         {"Scores From This Game ", rowOf(bob, false), rowOf(cid, false)}},
        {"a result equal to an entry marks the later row",
         &GameType::OFFICIAL,
         {ann},
         {ann},
         "Yay",
         {1},
         std::vector<std::string>{rowOf(ann, false), rowOf(ann, false)} +
             fillers("Captain Buzzkill", 13, false, 3),
         {"Score From This Game ", rowOf(ann, false)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lists outlive a dialog, so entries from the case before would still be in them.
        for (const GameType* type : GameType::values())
            list(*type) = Vantor::Config::HighScoreList(5, *type);
        for (const HighScore& s : c.before)
            list(*c.type).add(s);
        // The played cues also add up over the cases, and the check below expects just this
        // dialog's.
        cues->played.clear();

        std::unique_ptr<HighScore> first = result(c.results[0]);
        // A game with one result passes null for the second.
        std::unique_ptr<HighScore> second = c.results.size() > 1 ? result(c.results[1]) : nullptr;
        HallOfFameDialog* dialog =
            show(new HallOfFameDialog(desktop, std::move(first), std::move(second), *c.type));
        EXPECT_TRUE(dialog->hasGameScores());
        // One cue for the whole dialog: when one of two results gets in, "Yay" is played once and
        // no "WahWah" for the other.
        EXPECT_EQ(cues->played, std::vector<std::string>{c.cue});
        EXPECT_EQ(dialog->findControl(1), nullptr) << "no OK button";

        std::vector<std::string> expected{"Hall of Fame  "};
        // The two lists the game was not played in are empty and show fillers only. The block of
        // the played type is replaced by the case's own rows.
        const std::pair<const GameType*, std::vector<std::string>> others[] = {
            {&GameType::OFFICIAL, fillers("Captain Buzzkill", 13, false)},
            {&GameType::CLASSIC, fillers("Dinkalicious", 21, false)},
            {&GameType::LIGHTNING, fillers("Speedy", 10, true)},
        };
        for (const auto& [type, rows] : others)
            expected =
                expected + block(type->getName() + " Game  ", type == c.type ? c.typeBlock : rows);
        // A line of 63 underscores separates the lists from this game's results. It is a text
        // control too and counts as a line.
        expected = expected + std::vector<std::string>{std::string(63, '_')} + c.bottom;
        EXPECT_EQ(textsOf(*dialog), expected);

        // List row r is line r + 2 + r / 5 (a heading before each block of five).
        std::set<size_t> yellow;
        for (size_t r : c.yellowRows)
            yellow.insert(r + 2 + r / 5);
        EXPECT_EQ(yellowLines(*dialog), yellow);
        // The dialog is removed before the next case puts its own in front.
        dialog->destroy();
    }
}

TEST_F(HallOfFameTest, TheEndOfGameFormIgnoresEscapeClosesOnEnterAndKeepsItsEntries) {
    // Starts from an empty list, so that the single entry at the end can only be the one from this
    // dialog.
    list(GameType::LIGHTNING) = Vantor::Config::HighScoreList(5, GameType::LIGHTNING);
    HallOfFameDialog* dialog = show(
        new HallOfFameDialog(desktop, result(score("Ann", 12, 3)), nullptr, GameType::LIGHTNING));
    // One watch serves both keys: it must still be open after ESCAPE and ended after ENTER.
    const Endings::Watch watched = endings.watch(dialog);
    mouse(400, 300);
    tap({&K::ESCAPE});
    EXPECT_FALSE(endings.hasEnded(watched));
    // Its height is the content's alone: the last line ends above its bottom edge.
    const std::vector<Quor::Interface::StaticText*> lines = linesOf(*dialog);
    // A control's bounds count from the dialog's corner, so they are compared with the dialog's
    // height and not with its bottom edge on the desktop.
    EXPECT_LE(lines.back()->getBounds().max[1],
              dialog->getBounds().max[1] - dialog->getBounds().min[1]);
    tap({&K::ENTER});
    EXPECT_TRUE(endings.hasEnded(watched));
    // Exactly one entry: the four fillers shown beside Ann are never stored, and closing the
    // dialog does not take her result back.
    ASSERT_EQ(list(GameType::LIGHTNING).getEntries().size(), 1u);
    EXPECT_EQ(list(GameType::LIGHTNING).getEntries()[0].getPlayerName(), "Ann");
}

} // namespace
} // namespace QuorTest
