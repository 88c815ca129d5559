/*
 * Plays a round as one timed turn per player, with the horseshoes numbered in consecutive blocks,
 * one block a player. resetRound opens a turn with the timer stopped, the first release starts it,
 * update advances it, and isRoundOver reports when the time or the block is used up. scoreRound
 * works on currentPlayer_, so it has to run before endRound passes the turn on. The throw index
 * and currentPlayer_ must stay in step, since the turn's limits are computed from the player's
 * number.
 */
#include "game/entities/rules/LightningRules.h"

#include "engine/interface/ParentWindow.h"
#include "game/config/Player.h"
#include "game/config/SoundCues.h"
#include "game/entities/level/ScoringRing.h"
#include "game/entities/level/Stake.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/records/ScoreRecord.h"
#include "game/hud/HorseshoesThrownText.h"
#include "game/hud/NumberHorseshoesThrownText.h"
#include "game/hud/TimeRemainingText.h"

#include <algorithm>

namespace Vantor::Entities {

namespace {

struct Remark {
    int32_t above; // the points must be more than this
    const char* text;
    const char* cue;
};

namespace Cues = Config::SoundCues;
// The typo is the game's own text.
const Remark REMARKS[] = {{60, " Unbeliveable.", Cues::UNBELIEVEABLE},
                          {50, " Triple Yay.", Cues::TRIPLE_YAY},
                          {40, " Double Yay.", Cues::DOUBLE_YAY},
                          {30, " Yay.", Cues::YAY},
                          {20, " Eh.", Cues::EH}};

} // namespace

LightningRules::LightningRules(RulesFactory* factory, Game* game,
                               const Quor::Filesystem::Path& levelFile, int32_t pointsToWin,
                               uint32_t maxRounds)
    : Rules(factory, game, levelFile, HORSESHOES_PER_TURN, 3, 0) {
    setPointsToWin(pointsToWin);
    setMaxRounds(maxRounds);
}

uint32_t LightningRules::getCurrentThrow() const {
    const uint32_t base = Rules::getCurrentThrow();
    // An index at or past the horseshoe count names no shoe, so the turn's first one stands in.
    if (base < getHorseshoeCount())
        return base;
    return uint32_t(getFirstThrowOf(uint32_t(currentPlayer_)));
}

void LightningRules::nextThrow() {
    // Until the first release, repeated calls stay on the same shoe: index 0 for player 0, 15 for
    // player 1. The max keeps the starting value of -1 from becoming a huge unsigned number.
    if (!timerRunning_)
        currentThrow_ = getHorseshoesPerPlayer() * uint32_t(std::max(currentPlayer_, 0));
    else
        Rules::nextThrow();
}

bool LightningRules::advanceThrow() {
    if (!Rules::advanceThrow())
        return false;
    // The comparison is signed, so a currentPlayer_ of -1 matches nobody and hides all rings.
    for (uint32_t p = 0; p < getNumPlayers(); ++p)
        if (ScoreRecord* record = getScoreRecord(p))
            record->setRingsVisible(int32_t(p) == currentPlayer_);
    return true;
}

bool LightningRules::isLastThrow() const {
    if (getTimeRemaining() <= 0.0f)
        return true;
    // Player 1 owns shoes 15 to 29, so his last throw is 29, as 29 + 1 = 15 * 2.
    return currentThrow_ < getHorseshoeCount() &&
           currentThrow_ + 1 == getHorseshoesPerPlayer() * uint32_t(currentPlayer_ + 1);
}

bool LightningRules::isRoundOver() const {
    // update caps elapsed_ at exactly turnDuration_, so this test has to include equality.
    if (timerRunning_ && elapsed_ >= turnDuration_)
        return true;
    // Past the turn's last shoe the turn is over, though the next player's shoes wait.
    if (currentThrow_ != NONE && currentPlayer_ >= 0 &&
        currentThrow_ >= getHorseshoesPerPlayer() * uint32_t(currentPlayer_ + 1))
        return true;
    return Rules::isRoundOver();
}

void LightningRules::onHorseshoeThrown(Quor::Entities::EntityHandle<Horseshoe> horseshoe) {
    Rules::onHorseshoeThrown(horseshoe);
    // Later releases in the turn must not restart the clock.
    if (!timerRunning_) {
        timerRunning_ = true;
        elapsed_ = 0.0f;
    }
}

void LightningRules::getScoreMessage(uint32_t, std::string& out) const { out.clear(); }

bool LightningRules::resetRound() {
    elapsed_ = 0.0f;
    timerRunning_ = false;
    if (currentPlayer_ < 0) {
        currentPlayer_ = 0;
        currentThrow_ = NONE;
    } else if (uint32_t(currentPlayer_) < getNumPlayers()) {
        // Only player 0's turn opens a new round. Clearing at a later turn would wipe the tallies
        // of players who have already thrown.
        if (currentPlayer_ == 0)
            for (uint32_t p = 0; p < getNumPlayers(); ++p)
                if (ScoreRecord* record = getScoreRecord(p))
                    record->clearRound();
        currentThrow_ = getHorseshoesPerPlayer() * uint32_t(currentPlayer_);
    }
    return true;
}

void LightningRules::endRound() {
    if (currentPlayer_ < 0) {
        elapsed_ = 0.0f;
        currentPlayer_ = 0;
        timerRunning_ = false;
    } else if (uint32_t(currentPlayer_ + 1) < getNumPlayers()) {
        // The timer is left as it is here; resetRound stops it when the next turn opens.
        ++currentPlayer_;
    } else {
        // The base class counts whole rounds, so it hears only of the last player's turn: with two
        // players, every second call.
        Rules::endRound();
        currentPlayer_ = 0;
    }
}

void LightningRules::getRestPosition(uint32_t index, uint32_t side, Quor::Vector3f& out) const {
    // Each player's block uses the same waiting places: shoe 17 waits at place 17 % 15 = 2.
    Rules::getRestPosition(index % getHorseshoesPerPlayer(), side, out);
}

void LightningRules::scoreRound() {
    if (currentPlayer_ < 0 || uint32_t(currentPlayer_) >= getNumPlayers())
        return;
    const uint32_t player = uint32_t(currentPlayer_);
    ScoreRecord* record = getScoreRecord(player);
    if (!record)
        return;
    // Squared radii, in ring order; a ring that is gone leaves 0.
    float bounds[3] = {0.0f, 0.0f, 0.0f};
    for (size_t j = 0; j < 3 && j < record->getRings().size(); ++j)
        if (const ScoringRing* ring = record->getRings()[j].get())
            bounds[j] = float(double(ring->getRadius()) * double(ring->getRadius()));
    const Stake* stake = getStakes().empty() ? nullptr : getStakes()[0].get();
    const Quor::Vector3f at = stake ? getStakePosition(*stake) : Quor::Vector3f();

    int32_t points = 0;
    const uint32_t first = uint32_t(getFirstThrowOf(player));
    const int32_t thrown = record->getRoundTally().thrown;
    // Only shoes already thrown are scored: with 4 thrown, player 1's are 15 to 18. The max keeps
    // a negative tally from wrapping round in the cast.
    for (uint32_t i = first; i < first + uint32_t(std::max(thrown, 0)); ++i) {
        const Horseshoe* horseshoe = i < getHorseshoeCount() ? getHorseshoe(i) : nullptr;
        uint32_t zone = 4;
        if (horseshoe && stake) {
            if (isRinger(*stake, *horseshoe)) {
                zone = 0;
            } else {
                // The search stops at the first ring that takes the shoe, so the order of the
                // rings decides its zone. Each test gets its own copy of the bound, which keeps
                // the stored radii intact.
                for (uint32_t ring = 0; ring < 3 && zone == 4; ++ring) {
                    float bound = bounds[ring];
                    if (findNearSegment(at, bound, *horseshoe))
                        zone = ring + 1;
                }
            }
        }
        // Zone 0 is a ringer, 1 to 3 are the rings and 4 is outside. A ringer, a shoe in the
        // second ring and one outside make 8 + 3 + 1 = 12.
        points += zonePoints_[zone];
    }
    record->getRoundTally().points += points;
    record->closeRound();

    const Player* who = getPlayerHandle(player).get();
    std::string text = (who ? who->getName() : std::string()) + " scored " +
                       std::to_string(points) + " points this round.";
    const char* cue = Cues::WAH_WAH;
    // The remarks must run from highest to lowest, because the first match wins: 45 points fail 60
    // and 50 and take the entry for 40. Exactly 20 earns no remark and keeps the default cue.
    for (const Remark& remark : REMARKS)
        if (points > remark.above) {
            text += remark.text;
            cue = remark.cue;
            break;
        }
    playCue(cue);
    setResultText(text);
}

void LightningRules::createInterface() {
    Rules::createInterface();
    Quor::Interface::ParentWindow* window = getApplicationWindow();
    if (!window)
        return;
    const Quor::BoundingBox2i& bounds = window->getBounds();
    const int32_t width = bounds.isValid() ? bounds.max.x() - bounds.min.x() : 0;
    const int32_t height = bounds.isValid() ? bounds.max.y() - bounds.min.y() : 0;
    const int32_t half = width / 2;
    const int32_t players = int32_t(getNumPlayers());
    Quor::Interface::Desktop* desktop = window->getDesktop();
    addToInterface(*window,
                   new Interface::TimeRemainingText(desktop, Quor::Vector2i(half - 170, 10), this));
    // The rows are measured up from the bottom edge. With two players this text sits three lines
    // up, player 0's row two and player 1's one.
    addToInterface(*window, new Interface::NumberHorseshoesThrownText(
                                desktop, Quor::Vector2i(2 * half - 260,
                                                        height - LINE_HEIGHT * (players + 1))));
    for (int32_t i = 0; i < players; ++i)
        addToInterface(*window,
                       new Interface::HorseshoesThrownText(
                           desktop,
                           Quor::Vector2i(2 * half - 260, height + LINE_HEIGHT * (i - players)),
                           this, i));
}

bool LightningRules::update() {
    // The step is capped so that the remaining time never falls below 0, and the clock stands
    // still once the turn is over.
    if (timerRunning_ && !isRoundOver())
        if (Game* game = getGame())
            elapsed_ = std::min(elapsed_ + game->getClock().step, turnDuration_);
    return Rules::update();
}

} // namespace Vantor::Entities
