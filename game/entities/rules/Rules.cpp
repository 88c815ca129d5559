/*
 * Builds a level of play, follows its throws and rounds, and takes it down again. startLevel makes
 * the scene, horseshoes, rings and texts, then leaves control to a state of the level. The counter
 * currentThrow_ carries the round: divided by horseshoesPerPlayer_ it gives the thrower, and once
 * it equals the number of horseshoes the round is over. Points and thrown counts live in the
 * players' score records, so the queries here allow for a player without one. endRound has to find
 * the round's points already in the totals, and resetRound comes after it.
 */
#include "game/entities/rules/Rules.h"

#include "engine/base/BasicAppWindow.h"
#include "engine/base/BasicApplication.h"
#include "engine/base/Engine.h"
#include "engine/geometry/ConstructManager.h"
#include "engine/interface/Control.h"
#include "engine/io/Logger.h"
#include "engine/std/ErrorText.h"
#include "game/Difficulty.h"
#include "game/GameType.h"
#include "game/RulesFactory.h"
#include "game/config/Player.h"
#include "game/config/SoundCue.h"
#include "game/entities/level/Camera.h"
#include "game/entities/level/Level.h"
#include "game/entities/level/ScoringRing.h"
#include "game/entities/level/Stake.h"
#include "game/entities/physics/Horseshoe.h"
#include "game/entities/records/ScoreRecord.h"
#include "game/entities/states/DescribingRulesState.h"
#include "game/entities/states/WatchingHorseshoesState.h"
#include "game/hud/EstimatedLaunchVelocity.h"
#include "game/hud/PlayerScoreText.h"
#include "game/hud/ScoreText.h"
#include "gamekit/interface/PowerMeter.h"

#include <climits>
#include <map>
#include <memory>
#include <stdexcept>

namespace Vantor::Entities {

using Quor::Vector3f;
using Quor::Entities::Actor;
using Quor::Entities::Entity;
using Quor::Entities::EntityHandle;

namespace {

const Vector3f SIDE_COLOURS[2] = {{0.9f, 0.4f, 0.1f}, {0.4f, 0.6f, 0.95f}};
const Vector3f RING_COLOURS[3] = {{1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

// Difficulties are told apart by address, so the argument must be one of the shared constants. A
// copy of HARD would fall through to the easy factor.
float radiusFactor(const Difficulty& difficulty) {
    if (&difficulty == &Difficulty::HARD)
        return 0.3f;
    if (&difficulty == &Difficulty::MEDIUM)
        return 0.5f;
    return 0.8f;
}

// The outline's corners in the world, in outline order.
std::vector<Vector3f> worldCorners(const Horseshoe& horseshoe) {
    Quor::Matrix34f world;
    horseshoe.computeWorldMatrix(world);
    std::vector<Vector3f> corners;
    corners.reserve(horseshoe.getHullCorners().size());
    for (const Vector3f& corner : horseshoe.getHullCorners()) {
        Vector3f at;
        world.transformPoint(at, corner);
        corners.push_back(at);
    }
    return corners;
}

// The model a horseshoe shows, or none for its outline. The name may come from the settings
// file: like every name a file gives, it must stay within the game's data. A model that
// can't be had is no reason to refuse the level: that would refuse every level, and the
// menu that could mend the setting with them.
Quor::Geometry::Construct* loadHorseshoeModel(const std::string& file) {
    // The check comes before any path is made from the name, so a refused name never reaches the
    // construct manager.
    if (!Quor::Filesystem::isSafeRelativeName(file)) {
        theLogger.print(2, "Refused the file name ").print(2, file).println(2);
        return nullptr;
    }
    const Quor::Std::Ref<Quor::Geometry::Construct>& construct =
        Engine::getInstance()->getConstructManager()->get(Quor::Filesystem::Path(file));
    if (!construct)
        theLogger.print(2, "Can't load the horseshoe model ").print(2, file).println(2);
    return construct.get();
}

} // namespace

// Nothing is built here. startLevel calls virtual methods such as getRestPosition and
// createInterface, which reach a derived class's versions only after construction.
Rules::Rules(RulesFactory* factory, Game* game, const Quor::Filesystem::Path& levelFile,
             uint32_t horseshoesPerPlayer, uint32_t ringsPerPlayer, uint32_t cancellationScoring)
    : LevelOwner(game), factory_(factory), game_(game), levelFile_(levelFile),
      horseshoesPerPlayer_(horseshoesPerPlayer), ringsPerPlayer_(ringsPerPlayer),
      cancellationScoring_(cancellationScoring) {}

Rules::~Rules() = default;

// ---- The level of play.

bool Rules::startLevel() {
    // Every step below may throw, string literals included; the handler at the end turns each
    // failure into a logged line and false.
    try {
        levelHandle_ = createLevel(EntityHandle<Rules>(this), levelFile_);
        Vantor::Entities::Level* level = levelHandle_.get();

        // The records must exist before findStakes runs, because it stores the rings in them and
        // passes over a player who has none.
        for (uint32_t p = 0; p < getNumPlayers(); ++p)
            game_->getPlayerRecord(p).addRecord(std::make_unique<ScoreRecord>());
        addChild(EntityHandle<Entity>(level));

        // The waiting horseshoes hang in the camera rig, under the file's camera.
        auto* camera = dynamic_cast<Camera*>(getCamera().get());
        auto* holder = camera
                           ? dynamic_cast<Quor::Entities::SimpleActorParent*>(camera->getParent())
                           : nullptr;
        if (!holder)
            throw "The level has no game camera in a rig";

        // Each model is looked for, and a failure told, once a level.
        std::map<std::string, Quor::Geometry::Construct*> models;
        const uint32_t count = horseshoesPerPlayer_ * getNumPlayers();
        for (uint32_t i = 0; i < count; ++i) {
            // With 2 horseshoes each and 2 players, i runs from 0 to 3 and the sides come out as
            // 0, 0, 1, 1. The queries that divide currentThrow_ rely on this same order.
            const uint32_t side = i / horseshoesPerPlayer_;
            Config::HorseshoeDescription description;
            // Without a description the horseshoe gets a default transform and keeps its outline.
            const bool described = level->getHorseshoeDescription(int32_t(side), description);
            auto* horseshoe = new Horseshoe(described ? description.transform : Quor::Transform(),
                                            level->getHorseshoeModelScale());
            horseshoes_.push_back(horseshoe);
            holder->addChild(EntityHandle<Entity>(horseshoe));
            horseshoe->setOwner(int32_t(side));
            // Side 0 has the first colour and every other side the second, so the index stays
            // within the two entries.
            horseshoe->setColour(SIDE_COLOURS[side == 0 ? 0 : 1]);
            Vector3f rest;
            getRestPosition(i, side, rest);
            horseshoe->setRestPosition(rest);
            horseshoe->placeAtRest();
            const std::string& model = description.filename;
            if (described && !model.empty()) {
                auto found = models.find(model);
                // A null result is stored too, so a model that failed is found here the next time
                // and not loaded or reported again.
                if (found == models.end())
                    found = models.emplace(model, loadHorseshoeModel(model)).first;
                if (found->second)
                    horseshoe->setConstruct(found->second);
            }
        }

        findStakes(level);
        if (stakes_.empty())
            throw "The level has no stake";
        level->placeOnTerrain();
        startRoundStates(*level);
        if (!game_->isDemo())
            createInterface();
        return true;
    } catch (...) {
        // The exception in flight is passed on as a whole, since it may be a thrown literal and
        // not a std::exception.
        theLogger.print(2, "Error starting level. ")
            .print(2, levelFile_.getText())
            .print(2, ": ")
            .print(2, Quor::Std::describeError(std::current_exception()))
            .println(2);
        return false;
    }
}

// The index runs over all horseshoes, not per side, so player 1's row starts lower than player
// 0's. Index 0 on side 0 waits at (-1, 2.5, -2); index 3 on side 1 at about (1, 2.2, -2).
void Rules::getRestPosition(uint32_t index, uint32_t side, Vector3f& out) const {
    out = Vector3f(side != 0 ? 1.0f : -1.0f, float(2.5 - double(0.1f) * double(index)), -2.0f);
}

// Rings grow in equal steps from the innermost: on HARD rings 0, 1 and 2 have radii of about 0.3,
// 0.6 and 0.9, otherwise on EASY 0.8, 1.6 and 2.4.
float Rules::getDifficultyFactor(uint32_t, uint32_t ring, const Difficulty& difficulty) const {
    return radiusFactor(difficulty) * float(ring + 1);
}

// Children are walked before the actor itself, so rings added to a stake here are not walked in
// turn. A null actor fails both casts and ends the call.
void Rules::findStakes(Actor* actor) {
    if (auto* parent = dynamic_cast<Quor::Entities::ActorParent*>(actor))
        for (int32_t i = 0; i < parent->getChildCount(); ++i)
            findStakes(EntityHandle<Actor>(parent->getChild(i)).get());
    auto* stake = dynamic_cast<Stake*>(actor);
    if (!stake)
        return;
    stakes_.push_back(stake);
    for (uint32_t p = 0; p < getNumPlayers(); ++p) {
        ScoreRecord* record = getScoreRecord(p);
        if (!record)
            continue;
        const Player* player = getPlayerHandle(p).get();
        // A record whose player can't be resolved still gets rings, at the easy size.
        const Difficulty& difficulty = player ? player->getDifficulty() : Difficulty::EASY;
        for (uint32_t j = 0; j < ringsPerPlayer_; ++j) {
            auto* ring = new ScoringRing;
            // Rings start hidden; advanceThrow shows them when their player's turn comes.
            ring->setVisible(false);
            const Vector3f& colour = RING_COLOURS[j % 3];
            ring->setColor(colour[0], colour[1], colour[2]);
            // The record's list grows stake by stake, each time by ringsPerPlayer_ rings from the
            // smallest to the largest. The same ring also becomes a child of the stake, which
            // places it in the scene.
            record->getRings().push_back(ring);
            stake->addChild(EntityHandle<Entity>(ring));
            ring->setRadius(getDifficultyFactor(p, j, difficulty));
        }
    }
}

void Rules::startRoundStates(Vantor::Entities::Level& level) {
    if (game_->isDemo())
        level.setState(new WatchingHorseshoesState(&level));
    else
        level.setState(new DescribingRulesState(this));
}

void Rules::createInterface() {
    Quor::Interface::ParentWindow* window = getApplicationWindow();
    if (!window)
        return;
    const Quor::BoundingBox2i& bounds = window->getBounds();
    // Invalid bounds count as height 0, which puts the texts at negative positions instead of
    // failing.
    const int32_t height = bounds.isValid() ? bounds.max.y() - bounds.min.y() : 0;
    const int32_t players = int32_t(getNumPlayers());
    Quor::Interface::Desktop* desktop = window->getDesktop();
    // Lines are stacked up from the bottom edge. In a window 600 high with 2 players the score
    // text is at 480, the players at 520 and 560, and the meter at 600 - 80 - 330 = 190.
    addToInterface(*window, new Interface::ScoreText(
                                desktop, Quor::Vector2i(0, height - LINE_HEIGHT * (players + 1))));
    for (int32_t i = 0; i < players; ++i)
        addToInterface(
            *window,
            new Interface::PlayerScoreText(
                desktop, Quor::Vector2i(0, height - LINE_HEIGHT * (players - i)), this, i));
    auto* meter =
        new QuorGK::Interface::PowerMeter(desktop, new Interface::EstimatedLaunchVelocity(this),
                                          Quor::Vector2i(10, height - LINE_HEIGHT * players - 330));
    // The meter's id is kept apart from interfaceIds_ so that getPowerMeter can look it up alone;
    // removeInterface therefore handles it separately.
    powerMeterId_ = meter->getId();
    window->addControl(meter);
}

Quor::Interface::ParentWindow* Rules::getApplicationWindow() const {
    // The cast also takes a null pointer, so a missing game, a missing application and one of
    // another kind all end as no window.
    auto* application =
        dynamic_cast<Quor::Base::BasicApplication*>(game_ ? game_->getApplication() : nullptr);
    return application ? application->getAppWindow() : nullptr;
}

QuorGK::Interface::PowerMeter* Rules::getPowerMeter() const {
    // The meter is looked up by id on each call, not held by pointer, so one already taken out of
    // the window gives null. Id 0 means none was made.
    Quor::Interface::ParentWindow* window = getApplicationWindow();
    return window && powerMeterId_ != 0
               ? dynamic_cast<QuorGK::Interface::PowerMeter*>(window->findControl(powerMeterId_))
               : nullptr;
}

void Rules::addToInterface(Quor::Interface::ParentWindow& window,
                           Quor::Interface::Control* control) {
    interfaceIds_.push_back(control->getId());
    window.addControl(control);
}

// Each control is looked up before it is destroyed, as it may have left the window earlier.
// Clearing the ids makes a second call do nothing.
void Rules::removeInterface() {
    Quor::Interface::ParentWindow* window = getApplicationWindow();
    if (!window)
        return;
    if (powerMeterId_ != 0)
        if (Quor::Interface::Control* meter = window->findControl(powerMeterId_))
            meter->destroy();
    for (int32_t id : interfaceIds_)
        if (Quor::Interface::Control* control = window->findControl(id))
            control->destroy();
    powerMeterId_ = 0;
    interfaceIds_.clear();
}

void Rules::kill() {
    // The interface goes first because its texts and the meter's velocity source hold a pointer to
    // these rules.
    removeInterface();
    for (auto& horseshoe : horseshoes_)
        horseshoe.destroy();
    // The handle is taken before the base class's kill, so the camera can still be tested once the
    // children are gone.
    EntityHandle<Quor::Entities::Camera> camera = getCamera();
    DefaultActorParent::kill();
    // The camera the rules began with is nobody's child; a level file's goes with its rig.
    if (Quor::Entities::Entity* left = camera.get())
        if (!left->getParent())
            camera.destroy();
}

// ---- Players and throws.

ScoreRecord* Rules::getScoreRecord(uint32_t player) const {
    // Loops over the players don't get here without a game, since getNumPlayers is then 0; only a
    // direct call does.
    if (!game_)
        throw std::out_of_range("Rules::getScoreRecord: no game");
    return game_->getPlayerRecord(player).getCurrentRecord();
}

int32_t Rules::getThrownThisRound(uint32_t player) const {
    const ScoreRecord* record = getScoreRecord(player);
    return record ? record->getRoundTally().thrown : 0;
}

int32_t Rules::getTotalPoints(uint32_t player) const {
    const ScoreRecord* record = getScoreRecord(player);
    return record ? record->getTotals().points : 0;
}

EntityHandle<Player> Rules::getPlayerHandle(uint32_t player) const {
    ScoreRecord* record = getScoreRecord(player);
    return record ? record->getPlayerHandle() : EntityHandle<Player>();
}

Horseshoe* Rules::getHorseshoe(uint32_t index) const { return horseshoes_.at(index).get(); }

// The result 0 can mean the first throw or none at all; callers that must tell them apart use
// getCurrentThrowIndex.
uint32_t Rules::getCurrentThrow() const { return currentThrow_ == NONE ? 0 : currentThrow_; }

EntityHandle<Horseshoe> Rules::getCurrentHorseshoeHandle() const {
    // After the last throw the counter equals the list's size, so this test also covers a finished
    // round.
    if (currentThrow_ == NONE || currentThrow_ >= horseshoes_.size())
        return EntityHandle<Horseshoe>();
    return horseshoes_[currentThrow_];
}

EntityHandle<Player> Rules::getCurrentThrowerHandle() const {
    if (currentThrow_ == NONE || horseshoesPerPlayer_ == 0)
        return EntityHandle<Player>();
    // With 2 horseshoes each, throw 3 belongs to player 1. With two players, throw 4 gives player
    // 2, who doesn't exist, so the handle is empty.
    const uint32_t player = currentThrow_ / horseshoesPerPlayer_;
    if (player >= getNumPlayers())
        return EntityHandle<Player>();
    return getPlayerHandle(player);
}

Player* Rules::getCurrentThrower() const { return getCurrentThrowerHandle().get(); }

bool Rules::isCurrentThrowerGone() const {
    if (currentThrow_ == NONE || currentThrow_ >= horseshoes_.size() || horseshoesPerPlayer_ == 0)
        return false;
    const uint32_t player = currentThrow_ / horseshoesPerPlayer_;
    // The record outlasts its player: a record whose handle no longer resolves means he has gone.
    // A player without a record doesn't count as gone.
    return player < getNumPlayers() && getScoreRecord(player) && !getPlayerHandle(player).get();
}

int32_t Rules::getFirstThrowOf(uint32_t player) const {
    return player < getNumPlayers() ? int32_t(player * horseshoesPerPlayer_) : -1;
}

void Rules::nextThrow() { currentThrow_ = currentThrow_ == NONE ? 0 : currentThrow_ + 1; }

bool Rules::advanceThrow() {
    // Before the first throw there is no thrower, so this is NONE and the step to throw 0 counts
    // as a change, which shows player 0's rings. With 2 horseshoes each, the step from throw 1 to
    // 2 is the next change.
    const uint32_t before = currentThrow_ == NONE || horseshoesPerPlayer_ == 0
                                ? NONE
                                : currentThrow_ / horseshoesPerPlayer_;
    nextThrow();
    // This has to follow nextThrow: past the last horseshoe the division below would name a player
    // who doesn't exist.
    if (isRoundOver())
        return false;
    const uint32_t now = horseshoesPerPlayer_ == 0 ? NONE : currentThrow_ / horseshoesPerPlayer_;
    if (now != before && now < getNumPlayers())
        if (ScoreRecord* record = getScoreRecord(now))
            record->setRingsVisible(true);
    return true;
}

bool Rules::isLastThrow() const { return currentThrow_ == uint32_t(horseshoes_.size()) - 1u; }

bool Rules::isRoundOver() const { return currentThrow_ == horseshoes_.size() || gameOver_; }

void Rules::onHorseshoeThrown(EntityHandle<Horseshoe> handle) {
    const Horseshoe* horseshoe = handle.get();
    // The negative owner is ruled out before the conversion to unsigned, which would make it a
    // huge number.
    if (!horseshoe || horseshoe->getOwner() < 0 ||
        uint32_t(horseshoe->getOwner()) >= getNumPlayers())
        return;
    if (ScoreRecord* record = getScoreRecord(uint32_t(horseshoe->getOwner())))
        record->getRoundTally().thrown += 1;
}

void Rules::getScoreMessage(uint32_t player, std::string& out) const {
    const Player* who = getPlayerHandle(player).get();
    const ScoreRecord* record = getScoreRecord(player);
    out = (who ? who->getName() : std::string()) +
          " score this round: " + std::to_string(record ? record->getRoundTally().points : 0);
}

// ---- Rounds and the end of the game.

void Rules::getLeader(int32_t& best, int32_t& player) const {
    // Starting at the lowest int lets a total of 0 or less lead. The strict comparison keeps the
    // earlier player on a tie: totals of 7, 9 and 9 give player 1.
    best = INT_MIN;
    player = -1;
    for (uint32_t p = 0; p < getNumPlayers(); ++p) {
        const ScoreRecord* record = getScoreRecord(p);
        if (record && record->getTotals().points > best) {
            best = record->getTotals().points;
            player = int32_t(p);
        }
    }
}

bool Rules::resetRound() {
    // The tallies are cleared even when the game is over; only the current throw then stays as it
    // was.
    for (uint32_t p = 0; p < getNumPlayers(); ++p)
        if (ScoreRecord* record = getScoreRecord(p))
            record->clearRound();
    if (gameOver_)
        return false;
    currentThrow_ = NONE;
    return true;
}

void Rules::endRound() {
    // The round is counted before isGameOver is asked, because both of its limits need an ended
    // round. Once set, gameOver_ is not cleared again here.
    roundsPlayed_ = roundsPlayed_ == NONE ? 1 : roundsPlayed_ + 1;
    firstRound_ = false;
    if (isGameOver())
        gameOver_ = true;
}

bool Rules::isGameOver() const {
    // No total wins before a round has ended. With 13 points to win, a leader on 12 plays on and
    // one on 13 ends the game.
    if (roundsPlayed_ != NONE && pointsToWin_ != NO_POINTS_LIMIT) {
        int32_t best = 0;
        int32_t leader = -1;
        getLeader(best, leader);
        if (leader >= 0 && best >= pointsToWin_)
            return true;
    }
    // roundsPlayed_ needs its own test for NONE: that is the largest unsigned value and would
    // otherwise pass any round limit before the first round ended.
    return maxRounds_ != NONE && roundsPlayed_ != NONE && roundsPlayed_ >= maxRounds_;
}

bool Rules::shouldShowHints() const {
    if (!firstRound_ || !rulesDescribed_ || isRoundOver() || gameOver_)
        return false;
    const Player* thrower = getCurrentThrowerHandle().get();
    // Before the first throw no thrower is current, but getCurrentThrow gives 0, so player 0's
    // setting decides. If nobody can be found, the hints are shown.
    if (!thrower && horseshoesPerPlayer_ != 0) {
        const uint32_t player = getCurrentThrow() / horseshoesPerPlayer_;
        if (player < getNumPlayers())
            thrower = getPlayerHandle(player).get();
    }
    return !thrower || thrower->getShowHints();
}

// ---- Ringers and distances.

bool Rules::isRinger(const Stake& stake, const Horseshoe& horseshoe) {
    // Each segment is tested by where the stake falls along it: t is 0 at its first corner and 1
    // at its second. For a segment from x = 0 to x = 2 and a stake at x = 0.5, t is 0.5 * 2 / 4 =
    // 0.25.
    const Vector3f s = getStakePosition(stake);
    const std::vector<Vector3f> p = worldCorners(horseshoe);
    const size_t n = p.size();
    for (size_t k = 1; k < n; ++k) {
        const Vector3f d = p[k] - p[k - 1];
        const float t = (s - p[k - 1]).dot(d) / d.dot(d);
        float low = 0.03f;
        float high = 0.97f;
        // The two end segments have a margin of 0.05 at the outline's open ends and none at their
        // inner corners; those between keep 0.03 at both ends.
        if (k == 1) {
            low = 0.05f;
            high = 1.0f;
        } else if (k == n - 1) {
            low = 0.0f;
            high = 0.95f;
        }
        // Written as a negation so that a segment of no length, whose t is 0 / 0 and not a number,
        // fails the test.
        if (!(t >= low && t <= high))
            return false;
    }
    return true;
}

bool Rules::findNearSegment(const Vector3f& point, float& bound, const Horseshoe& horseshoe) {
    const std::vector<Vector3f> p = worldCorners(horseshoe);
    // The search stops at the first segment under the bound, which need not be the nearest.
    // Repeated calls close in on it: with squared distances 0.16 and 0.04 and a bound of 0.25, the
    // first call leaves 0.16, the second 0.04, and the third returns false.
    for (size_t k = 1; k < p.size(); ++k) {
        const Vector3f& a = p[k - 1];
        const Vector3f d = p[k] - a;
        const float t = (point - a).dot(d) / d.dot(d);
        // The start corner stands for t at or below 0, and also for a segment of no length, whose
        // t fails both comparisons.
        Vector3f closest = a;
        if (t >= 1.0f)
            closest = p[k];
        else if (t > 0.0f)
            closest = a + d * t;
        // Distances stay squared, so a caller who wants 0.5 as the limit passes 0.25.
        const float distance = (point - closest).lengthSquared();
        if (distance < bound) {
            bound = distance;
            return true;
        }
    }
    return false;
}

Vector3f Rules::getStakePosition(const Stake& stake) {
    Quor::Matrix34f world;
    stake.computeWorldMatrix(world);
    Vector3f at;
    world.transformPoint(at, Vector3f());
    return at;
}

bool Rules::isNearStake(const Stake& stake, const Horseshoe& horseshoe, float& bound) {
    // The bound is changed on success, so a caller testing several stakes with one variable finds
    // only ever nearer ones.
    return findNearSegment(getStakePosition(stake), bound, horseshoe);
}

// ---- Names and cues.

std::string Rules::getLevelName() const {
    return Quor::Filesystem::removeExtension(Quor::Filesystem::getFileName(levelFile_.getText()));
}

// The factory is read on each call and not owned, so it must outlive the rules.
const GameType& Rules::getGameType() const { return factory_->getGameType(); }

void Rules::playCue(const std::string& name) { Config::playSoundCue(name); }

} // namespace Vantor::Entities
