// The in-game texts on a started level: what each says, in which colour and font, where;
// and the end-of-round table's rows.
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/interface/StaticText.h"
#include "game/config/Player.h"
#include "game/entities/level/Level.h"
#include "game/entities/records/ScoreRecord.h"
#include "game/entities/rules/LightningRules.h"
#include "game/entities/rules/Rules.h"
#include "game/hud/EndOfRoundUI.h"
#include "game/hud/EstimatedLaunchVelocity.h"
#include "game/hud/HorseshoesThrownText.h"
#include "game/hud/NumberHorseshoesThrownText.h"
#include "game/hud/PlayerScoreText.h"
#include "game/hud/ScoreText.h"
#include "game/hud/TimeRemainingText.h"
#include "game/throws/Throw.h"

#include "tests/game/entities/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace QuorTest;
using Quor::Vector2i;
using Quor::Vector4f;
using Vantor::Entities::Rules;

namespace {

// A level of play whose texts go on a desktop of its own, 800 x 600.
class InGameTexts : public GameFixture {
protected:
    // The base fixture goes first because the target is made from its context. The desktop is
    // fetched only once the target is initialized.
    void SetUp() override {
        GameFixture::SetUp();
        target = context->makeTarget(800, 600);
        ASSERT_TRUE(target->initialize());
        desktop = target->getDesktop();
        ASSERT_NE(desktop, nullptr);
        // The application's default font, as its start loads it with a window.
        int32_t id = -1;
        // The id is dropped, since only the font's being loaded matters here.
        context->getFontManager()->loadFont(id, Quor::Fonts::FontKey("Verdana", 12));
    }
    // Releases the target before the base fixture is taken down, the reverse of the set-up. The
    // desktop pointer must not be used after this.
    void TearDown() override {
        target.reset();
        GameFixture::TearDown();
    }

    Rules& start(uint32_t typeIndex, uint32_t players) {
        Vantor::Entities::Game& game = newGame(players);
        EXPECT_TRUE(game.startLevel("Levels/Meadow.xml", typeIndex));
        return *game.getRules();
    }
    // Asks the font manager for the same key the text should have used. Equal keys are expected to
    // give equal ids, so a text's font can be checked by comparing numbers.
    int32_t fontOf(uint32_t size, uint32_t outline) const {
        int32_t id = -1;
        context->getFontManager()->loadFont(
            id, Quor::Fonts::FontKey("Garamond", size, true, true, false, outline));
        return id;
    }
    static std::string textOf(Quor::Interface::DynamicText& text) {
        std::string out;
        text.getText(out);
        return out;
    }
    // The look every in-game text has: colour, font, the bounds' corner and width, no frame.
    void expectLook(const Quor::Interface::TextControl& text, const Vector4f& colour, int32_t font,
                    const Vector2i& at, int width, const std::string& what) const {
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(text.getTextStyle().getColor()[i], colour[i]) << what;
        EXPECT_EQ(text.getTextStyle().getFont(), font) << what;
        EXPECT_EQ(text.getBounds().min, at) << what;
        EXPECT_EQ(text.getBounds().max.x() - text.getBounds().min.x(), width) << what;
        // Only a lower limit is set on the height, because it depends on the font's measures,
        // while the width is fixed for each text.
        EXPECT_GT(text.getBounds().max.y() - text.getBounds().min.y(), 10) << what << ": a line";
        EXPECT_FALSE(text.isFrameVisible()) << what;
    }

    // Held by a reference so that TearDown can release it at a chosen moment. The desktop below is
    // a plain pointer obtained from it.
    Quor::Std::Ref<QuorTest::RecordingRenderTarget> target;
    Quor::Interface::Desktop* desktop = nullptr;
};

} // namespace

TEST_F(InGameTexts, EachTextHasItsColourFontAndPlace) {
    // The cast to a reference throws if type index 2 gives other rules, which ends the test at
    // once.
    auto& rules = dynamic_cast<Vantor::Entities::LightningRules&>(start(2, 2));
    const Vector4f green(0.7f, 0.9f, 0.0f, 1.0f);
    const Vantor::Interface::ScoreText score(desktop, {5, 6});
    EXPECT_EQ(score.getCurrentText(), "Score");
    expectLook(score, green, fontOf(32, 1), {5, 6}, 100, "score");
    const Vantor::Interface::NumberHorseshoesThrownText heading(desktop, {7, 8});
    EXPECT_EQ(heading.getCurrentText(), "Horseshoes Thrown");
    expectLook(heading, green, fontOf(24, 1), {7, 8}, 250, "heading");

    Vantor::Interface::TimeRemainingText time(desktop, {9, 10}, &rules);
    expectLook(time, {1.0f, 0.3f, 0.1f, 1.0f}, fontOf(32, 0), {9, 10}, 370, "time");

    // The third colour is for index 2, which has no player in this game of two: the text must
    // still be built and have its look.
    const Vector4f colours[3] = {
        {0.97f, 0.1f, 0.0f, 1.0f}, {0.0f, 0.1f, 0.97f, 1.0f}, {0, 1, 0, 1}};
    for (int32_t p = 0; p < 3; ++p) {
        const std::string what = "player " + std::to_string(p);
        Vantor::Interface::PlayerScoreText points(desktop, {0, 40 * p}, &rules, p);
        expectLook(points, colours[p], fontOf(32, 0), {0, 40 * p}, 260, what);
        Vantor::Interface::HorseshoesThrownText thrown(desktop, {1, 40 * p}, &rules, p);
        expectLook(thrown, colours[p], fontOf(32, 0), {1, 40 * p}, 260, what);
    }
}

// Reads each text before and after the rules change, using the same objects, so a text that kept
// its first value would fail.
TEST_F(InGameTexts, TheDynamicTextsFollowTheRules) {
    auto& rules = dynamic_cast<Vantor::Entities::LightningRules&>(start(2, 2));
    Vantor::Interface::PlayerScoreText first(desktop, {0, 0}, &rules, 0);
    // Indices count from 0 and the shown numbers from 1, so index 2 would be player 3, who does
    // not exist in a game of two.
    Vantor::Interface::PlayerScoreText third(desktop, {0, 0}, &rules, 2);
    Vantor::Interface::HorseshoesThrownText thrown(desktop, {0, 0}, &rules, 1);
    Vantor::Interface::TimeRemainingText time(desktop, {0, 0}, &rules);
    EXPECT_EQ(textOf(first), "Player 1: 0");
    EXPECT_EQ(textOf(third), "<No Player>");
    EXPECT_EQ(textOf(thrown), "Player 2: 0");
    EXPECT_EQ(textOf(time), "Time Remaining: 10.0");

    // The two texts read different records: the score comes from the totals, the horseshoes thrown
    // from the tally of the round.
    rules.getScoreRecord(0)->getTotals().points = 42;
    rules.getScoreRecord(1)->getRoundTally().thrown = 3;
    // 7.46 seconds left: the C library's rounding to one decimal.
    rules.getGame()->getClock().step = 2.54f;
    // The throw is reported before the single update, which then takes one step off the clock:
    // 10.0 less 2.54 is 7.46, shown as 7.5.
    rules.onHorseshoeThrown(rules.getHorseshoes()[0]);
    rules.update();
    EXPECT_EQ(textOf(first), "Player 1: 42");
    EXPECT_EQ(textOf(thrown), "Player 2: 3");
    EXPECT_EQ(textOf(time), "Time Remaining: 7.5");

    // Drawn, a dynamic text takes the text it gives.
    first.render();
    EXPECT_EQ(first.getCurrentText(), "Player 1: 42");
}

TEST_F(InGameTexts, TheEndOfRoundTableCentresItsNonEmptyRows) {
    struct Case {
        const char* what;
        uint32_t players;
        std::string result;
        // The rows stand 20 apart and are centred as a block in a table 100 high. Three rows take
        // 60 and start at (100 - 60) / 2 = 20; two take 40 and start at 30. An empty result gets
        // no row but keeps its place, so the players' rows stay at 40 and 60.
        int tops[3]; // -1: no row
    };
    const Case cases[] = {
        {"two players", 2, "ONE POINT", {20, 40, 60}},
        {"two players, no result", 2, "", {-1, 40, 60}},
        {"one player", 1, "TWO POINTS", {30, 50, -1}},
    };
    for (const Case& c : cases) {
        Rules& rules = start(0, c.players);
        rules.setResultText(c.result);
        rules.getScoreRecord(0)->getRoundTally().points = 2;
        // Made on the heap because destroy() ends it at the bottom of the loop, before the next
        // case starts another game on the same desktop.
        auto* made = new Vantor::Interface::EndOfRoundUI(desktop, &rules);
        Vantor::Interface::EndOfRoundUI& table = *made;
        EXPECT_TRUE(table.isCentredHorizontally()) << c.what;
        EXPECT_FALSE(table.isCentredVertically()) << c.what;
        // No application window here: one of no height puts the table's bottom on its top.
        EXPECT_EQ(table.getBounds(), Quor::BoundingBox2i(Vector2i(0, -100), Vector2i(300, 0)))
            << c.what;
        EXPECT_FLOAT_EQ(table.getBackgroundColour()[0], 1.0f);
        EXPECT_FLOAT_EQ(table.getBackgroundColour()[1], 0.5f);
        EXPECT_FLOAT_EQ(table.getBackgroundColour()[2], 0.0f);

        // The result stands at index 0 and the players' messages follow, so an index here matches
        // the same index in tops.
        std::vector<std::string> texts = {c.result};
        for (uint32_t p = 0; p < c.players; ++p) {
            texts.emplace_back();
            rules.getScoreMessage(p, texts.back());
        }
        // The lines hold the players' messages alone; the result is left out even when it is not
        // empty.
        EXPECT_EQ(table.getLines(), std::vector<std::string>(texts.begin() + 1, texts.end()));
        std::vector<std::string> shown;
        for (Quor::Interface::Control* control : table.getControls()) {
            auto* row = dynamic_cast<Quor::Interface::StaticText*>(control);
            ASSERT_NE(row, nullptr);
            shown.push_back(row->getCurrentText());
            // Centred across the table, 4 wider than the text.
            Quor::BoundingBox2i measured;
            context->getFontManager()->getTextBounds(row->getCurrentText(), row->getTextStyle(),
                                                     measured);
            // For example, a text 96 wide gives a row of 100, whose left edge is at (300 - 100) /
            // 2 = 100.
            const int width = measured.max.x() - measured.min.x() + 4;
            EXPECT_EQ(row->getBounds().min.x(), (300 - width) / 2) << c.what;
            EXPECT_EQ(row->getBounds().max.x() - row->getBounds().min.x(), width) << c.what;
        }
        std::vector<std::string> expected;
        std::vector<int> tops;
        // Keeps the texts and tops of the rows that should exist, closing the gap left by an empty
        // result so that both lists line up with the table's controls.
        for (int i = 0; i < 3; ++i)
            if (c.tops[i] >= 0) {
                expected.push_back(texts[size_t(i)]);
                tops.push_back(c.tops[i]);
            }
        EXPECT_EQ(shown, expected) << c.what;
        // The second limit matters because a failed comparison above does not stop the test, and a
        // missing row must not be read.
        for (size_t i = 0; i < tops.size() && i < table.getControls().size(); ++i)
            EXPECT_EQ(table.getControls()[i]->getBounds().min.y(), tops[i]) << c.what;
        made->destroy();
    }
}

TEST_F(InGameTexts, ThePowerMeterWatchesTheCurrentThrowersStyle) {
    Rules& rules = start(0, 2);
    // One watcher serves the whole round. It is given the rules and no player, so it has to look
    // up the current thrower each time it is asked.
    Vantor::Interface::EstimatedLaunchVelocity watcher(&rules);
    EXPECT_EQ(watcher.getValue(), 0.0f) << "no throw is current";
    // A round of two players has four throws here: four advances succeed and the fifth is refused.
    for (uint32_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(rules.advanceThrow());
        Vantor::Entities::Player* thrower = rules.getCurrentThrowerHandle().get();
        ASSERT_NE(thrower, nullptr);
        // Compared exactly, since the speed should be passed on without any arithmetic.
        EXPECT_EQ(watcher.getValue(), thrower->getThrow()->getLaunchSpeed()) << i;
    }
    EXPECT_FALSE(rules.advanceThrow());
    // The refused advance also leaves no current throw, so the value falls back to the 0 it had
    // before the first one.
    EXPECT_EQ(watcher.getValue(), 0.0f) << "the round is over";
}
