#include "game/config/SettingsManager.h"

#include "engine/base/DefaultApplication.h"
#include "engine/io/Logger.h"
#include "engine/math/Constants.h"
#include "engine/xml/BaseSAX2Handler.h"
#include "engine/xml/FindElements.h"
#include "engine/xml/XercesString.h"
#include "game/Difficulty.h"
#include "game/ThrowingStyle.h"
#include "game/entities/Player.h"
#include "gamekit/config/AttributeWriters.h"

#include <xercesc/dom/DOMNamedNodeMap.hpp>

#include <string>
#include <utility>

namespace Vantor::Config {

using Entities::Player;
using Quor::BaseSAX2Handler;
using Quor::XercesString;
using QuorGK::Config::appendElement;
using QuorGK::Config::writeBoolAttribute;
using QuorGK::Config::writeIntAttribute;
using QuorGK::Config::writeStringAttribute;
using QuorGK::Config::writeUIntAttribute;
using xercesc::DOMElement;
using xercesc::DOMNamedNodeMap;

namespace {

static_assert(SettingsManager::MAX_PLAYERS + 10000 < Quor::Base::DefaultApplication::MAX_ENTITIES,
              "the players leave the game room for its own entities");

SettingsManager* instance = nullptr;
bool wasShutDown = false;

// The transform attributes of a model: "position", "rotation" (else "angle", in degrees
// about z) and "scale"; a part that equals the identity counts as absent.
Quor::Transform readTransform(BaseSAX2Handler& reader, const DOMNamedNodeMap* attributes) {
    Quor::Transform transform;
    Quor::Vector3f position;
    if (reader.getDOMVector3Attribute(attributes, "position", position))
        transform.setTranslation(position);
    Quor::AxisAngle rotation;
    float value = 0.0f;
    if (reader.getDOMAttribute(attributes, "rotation")) {
        if (reader.getDOMRotationAttribute(attributes, "rotation", rotation))
            transform.setRotation(Quor::TQuaternion::fromAxisAngle(rotation));
    } else if (reader.getDOMFloatAttribute(attributes, "angle", value)) {
        transform.setRotation(Quor::TQuaternion::fromAxisAngle(value, Quor::theZAxis));
    }
    if (reader.getDOMFloatAttribute(attributes, "scale", value))
        transform.setScale(value);
    return transform;
}

// The one element of a kind there may be, or null; throws tooMany when there are more.
const DOMElement* findSingle(const DOMElement* root, const char* name, const char* tooMany) {
    const std::vector<const DOMElement*> found = Quor::findElements(root, XercesString(name));
    if (found.size() > 1)
        throw tooMany;
    return found.empty() ? nullptr : found.front();
}

} // namespace

// What a load has read so far; it becomes the manager's only when all of it was read.
struct SettingsManager::Reading {
    const DOMElement* horseshoe = nullptr;
    float horseshoeModelScale = 1.0f;
    std::vector<HorseshoeDescription> horseshoeModels;
    // Made by this load: destroyed again when the load fails.
    std::vector<Player*> players;
    std::vector<PersistentID> defaultPlayers;
    CustomGameSettings customGameSettings;
    HighScoreLists highScoreLists;
};

SettingsManager& SettingsManager::getInstance() {
    if (wasShutDown)
        throw "SettingsManager was already shutdown.  Can't access singleton.";
    if (!instance) {
        // Stored before the load, so that what the load reaches finds the singleton.
        instance = new SettingsManager;
        instance->load();
    }
    return *instance;
}

void SettingsManager::shutdown() {
    if (wasShutDown)
        return;
    if (instance)
        instance->save();
    wasShutDown = true;
    delete instance;
    instance = nullptr;
}

void SettingsManager::saveNow() {
    if (instance && !wasShutDown)
        instance->save();
}

SettingsManager::SettingsManager() : QuorGK::Config::SettingsManager(ROOT_NAME) {
    resetHorseshoeModels();
}

SettingsManager::~SettingsManager() = default;

void SettingsManager::resetDefaults() {
    QuorGK::Config::SettingsManager::resetDefaults();
    resetHorseshoeModels();
}

void SettingsManager::resetHorseshoeModels() {
    horseshoeModelScale_ = 1.0f;
    Quor::Transform placement;
    placement.setTranslation(Quor::Vector3f(0.0f, 0.05f, -0.0125f));
    placement.setRotation(Quor::TQuaternion::fromAxisAngle(180.0f, Quor::theYAxis));
    horseshoeModels_.clear();
    horseshoeModels_.emplace_back("Levels/QZRed.3ds", placement);
    horseshoeModels_.emplace_back("Levels/QZBlue.3ds", placement);
}

int SettingsManager::findPlayer(PersistentID id) const {
    for (size_t i = 0; i < players_.size(); ++i) {
        const Player* player = players_[i].get();
        if (player && player->getPersistentID() == id)
            return static_cast<int>(i);
    }
    return -1;
}

SettingsManager::PlayerHandle SettingsManager::getPlayerByName(const std::string& name) const {
    for (const PlayerHandle& handle : players_) {
        const Player* player = handle.get();
        if (player && player->getName() == name)
            return handle;
    }
    return PlayerHandle();
}

SettingsManager::PlayerHandle SettingsManager::getPlayerByID(PersistentID id) const {
    const int at = findPlayer(id);
    return at < 0 ? PlayerHandle() : players_[at];
}

uint32_t SettingsManager::addPlayer(PlayerHandle handle) {
    Player* player = handle.get();
    if (!player)
        throw "No such player";
    Player::setPersistentID(*player, PersistentID(nextObjectID()));
    players_.push_back(handle);
    return static_cast<uint32_t>(players_.size() - 1);
}

// By the entry itself rather than by the id, so that two profiles that a hand-edited file
// gave the same id never take each other's entry.
bool SettingsManager::removePlayer(PlayerHandle handle) {
    if (!handle.get())
        return false;
    for (auto at = players_.begin(); at != players_.end(); ++at) {
        if (*at == handle) {
            players_.erase(at);
            return true;
        }
    }
    return false;
}

SettingsManager::PersistentID SettingsManager::getDefaultPlayerID(uint32_t slot) const {
    return slot < defaultPlayers_.size() ? defaultPlayers_[slot] : PersistentID();
}

void SettingsManager::storeSlot(std::vector<PersistentID>& slots, uint32_t slot, PersistentID id) {
    if (slot >= DEFAULT_PLAYER_SLOTS)
        slot = DEFAULT_PLAYER_SLOTS - 1;
    if (slot >= slots.size())
        slots.resize(slot + 1);
    slots[slot] = id;
}

void SettingsManager::setDefaultPlayerID(uint32_t slot, PersistentID id) {
    storeSlot(defaultPlayers_, slot, id);
}

SettingsManager::PlayerHandle SettingsManager::getDefaultPlayer(uint32_t slot) const {
    const PersistentID id = getDefaultPlayerID(slot);
    return id.isValid() ? getPlayerByID(id) : PlayerHandle();
}

HighScoreList& SettingsManager::listOf(HighScoreLists& lists, const GameType& type) {
    auto found = lists.find(&type);
    if (found == lists.end())
        found = lists.emplace(&type, HighScoreList(HIGH_SCORE_CAPACITY, type)).first;
    return found->second;
}

HighScoreList& SettingsManager::getHighScoreList(const GameType& type) {
    return listOf(highScoreLists_, type);
}

// ---- Reading

void SettingsManager::readElement(const DOMElement* root) {
    QuorGK::Config::SettingsManager::readElement(root);
    Reading reading;
    reading.customGameSettings = customGameSettings_;
    reading.highScoreLists = highScoreLists_;
    try {
        readHorseshoe(root, reading);
        readPlayers(root, reading);
        readDefaultPlayers(root, reading);
        readCustomGame(root, reading);
        readHighScores(root, reading);
        players_.reserve(players_.size() + reading.players.size());
    } catch (...) {
        for (Player* player : reading.players)
            player->destroy();
        throw;
    }
    if (reading.horseshoe) {
        horseshoeModelScale_ = reading.horseshoeModelScale;
        horseshoeModels_ = std::move(reading.horseshoeModels);
    }
    for (Player* player : reading.players)
        players_.emplace_back(player);
    defaultPlayers_ = std::move(reading.defaultPlayers);
    customGameSettings_ = reading.customGameSettings;
    highScoreLists_ = std::move(reading.highScoreLists);
}

void SettingsManager::readHorseshoe(const DOMElement* root, Reading& reading) {
    reading.horseshoe = findSingle(root, "Horseshoe", "Too many Horseshoe tags");
    if (!reading.horseshoe)
        return;
    BaseSAX2Handler reader;
    const DOMNamedNodeMap* horseshoe = reading.horseshoe->getAttributes();
    float scale = 1.0f;
    if (reader.getDOMFloatAttribute(horseshoe, "scale", scale)) {
        if (isHorseshoeScale(scale)) {
            reading.horseshoeModelScale = scale;
        } else {
            std::string text;
            BaseSAX2Handler::getDOMStringAttribute(horseshoe, "scale", text);
            theLogger.print(2, "Invalid attribute: scale=\"")
                .print(2, text)
                .print(2, "\" of Horseshoe in Settings.xml; the scale 1 is used")
                .println(2);
        }
    }
    for (const DOMElement* construct :
         Quor::findElements(reading.horseshoe, XercesString("Construct"))) {
        const DOMNamedNodeMap* attributes = construct->getAttributes();
        HorseshoeDescription model;
        if (!BaseSAX2Handler::getDOMStringAttribute(attributes, "filename", model.filename))
            theLogger.print(3, "No 'filename' attribute in Horseshoe Construct tag.").println(3);
        model.transform = readTransform(reader, attributes);
        reading.horseshoeModels.push_back(model);
    }
}

void SettingsManager::readPlayers(const DOMElement* root, Reading& reading) {
    BaseSAX2Handler reader;
    const std::vector<const DOMElement*> elements =
        Quor::findElements(root, XercesString("Player"));
    if (elements.size() > MAX_PLAYERS)
        throw "Too many players: " + std::to_string(elements.size()) + " Player tags, at most " +
            std::to_string(MAX_PLAYERS);
    // Every id of the file is taken before a player without one is given the next id.
    for (const DOMElement* element : elements) {
        unsigned id = 0;
        if (reader.getDOMUnsignedAttribute(element->getAttributes(), "id", id))
            raiseNextObjectID(id);
    }
    reading.players.reserve(elements.size());
    for (const DOMElement* element : elements) {
        const DOMNamedNodeMap* attributes = element->getAttributes();
        std::string name, style, difficulty;
        if (!BaseSAX2Handler::getDOMStringAttribute(attributes, "name", name) ||
            !BaseSAX2Handler::getDOMStringAttribute(attributes, "throwingStyle", style) ||
            !BaseSAX2Handler::getDOMStringAttribute(attributes, "difficulty", difficulty)) {
            theLogger.print(3, "Bad <player> element in Settings.xml").println(3);
            continue;
        }
        auto* player = new Player;
        reading.players.push_back(player);
        // Without the application's registry no handle would ever find the player.
        if (player->getId() == Quor::Entities::INVALID_ENTITY_ID)
            throw "Players can't be made without the application";
        unsigned id = 0;
        const bool hasID = reader.getDOMUnsignedAttribute(attributes, "id", id);
        Player::setPersistentID(*player, PersistentID(hasID ? id : nextObjectID()));
        player->setName(name);
        // The style first, so that the difficulty reaches the new style object.
        player->setThrowingStyle(ThrowingStyle::fromName(style));
        player->setDifficulty(Difficulty::fromName(difficulty));
        bool flag = true;
        if (reader.getDOMBoolAttribute(attributes, "ask", flag))
            player->setAskForSettings(flag);
        if (reader.getDOMBoolAttribute(attributes, "showHints", flag))
            player->setShowHints(flag);
        unsigned count = 0;
        player->setRoundsPlayed(
            reader.getDOMUnsignedAttribute(attributes, "roundsPlayed", count) ? count : 0);
        player->setGamesPlayed(
            reader.getDOMUnsignedAttribute(attributes, "gamesPlayed", count) ? count : 0);
    }
}

void SettingsManager::readDefaultPlayers(const DOMElement* root, Reading& reading) {
    BaseSAX2Handler reader;
    for (const DOMElement* element : Quor::findElements(root, XercesString("DefaultPlayer"))) {
        const DOMNamedNodeMap* attributes = element->getAttributes();
        unsigned slot = 0, id = 0;
        if (!reader.getDOMUnsignedAttribute(attributes, "defaultIndex", slot) ||
            !reader.getDOMUnsignedAttribute(attributes, "playerID", id))
            throw "Bad 'DefaultPlayer' element";
        if (slot >= DEFAULT_PLAYER_SLOTS)
            theLogger.print(3, "The default player of slot ")
                .print(3, slot)
                .print(3, " goes to the last slot, ")
                .print(3, DEFAULT_PLAYER_SLOTS - 1)
                .println(3);
        storeSlot(reading.defaultPlayers, slot, PersistentID(id));
        raiseNextObjectID(id);
    }
}

void SettingsManager::readCustomGame(const DOMElement* root, Reading& reading) {
    const DOMElement* element =
        findSingle(root, "CustomGameDialog", "Too many CustomGameDialog tags");
    if (!element)
        return;
    BaseSAX2Handler reader;
    const DOMNamedNodeMap* attributes = element->getAttributes();
    CustomGameSettings& custom = reading.customGameSettings;
    std::string text;
    bool flag = true;
    unsigned count = 0;
    if (BaseSAX2Handler::getDOMStringAttribute(attributes, "scenery", text))
        custom.setScenery(text);
    if (reader.getDOMBoolAttribute(attributes, "cycleScenery", flag))
        custom.setCycleScenery(flag);
    if (BaseSAX2Handler::getDOMStringAttribute(attributes, "game", text))
        custom.setGame(text);
    if (reader.getDOMBoolAttribute(attributes, "cycleGame", flag))
        custom.setCycleGame(flag);
    if (reader.getDOMUnsignedAttribute(attributes, "numPlayers", count))
        custom.setNumPlayers(count);
}

void SettingsManager::readHighScores(const DOMElement* root, Reading& reading) {
    const DOMElement* lists = findSingle(root, "HighScoreLists", "Too many 'HighScoreLists' tags");
    if (!lists)
        return;
    BaseSAX2Handler reader;
    const XercesString scoreName("Score");
    for (const DOMElement* scores : Quor::findElements(lists, XercesString("HighScores"))) {
        std::string typeName;
        if (!BaseSAX2Handler::getDOMStringAttribute(scores->getAttributes(), "type", typeName)) {
            theLogger.print(3, "A 'HighScores' tag without a 'type' is skipped").println(3);
            continue;
        }
        HighScoreList& list = listOf(reading.highScoreLists, GameType::fromName(typeName));
        for (const DOMElement* score : Quor::findElements(scores, scoreName)) {
            const DOMNamedNodeMap* attributes = score->getAttributes();
            unsigned playerID = 0, numThrown = 0;
            std::string playerName, levelName;
            int points = 0;
            unsigned long time = 0;
            if (!reader.getDOMUnsignedAttribute(attributes, "playerID", playerID) ||
                !BaseSAX2Handler::getDOMStringAttribute(attributes, "playerName", playerName) ||
                !reader.getDOMIntAttribute(attributes, "score", points) ||
                !reader.getDOMUnsignedAttribute(attributes, "numThrown", numThrown) ||
                !BaseSAX2Handler::getDOMStringAttribute(attributes, "levelName", levelName) ||
                !reader.getDOMUnsignedLongAttribute(attributes, "time", time))
                throw "Malformed 'Score' tag";
            list.add(HighScore(PersistentID(playerID), playerName, points, numThrown, levelName,
                               static_cast<uint32_t>(time)));
            raiseNextObjectID(playerID);
        }
    }
}

// ---- Writing

void SettingsManager::writeElements(xercesc::DOMDocument* document) {
    QuorGK::Config::SettingsManager::writeElements(document);
    DOMElement* root = document->getDocumentElement();

    DOMElement* horseshoe = appendElement(document, root, "Horseshoe");
    if (horseshoeModelScale_ != 1.0f)
        QuorGK::Config::writeFloatAttribute(horseshoe, "scale", horseshoeModelScale_);
    for (const HorseshoeDescription& model : horseshoeModels_) {
        DOMElement* construct = appendElement(document, horseshoe, "Construct");
        writeStringAttribute(construct, "filename", model.filename);
        QuorGK::Config::writeTransform(construct, model.transform);
    }

    for (const PlayerHandle& handle : players_) {
        const Player* player = handle.get();
        if (!player)
            continue;
        DOMElement* element = appendElement(document, root, "Player");
        writeUIntAttribute(element, "id", player->getPersistentID().getValue());
        writeBoolAttribute(element, "ask", player->getAskForSettings());
        writeBoolAttribute(element, "showHints", player->getShowHints());
        writeStringAttribute(element, "name", player->getName());
        writeStringAttribute(element, "throwingStyle", player->getThrowingStyle().getName());
        writeStringAttribute(element, "difficulty", player->getDifficulty().getName());
        writeUIntAttribute(element, "roundsPlayed", player->getRoundsPlayed());
        writeUIntAttribute(element, "gamesPlayed", player->getGamesPlayed());
    }

    for (size_t slot = 0; slot < defaultPlayers_.size(); ++slot) {
        if (!defaultPlayers_[slot].isValid())
            continue;
        DOMElement* element = appendElement(document, root, "DefaultPlayer");
        writeUIntAttribute(element, "defaultIndex", static_cast<unsigned>(slot));
        writeUIntAttribute(element, "playerID", defaultPlayers_[slot].getValue());
    }

    DOMElement* custom = appendElement(document, root, "CustomGameDialog");
    writeStringAttribute(custom, "scenery", customGameSettings_.getScenery());
    writeBoolAttribute(custom, "cycleScenery", customGameSettings_.getCycleScenery());
    writeStringAttribute(custom, "game", customGameSettings_.getGame());
    writeBoolAttribute(custom, "cycleGame", customGameSettings_.getCycleGame());
    writeUIntAttribute(custom, "numPlayers", customGameSettings_.getNumPlayers() == 1 ? 1 : 2);

    if (highScoreLists_.empty())
        return;
    DOMElement* lists = appendElement(document, root, "HighScoreLists");
    for (const auto& [type, list] : highScoreLists_) {
        if (list.getEntries().empty())
            continue;
        DOMElement* scores = appendElement(document, lists, "HighScores");
        writeStringAttribute(scores, "type", type->getName());
        for (const HighScore& record : list.getEntries()) {
            DOMElement* score = appendElement(document, scores, "Score");
            writeUIntAttribute(score, "playerID", record.getPlayerID().getValue());
            writeStringAttribute(score, "playerName", record.getPlayerName());
            writeIntAttribute(score, "score", record.getScore());
            writeUIntAttribute(score, "numThrown", record.getNumThrown());
            writeStringAttribute(score, "levelName", record.getLevelName());
            writeUIntAttribute(score, "time", record.getTime());
        }
    }
}

} // namespace Vantor::Config
