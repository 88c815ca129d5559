// A long run of two-player matches (the random game of every scenery and game type), one
// player throwing with the real mouse, the other with the arcade style, 1,000 throws in
// all, now and then paused mid-flight: nothing turns to no number, no round state hangs,
// every round's horseshoes have come to rest before its score check, a lightning turn shows
// the thrower's rings only, and what a level of play holds goes with it.
#include "engine/input/KeyEnumeration.h"
#include "engine/math/Random.h"
#include "game/GameType.h"
#include "game/ThrowingStyle.h"
#include "game/entities/CustomGame.h"
#include "game/entities/TDefaultGameFactory.h"
#include "game/entities/level/ScoringRing.h"
#include "game/entities/records/ScoreRecord.h"
#include "game/entities/rules/LightningRules.h"
#include "game/entities/states/DescribingRulesState.h"
#include "game/entities/states/PreparingScoreCheckState.h"
#include "game/entities/states/ScoreCheckState.h"
#include "game/entities/states/ThrowingState.h"
#include "game/entities/states/WatchingHorseshoesState.h"

#include "tests/game/entities/MatchFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count (its allocator bypasses malloc's statistics).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace QuorTest;
using Vantor::Entities::Rules;
using Vantor::Entities::State;

namespace {

size_t allocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

class MatchSoak : public MatchFixture {};

} // namespace

TEST_F(MatchSoak, AThousandThrowsOfTwoPlayerMatches) {
    constexpr int THROWS = 1000;
    constexpr uint32_t MS = 33;
    // No state lasts longer than this without the game having hung.
    constexpr uint32_t STUCK_MS = 30000;

    addDefaultPlayers(2);
    Vantor::Config::SettingsManager& settings = Vantor::Config::SettingsManager::getInstance();
    settings.getDefaultPlayer(1).get()->setThrowingStyle(Vantor::ThrowingStyle::ARCADE);
    Quor::srand(29);
    Vantor::Base::TDefaultGameFactory<Vantor::Entities::CustomGame> factory(2);
    play(factory.create(app), "", 0, true);

    int throws = 0, levels = 0, rounds = 0, pauses = 0;
    const State* current = nullptr;
    uint32_t since = 0;
    const Rules* lastRules = nullptr;
    // What a level of play of a scenery and type holds at its start, the first time after
    // every scenery has been played once; later levels of the same kind hold no more.
    std::map<std::pair<std::string, std::string>, std::pair<uint32_t, size_t>> held;
    size_t heapAfterWarmUp = 0, heapAtLastLevel = 0;
    int frames = 0;
    uint32_t gap = 0; // frames until the arcade player's next click

    while (throws < THROWS) {
        ASSERT_LT(++frames, 400000) << "the matches never got through " << THROWS << " throws";
        Rules* r = rules();
        State* s = state();
        if (r != lastRules && r) {
            lastRules = r;
            ++levels;
            const auto kind = std::make_pair(r->getLevelName(), r->getGameType().getName());
            const std::pair<uint32_t, size_t> now(app->getEntityCount(), allocatedBytes());
            heapAtLastLevel = now.second;
            if (levels == 4)
                heapAfterWarmUp = now.second;
            if (levels >= 4) {
                auto found = held.emplace(kind, now).first;
                EXPECT_EQ(now.first, found->second.first)
                    << "entities at the start of level " << levels << " (" << kind.first << ", "
                    << kind.second << ")";
            }
            if (levels > 4) {
                EXPECT_LT(now.second, heapAfterWarmUp + (2u << 20))
                    << "the heap at the start of level " << levels;
            }
        }
        if (s != current) {
            current = s;
            since = 0;
            if (dynamic_cast<Vantor::Entities::PreparingScoreCheckState*>(s)) {
                ++rounds;
                ASSERT_TRUE(level()->hasNoHorseshoesInMotion()) << "round " << rounds;
                for (const auto& handle : r->getHorseshoes())
                    ASSERT_FALSE(handle.get()->isInFlight()) << "round " << rounds;
            }
        } else {
            since += MS;
            ASSERT_LT(since, STUCK_MS) << "the round stood still in " << typeid(*s).name();
        }

        bool click = false;
        if (dynamic_cast<Vantor::Entities::DescribingRulesState*>(s) ||
            dynamic_cast<Vantor::Entities::ScoreCheckState*>(s)) {
            click = since >= 5 * MS;
        } else if (dynamic_cast<Vantor::Entities::WatchingHorseshoesState*>(s)) {
            click = !r->isLastThrow() && since >= 2 * MS;
        } else if (dynamic_cast<Vantor::Entities::ThrowingState*>(s)) {
            if (auto* lightning = dynamic_cast<Vantor::Entities::LightningRules*>(r)) {
                for (uint32_t p = 0; p < 2; ++p) {
                    for (const auto& ring : r->getScoreRecord(p)->getRings()) {
                        ASSERT_EQ(ring.get()->isVisible(),
                                  int32_t(p) == lightning->getCurrentPlayer());
                    }
                }
            }
            if (r->getCurrentThrower()->getThrowingStyle() == Vantor::ThrowingStyle::ARCADE) {
                if (gap == 0) {
                    click = true;
                    gap = 3 + uint32_t(Quor::rand()) % 30;
                } else {
                    --gap;
                }
            } else {
                host->cursorX += Quor::rand() % 9 - 4;
                host->cursorY -= 15 + Quor::rand() % 50;
            }
        }
        host->buttons[0] = click;
        const long whooshes = cues->count("Whoosh");
        frame(MS);
        host->buttons[0] = false;
        if (cues->count("Whoosh") > whooshes) {
            ++throws;
            gap = 0;
            // Now and then the game is paused in the middle of the flight.
            if (throws % 37 == 0) {
                ++pauses;
                tap(Quor::Input::KeyEnumeration::P);
                for (int i = 0; i < 10; ++i)
                    frame(MS);
                ASSERT_EQ(playing->getClock().getTimeScale(), 0.0f);
                tap(Quor::Input::KeyEnumeration::P);
                ASSERT_EQ(playing->getClock().getTimeScale(), 1.0f);
            }
            cues->played.clear();
        }
        ASSERT_TRUE(horseshoesFinite()) << "frame " << frames;
    }
    EXPECT_GE(levels, 6) << "every scenery twice at least";
    std::printf("%d throws, %d rounds, %d levels of play, %d pauses, %d frames; heap %zu bytes "
                "at the start of level 4, %zu at the start of level %d\n",
                throws, rounds, levels, pauses, frames, heapAfterWarmUp, heapAtLastLevel, levels);
}
