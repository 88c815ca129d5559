/*
 * Scores a round in one of two ways. With cancellation on and exactly two players, both counts are
 * taken first and scoreAgainst picks a single outcome, which award turns into points, text and
 * cue. Otherwise scoreAlone scores and announces each player separately. In both ways the points
 * go into the round tally first and closeRound then carries them to the totals.
 */
#include "game/entities/rules/OfficialRules.h"

#include "game/config/SoundCues.h"
#include "game/entities/level/ScoringRing.h"
#include "game/entities/records/ScoreRecord.h"

#include <string>

namespace Vantor::Entities {

namespace {

// The values index both RESULT_TEXTS and CUES, so a new outcome needs the same position in all
// three.
enum Outcome {
    NO_SCORE,
    ONE_POINT,
    TWO_POINTS,
    FOUR_DEAD,
    ONE_RINGER_EACH_NO_SCORE,
    ONE_RINGER_EACH_ONE_POINT,
    THREE_RINGERS_THREE_POINTS,
    ONE_RINGER_FOUR_POINTS,
    ONE_RINGER_THREE_POINTS,
    TWO_RINGERS_SIX_POINTS,
};

const std::string RESULT_TEXTS[] = {"NO SCORE",
                                    "ONE POINT",
                                    "TWO POINTS",
                                    "FOUR DEAD",
                                    "ONE RINGER EACH, NO SCORE",
                                    "ONE RINGER EACH, ONE POINT",
                                    "THREE RINGERS, THREE POINTS",
                                    "ONE RINGER, FOUR POINTS",
                                    "ONE RINGER, THREE POINTS",
                                    "TWO RINGERS, SIX POINTS"};

namespace Cues = Config::SoundCues;
const char* const CUES[] = {Cues::NO_SCORE,
                            Cues::ONE_POINT,
                            Cues::TWO_POINTS,
                            Cues::FOUR_DEAD,
                            Cues::ONE_RINGER_EACH_NO_SCORE,
                            Cues::ONE_RINGER_EACH_ONE_POINT,
                            Cues::THREE_RINGERS_THREE_POINTS,
                            Cues::ONE_RINGER_FOUR_POINTS,
                            Cues::ONE_RINGER_THREE_POINTS,
                            Cues::TWO_RINGERS_SIX_POINTS};

// The two shoes nearest the stake among both players' shoes in the ring, player 0's first:
// only a strictly nearer shoe moves ahead.
struct Nearest {
    // Squared distances, both starting at the ring's bound. An owner of -1 means no shoe was found
    // for that place.
    float best, second;
    int32_t bestOwner = -1, secondOwner = -1;

    Nearest(float bound, const std::vector<float>* shoes[2]) : best(bound), second(bound) {
        for (int32_t owner = 0; owner < 2; ++owner)
            for (float distance : *shoes[owner]) {
                if (distance < best) {
                    // The former best moves down before it is overwritten. With a bound of 0.09,
                    // player 0's shoe at 0.04 and then player 1's at 0.01 end as best 0.01 for
                    // player 1 and second 0.04 for player 0.
                    second = best;
                    secondOwner = bestOwner;
                    best = distance;
                    bestOwner = owner;
                } else if (distance < second) {
                    second = distance;
                    secondOwner = owner;
                }
            }
    }
};

} // namespace

OfficialRules::OfficialRules(RulesFactory* factory, Game* game,
                             const Quor::Filesystem::Path& levelFile)
    : BasicRules(factory, game, levelFile, 2, 1) {
    setPointsToWin(13);
}

float OfficialRules::getDifficultyFactor(uint32_t, uint32_t, const Difficulty&) const {
    return RING_RADIUS;
}

void OfficialRules::scoreRound() {
    const uint32_t players = getNumPlayers();
    if (!isCancellationScoring() || players != 2) {
        for (uint32_t p = 0; p < players; ++p)
            scoreAlone(p, countThrows(p));
        return;
    }
    const Count first = countThrows(0);
    const Count second = countThrows(1);
    scoreAgainst(first, second);
    // This has to follow scoreAgainst, since closeRound adds whatever the tally holds at that
    // moment.
    for (uint32_t p = 0; p < 2; ++p)
        if (ScoreRecord* record = getScoreRecord(p))
            record->closeRound();
}

void OfficialRules::scoreAlone(uint32_t player, const Count& count) {
    ScoreRecord* record = getScoreRecord(player);
    if (!record)
        return;
    const int32_t inRing = int32_t(count.inRing.size());
    record->getRoundTally().points += 3 * count.ringers + inRing;
    record->closeRound();
    // -1 stands for no matching outcome and must not reach the tables as an index.
    int32_t outcome = -1;
    if (count.ringers == 0)
        outcome = inRing == 0 ? NO_SCORE : inRing == 1 ? ONE_POINT : inRing == 2 ? TWO_POINTS : -1;
    else if (count.ringers == 1)
        outcome = inRing == 0 ? ONE_RINGER_THREE_POINTS : inRing == 1 ? ONE_RINGER_FOUR_POINTS : -1;
    else if (count.ringers == 2 && inRing == 0)
        outcome = TWO_RINGERS_SIX_POINTS;
    // Two horseshoes a player leave no other case.
    if (outcome >= 0) {
        setResultText(RESULT_TEXTS[outcome]);
        playCue(CUES[outcome]);
    }
}

void OfficialRules::scoreAgainst(const Count& first, const Count& second) {
    const std::vector<float>* shoes[2] = {&first.inRing, &second.inRing};
    const ScoreRecord* record = getScoreRecord(0);
    const ScoringRing* ring =
        record && !record->getRings().empty() ? record->getRings()[0].get() : nullptr;
    // Player 0's ring supplies the bound for both players' shoes.
    const float radius = ring ? ring->getRadius() : 0.0f;
    const Nearest nearest(radius * radius, shoes);

    const int32_t r0 = first.ringers;
    const int32_t r1 = second.ringers;
    const size_t inRing = first.inRing.size() + second.inRing.size();
    // Without ringers the nearest shoe scores, and the second nearest adds a point only if the
    // same player threw it. Player 0 at 0.01 and 0.02 against player 1 at 0.05 earns 2; with
    // player 1 at 0.015 instead, he earns 1.
    if (r0 == 0 && r1 == 0) {
        if (inRing == 0)
            award(-1, 0, NO_SCORE);
        else if (inRing == 1)
            award(first.inRing.empty() ? 1 : 0, 1, ONE_POINT);
        else if (nearest.bestOwner == nearest.secondOwner)
            award(nearest.bestOwner, 2, TWO_POINTS);
        else
            award(nearest.bestOwner, 1, ONE_POINT);
    } else if (r0 == r1) {
        // Equal ringers cancel. A sum of 4 means two each, which leaves no shoe over; otherwise it
        // is one each, and the nearest remaining shoe can still take a point.
        if (r0 + r1 == 4)
            award(-1, 0, FOUR_DEAD);
        else if (inRing == 0)
            award(-1, 0, ONE_RINGER_EACH_NO_SCORE);
        else
            award(nearest.bestOwner, 1, ONE_RINGER_EACH_ONE_POINT);
    } else {
        // With two shoes a player, the sum tells the unequal cases apart: 3 is two against one, 2
        // is two against none, and 1 is a single ringer. That last one earns a fourth point only
        // if its thrower also has the nearest shoe in the ring; an opponent's nearer shoe scores
        // nothing.
        const int32_t ringerThrower = r0 > r1 ? 0 : 1;
        if (r0 + r1 == 3)
            award(ringerThrower, 3, THREE_RINGERS_THREE_POINTS);
        else if (r0 + r1 == 2)
            award(ringerThrower, 6, TWO_RINGERS_SIX_POINTS);
        else if (inRing > 0 && nearest.bestOwner == ringerThrower)
            award(ringerThrower, 4, ONE_RINGER_FOUR_POINTS);
        else
            award(ringerThrower, 3, ONE_RINGER_THREE_POINTS);
    }
}

void OfficialRules::award(int32_t player, int32_t points, uint32_t outcome) {
    // A player of -1 means nobody scores, yet the outcome is still announced.
    if (player >= 0)
        if (ScoreRecord* record = getScoreRecord(uint32_t(player)))
            record->getRoundTally().points += points;
    setResultText(RESULT_TEXTS[outcome]);
    playCue(CUES[outcome]);
}

} // namespace Vantor::Entities
