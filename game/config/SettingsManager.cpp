/*
 * Reads the game's settings from an XML element tree, writes them back to one, and holds the
 * single manager that the game shares. getInstance makes that manager with its defaults and loads
 * it; shutdown saves and deletes it, after which getInstance throws. In readElement the read
 * helpers gather values in a Reading, and the members change once the last helper has succeeded.
 * Trouble in the file is either logged and passed over or thrown as a string, which ends the read.
 * Persistent ids tie players, default slots and scores together, so ids found in any of the three
 * raise the common id counter.
 */
#include "game/config/SettingsManager.h"

#include "engine/base/DefaultApplication.h"
#include "engine/io/Logger.h"
#include "engine/math/Constants.h"
#include "engine/xml/BaseSAX2Handler.h"
#include "engine/xml/FindElements.h"
#include "engine/xml/XercesString.h"
#include "game/Difficulty.h"
#include "game/ThrowingStyle.h"
#include "game/config/Player.h"
#include "game/config/SoundCues.h"
#include "gamekit/config/AttributeWriters.h"

#include <xercesc/dom/DOMNamedNodeMap.hpp>

#include <cstdint>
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

// With 50000 players the sum is 60000, which must stay below the entity limit. Raising MAX_PLAYERS
// too far stops the build here instead of starving the levels of entities at run time.
static_assert(SettingsManager::MAX_PLAYERS + 10000 < Quor::Base::DefaultApplication::MAX_ENTITIES,
              "the players leave the game room for its own entities");

// The pointer and the flag form one state: null and false before the first getInstance, set and
// false while in use, null and true after shutdown. Nothing here turns the flag back, so no second
// singleton follows the first.
SettingsManager* instance = nullptr;
bool wasShutDown = false;

// Every cue's clips of the run folder: what plays when no settings file is read (none there,
// or one refused whole).
std::vector<QuorGK::Config::SoundClipName> shippedSounds() {
    // One entry is made for each clip, with the cue's name repeated: a cue with three clips gives
    // three entries of the same name, and a cue without clips gives none.
    std::vector<QuorGK::Config::SoundClipName> list;
    for (const SoundCues::Cue& cue : SoundCues::catalogue())
        for (const std::string& clip : cue.clips)
            list.push_back({cue.name, clip});
    return list;
}

// The transform attributes of a model: "position", "rotation" (else "angle", in degrees
// about z) and "scale"; a part that equals the identity counts as absent.
Quor::Transform readTransform(BaseSAX2Handler& reader, const DOMNamedNodeMap* attributes) {
    // Starts as the identity, and each part is set only when its attribute was read, so a missing
    // or unreadable part leaves its share of the identity in place.
    Quor::Transform transform;
    Quor::Vector3f position;
    if (reader.getDOMVector3Attribute(attributes, "position", position))
        transform.setTranslation(position);
    Quor::AxisAngle rotation;
    float value = 0.0f;
    // The presence of "rotation" picks the branch, not whether it can be read: with an unreadable
    // "rotation" beside angle="90" the model stays unturned, and the angle is not consulted.
    if (reader.getDOMAttribute(attributes, "rotation")) {
        if (reader.getDOMRotationAttribute(attributes, "rotation", rotation))
            transform.setRotation(Quor::TQuaternion::fromAxisAngle(rotation));
    } else if (reader.getDOMFloatAttribute(attributes, "angle", value)) {
        transform.setRotation(Quor::TQuaternion::fromAxisAngle(value, Quor::THE_Z_AXIS));
    }
    if (reader.getDOMFloatAttribute(attributes, "scale", value))
        transform.setScale(value);
    return transform;
}

using NumberRead = BaseSAX2Handler::NumberRead;
// The largest uint32_t, held in a signed 64-bit type so that the same readers also work with
// negative bounds such as INT32_MIN. A value kept between 0 and this casts to uint32_t without
// loss.
constexpr int64_t MAX_UNSIGNED = 0xFFFFFFFF;

// A count of the file (games played, throws, points): false when absent or unreadable; a
// number beyond the count's range is taken at its nearest bound, and said.
bool readCount(BaseSAX2Handler& reader, const DOMNamedNodeMap* attributes, const char* element,
               const char* name, int64_t minimum, int64_t maximum, int64_t& value,
               bool anyBase = false) {
    const char* found = reader.getDOMAttribute(attributes, name);
    // A missing attribute gives a null pointer, from which a std::string must not be made. The
    // copy serves the log message; the parse below still gets the pointer itself and so can tell
    // absent from empty.
    const std::string text = found ? found : "";
    switch (BaseSAX2Handler::parseNumber(found, minimum, maximum, anyBase, value)) {
    case NumberRead::EXACT:
        return true;
    // An adjusted number still counts as read. With a minimum of 0, "-3" is logged, value becomes
    // 0 and the result is true, so callers that refuse a file on false accept it.
    case NumberRead::ADJUSTED:
        theLogger.print(3, "Settings.xml: ")
            .print(3, name)
            .print(3, " '")
            .print(3, text)
            .print(3, "' in element ")
            .print(3, element)
            .print(3, " is out of range; ")
            .print(3, static_cast<long>(value))
            .print(3, " is used")
            .println(3);
        return true;
    default:
        return false;
    }
}

// An unsigned count that falls back to 0.
uint32_t countOrZero(BaseSAX2Handler& reader, const DOMNamedNodeMap* attributes,
                     const char* element, const char* name) {
    // Absent and unreadable both end as 0, while a number too large ends as the upper bound. The
    // cast is exact because readCount was given the bounds of uint32_t.
    int64_t value = 0;
    return readCount(reader, attributes, element, name, 0, MAX_UNSIGNED, value)
               ? static_cast<uint32_t>(value)
               : 0;
}

// Why a value refuses the file, with where it stands.
std::string refusal(const std::string& why, const char* name, const std::string& text,
                    const char* element, const char* how = "") {
    // For example, why "Malformed 'Score' tag", name "playerID", text "-1", element "Score" and
    // how " is out of range" give: Malformed 'Score' tag: playerID '-1' in element Score is out of
    // range.
    return why + ": " + name + " '" + text + "' in element " + element + how;
}

// A persistent id: false when absent or unreadable. A number beyond the ids is never
// wrapped into one that may be in use: it throws why, with where it stands.
bool readID(BaseSAX2Handler& reader, const DOMNamedNodeMap* attributes, const char* element,
            const char* name, const char* why, uint32_t& id) {
    const char* found = reader.getDOMAttribute(attributes, name);
    const std::string text = found ? found : "";
    int64_t value = 0;
    // Same parse as readCount, but with the opposite answer to an adjusted number: a count may be
    // bent to its bound, whereas a bent id would point at some other player. On false, id keeps
    // what the caller put there.
    switch (BaseSAX2Handler::parseNumber(found, 0, MAX_UNSIGNED, false, value)) {
    case NumberRead::EXACT:
        id = static_cast<uint32_t>(value);
        return true;
    case NumberRead::ADJUSTED:
        throw refusal(why, name, text, element, " is out of range");
    default:
        return false;
    }
}

// The value of an enumeration by its name, or why there is none, with where it stands.
template <typename E>
const E& enumerationOf(const std::string& text, const char* name, const char* element) {
    // The result refers to the value that find points at, not to a copy. An unknown name throws a
    // std::string, so a misspelt style, difficulty or game type ends the whole read.
    if (const E* value = E::find(text))
        return *value;
    throw std::string("Unknown ") + name + " '" + text + "' in element " + element;
}

// The one element of a kind there may be, or null; throws tooMany when there are more.
const DOMElement* findSingle(const DOMElement* root, const char* name, const char* tooMany) {
    // Throws the plain C string it was given, while refusal and enumerationOf lead to a thrown
    // std::string. Code that catches by type has to expect both.
    const std::vector<const DOMElement*> found = Quor::findElements(root, XercesString(name));
    if (found.size() > 1)
        throw tooMany;
    return found.empty() ? nullptr : found.front();
}

} // namespace

// What a load has read so far; it becomes the manager's only when all of it was read.
struct SettingsManager::Reading {
    // Doubles as a flag: while it is null the file had no such element, and readElement then
    // leaves the manager's scale and models alone.
    const DOMElement* horseshoe = nullptr;
    float horseshoeModelScale = 1.0f;
    std::vector<HorseshoeDescription> horseshoeModels;
    // Made by this load: destroyed again when the load fails.
    std::vector<Player*> players;
    // Starts empty, so the slots of the file replace the old ones. The two members below are
    // instead filled from the manager before reading, so what the file leaves out is kept.
    std::vector<PersistentID> defaultPlayers;
    CustomGameSettings customGameSettings;
    HighScoreLists highScoreLists;
};

// A call made from within the load finds the pointer already set and gets the manager as far as it
// is filled, instead of starting a second load without end.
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
    // The save comes before the flag is set, so code it reaches can still call getInstance. The
    // flag is set before the delete, so a call during destruction throws instead of returning a
    // dying object. Without any instance nothing is saved, yet the flag still bars later use.
    if (instance)
        instance->save();
    wasShutDown = true;
    delete instance;
    instance = nullptr;
}

void SettingsManager::saveNow() {
    // Tests the pointer directly because getInstance would make and load a manager just to have it
    // saved, or throw after shutdown.
    if (instance && !wasShutDown)
        instance->save();
}

SettingsManager::SettingsManager() : QuorGK::Config::SettingsManager(ROOT_NAME) {
    // Both defaults are in place before any load, so a manager that never reads a file is still
    // usable.
    resetHorseshoeModels();
    setDefaultSounds(shippedSounds());
}

SettingsManager::~SettingsManager() = default;

void SettingsManager::resetDefaults() {
    QuorGK::Config::SettingsManager::resetDefaults();
    resetHorseshoeModels();
}

void SettingsManager::resetHorseshoeModels() {
    horseshoeModelScale_ = 1.0f;
    // The half turn about y takes a point (x, y, z) to (-x, y, -z). Both models share the one
    // placement, so a change here moves red and blue alike.
    Quor::Transform placement;
    placement.setTranslation(Quor::Vector3f(0.0f, 0.05f, -0.0125f));
    placement.setRotation(Quor::TQuaternion::fromAxisAngle(180.0f, Quor::THE_Y_AXIS));
    // Cleared first so that a repeated reset leaves two models and does not add another pair each
    // time.
    horseshoeModels_.clear();
    horseshoeModels_.emplace_back("Levels/QZRed.3ds", placement);
    horseshoeModels_.emplace_back("Levels/QZBlue.3ds", placement);
}

int SettingsManager::findPlayer(PersistentID id) const {
    for (size_t i = 0; i < players_.size(); ++i) {
        // An entry whose player is gone yields null and is passed over, so the list may hold dead
        // handles. Of two players with the same id the earlier one is found. The index holds only
        // until the list changes.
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
    // The id is set before the player is listed, so a player that is refused for having an id
    // never gets a second entry. The number drawn for it is used up all the same.
    Player::setPersistentID(*player, PersistentID(nextObjectID()));
    players_.push_back(handle);
    return static_cast<uint32_t>(players_.size() - 1);
}

// By the entry itself rather than by the id, so that two profiles that a hand-edited file
// gave the same id never take each other's entry.
bool SettingsManager::removePlayer(PlayerHandle handle) {
    // A handle that no longer finds its player is turned away, so a profile has to be removed here
    // before its player is destroyed; afterwards its entry would stay in the list.
    if (!handle.get())
        return false;
    for (auto at = players_.begin(); at != players_.end(); ++at) {
        if (*at == handle) {
            // Later entries move down by one, so indexes that addPlayer returned for them no
            // longer fit. The loop ends here because the iterator is invalid after the erase.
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
    // Clamped before the list grows, which keeps a huge slot number from a file from asking for a
    // huge list. Slot 40 becomes 15; an empty list then grows to 16 entries, with 0 to 14 holding
    // the invalid id.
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
    // A slot may still hold the id of a player that was removed. The search then finds nobody, and
    // the caller gets the invalid handle just as for an empty slot.
    return id.isValid() ? getPlayerByID(id) : PlayerHandle();
}

HighScoreList& SettingsManager::listOf(HighScoreLists& lists, const GameType& type) {
    // The map compares ordinals, not addresses, so the key pointer is followed on each search and
    // the game type must outlive the map. A std::map keeps its elements in place as others are
    // added, so the returned reference survives further calls.
    auto found = lists.find(&type);
    if (found == lists.end())
        found = lists.emplace(&type, HighScoreList(HIGH_SCORE_CAPACITY, type)).first;
    return found->second;
}

HighScoreList& SettingsManager::getHighScoreList(const GameType& type) {
    // The reference is good until the next successful readElement, which replaces the whole map.
    // Asking for a list also creates it, which is why writeElements has to expect empty ones.
    return listOf(highScoreLists_, type);
}

// ---- Reading

void SettingsManager::readElement(const DOMElement* root) {
    // The kit's part runs outside the try: when it throws, no player has been made yet and there
    // is nothing to undo here.
    QuorGK::Config::SettingsManager::readElement(root);
    Reading reading;
    // Work goes on in copies. Choices the file doesn't mention keep their present value, and
    // scores from the file are added to the lists already in memory.
    reading.customGameSettings = customGameSettings_;
    reading.highScoreLists = highScoreLists_;
    try {
        readHorseshoe(root, reading);
        readPlayers(root, reading);
        readDefaultPlayers(root, reading);
        readCustomGame(root, reading);
        readHighScores(root, reading);
        // The last step that may need memory for the player list, kept inside the try so that a
        // failure still destroys the new players. The emplace_back calls below then find their
        // room ready.
        players_.reserve(players_.size() + reading.players.size());
    } catch (...) {
        // Until the members are changed, this list alone knows the new players, so they must be
        // destroyed here or they would live on unlisted. The id counter is not turned back; a
        // failed read merely leaves gaps in the ids.
        for (Player* player : reading.players)
            player->destroy();
        throw;
    }
    if (reading.horseshoe) {
        horseshoeModelScale_ = reading.horseshoeModelScale;
        horseshoeModels_ = std::move(reading.horseshoeModels);
    }
    // Players are added to those already listed, while the default slots on the next line are
    // replaced, even by an empty list when the file names none.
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
        // A scale that reads as a number but fails the check leaves the 1 that Reading began with.
        // The attribute is then read once more as text, so that the log shows what the file says
        // and not the parsed float.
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
    // Checked before the first player is made, so an oversized file costs no entities.
    if (elements.size() > MAX_PLAYERS)
        throw "Too many players: " + std::to_string(elements.size()) + " Player tags, at most " +
            std::to_string(MAX_PLAYERS);
    const char* const invalidID = "New persistentID is not valid";
    // Every id of the file is taken before a player without one is given the next id.
    for (const DOMElement* element : elements) {
        uint32_t id = 0;
        if (readID(reader, element->getAttributes(), "Player", "id", invalidID, id))
            raiseNextObjectID(id);
    }
    // With the room reserved, the push_back right after each new cannot fail, so a player is in
    // the list before anything else can throw and readElement can destroy it.
    reading.players.reserve(elements.size());
    for (const DOMElement* element : elements) {
        const DOMNamedNodeMap* attributes = element->getAttributes();
        std::string name, style, difficulty;
        // An entry without one of these three texts costs only that player. An unknown style or
        // difficulty further down, by contrast, throws and refuses them all.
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
        uint32_t id = 0;
        if (!readID(reader, attributes, "Player", "id", invalidID, id))
            id = nextObjectID();
        else if (id == PersistentID().getValue())
            throw refusal(invalidID, "id", std::to_string(id), "Player");
        Player::setPersistentID(*player, PersistentID(id));
        player->setName(name);
        // The style first, so that the difficulty reaches the new style object.
        player->setThrowingStyle(enumerationOf<ThrowingStyle>(style, "throwingStyle", "Player"));
        player->setDifficulty(enumerationOf<Difficulty>(difficulty, "difficulty", "Player"));
        // Each setter runs only when its attribute was read; otherwise the new player keeps its
        // own default. The initial true is never passed on.
        bool flag = true;
        if (reader.getDOMBoolAttribute(attributes, "ask", flag))
            player->setAskForSettings(flag);
        if (reader.getDOMBoolAttribute(attributes, "showHints", flag))
            player->setShowHints(flag);
        player->setRoundsPlayed(countOrZero(reader, attributes, "Player", "roundsPlayed"));
        player->setGamesPlayed(countOrZero(reader, attributes, "Player", "gamesPlayed"));
    }
}

void SettingsManager::readDefaultPlayers(const DOMElement* root, Reading& reading) {
    BaseSAX2Handler reader;
    const char* const bad = "Bad 'DefaultPlayer' element";
    for (const DOMElement* element : Quor::findElements(root, XercesString("DefaultPlayer"))) {
        const DOMNamedNodeMap* attributes = element->getAttributes();
        int64_t slot = 0;
        uint32_t id = 0;
        // A bad entry throws here, unlike a bad Player, which is skipped. The slot is read up to
        // the full unsigned range, not up to 15, so that a slot too high gets the message below.
        if (!readCount(reader, attributes, "DefaultPlayer", "defaultIndex", 0, MAX_UNSIGNED,
                       slot) ||
            !readID(reader, attributes, "DefaultPlayer", "playerID", bad, id))
            throw bad;
        // Only tells of the move; storeSlot makes it. Entries for slots 15 and 20 both land in 15,
        // and the later one in the file wins.
        if (slot >= DEFAULT_PLAYER_SLOTS)
            theLogger.print(3, "The default player of slot ")
                .print(3, static_cast<long>(slot))
                .print(3, " goes to the last slot, ")
                .print(3, DEFAULT_PLAYER_SLOTS - 1)
                .println(3);
        storeSlot(reading.defaultPlayers, static_cast<uint32_t>(slot), PersistentID(id));
        // The id counts as taken even when no listed player has it. Otherwise a new profile could
        // be given that id and become the default player of this slot unasked.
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
    int64_t count = 0;
    // Each attribute stands alone: one that is absent or unreadable leaves the value copied from
    // the manager.
    if (BaseSAX2Handler::getDOMStringAttribute(attributes, "scenery", text))
        custom.setScenery(text);
    if (reader.getDOMBoolAttribute(attributes, "cycleScenery", flag))
        custom.setCycleScenery(flag);
    if (BaseSAX2Handler::getDOMStringAttribute(attributes, "game", text))
        custom.setGame(text);
    if (reader.getDOMBoolAttribute(attributes, "cycleGame", flag))
        custom.setCycleGame(flag);
    if (readCount(reader, attributes, "CustomGameDialog", "numPlayers", 0, MAX_UNSIGNED, count))
        custom.setNumPlayers(static_cast<uint32_t>(count));
}

void SettingsManager::readHighScores(const DOMElement* root, Reading& reading) {
    const DOMElement* lists = findSingle(root, "HighScoreLists", "Too many 'HighScoreLists' tags");
    if (!lists)
        return;
    BaseSAX2Handler reader;
    // Converted once, ahead of the loops, as the same name is searched for in every HighScores
    // element.
    const XercesString scoreName("Score");
    const char* const malformed = "Malformed 'Score' tag";
    for (const DOMElement* scores : Quor::findElements(lists, XercesString("HighScores"))) {
        std::string typeName;
        if (!BaseSAX2Handler::getDOMStringAttribute(scores->getAttributes(), "type", typeName)) {
            theLogger.print(3, "A 'HighScores' tag without a 'type' is skipped").println(3);
            continue;
        }
        // The list comes from the copy in Reading, not from the manager. Two HighScores elements
        // of the same type fill the same list.
        HighScoreList& list =
            listOf(reading.highScoreLists, enumerationOf<GameType>(typeName, "type", "HighScores"));
        for (const DOMElement* score : Quor::findElements(scores, scoreName)) {
            const DOMNamedNodeMap* attributes = score->getAttributes();
            uint32_t playerID = 0;
            std::string playerName, levelName;
            int64_t points = 0, numThrown = 0, time = 0;
            // All six attributes are required, and one that is missing refuses the file. Points
            // may be negative and, through the last argument, written in any base; their bounds
            // are those of int32_t, so the cast to int below is exact.
            if (!readID(reader, attributes, "Score", "playerID", malformed, playerID) ||
                !BaseSAX2Handler::getDOMStringAttribute(attributes, "playerName", playerName) ||
                !readCount(reader, attributes, "Score", "score", INT32_MIN, INT32_MAX, points,
                           true) ||
                !readCount(reader, attributes, "Score", "numThrown", 0, MAX_UNSIGNED, numThrown) ||
                !BaseSAX2Handler::getDOMStringAttribute(attributes, "levelName", levelName) ||
                !readCount(reader, attributes, "Score", "time", 0, MAX_UNSIGNED, time))
                throw malformed;
            list.add(HighScore(PersistentID(playerID), playerName, static_cast<int>(points),
                               static_cast<uint32_t>(numThrown), levelName,
                               static_cast<uint32_t>(time)));
            // The record's player may be long gone from the file. Taking its id keeps a new player
            // from receiving the id that old scores carry.
            raiseNextObjectID(playerID);
        }
    }
}

// ---- Writing

void SettingsManager::writeElements(xercesc::DOMDocument* document) {
    QuorGK::Config::SettingsManager::writeElements(document);
    DOMElement* root = document->getDocumentElement();

    DOMElement* horseshoe = appendElement(document, root, "Horseshoe");
    // Left out at exactly 1 because the reader takes a missing scale as 1.
    if (horseshoeModelScale_ != 1.0f)
        QuorGK::Config::writeFloatAttribute(horseshoe, "scale", horseshoeModelScale_);
    for (const HorseshoeDescription& model : horseshoeModels_) {
        DOMElement* construct = appendElement(document, horseshoe, "Construct");
        writeStringAttribute(construct, "filename", model.filename);
        QuorGK::Config::writeTransform(construct, model.transform);
    }

    for (const PlayerHandle& handle : players_) {
        const Player* player = handle.get();
        // A player destroyed without being removed from the list drops out of the file here.
        if (!player)
            continue;
        DOMElement* element = appendElement(document, root, "Player");
        writeUIntAttribute(element, "id", player->getPersistentID().getValue());
        writeBoolAttribute(element, "ask", player->getAskForSettings());
        writeBoolAttribute(element, "showHints", player->getShowHints());
        writeStringAttribute(element, "name", player->getName());
        // Style and difficulty go out by name, the same key that enumerationOf looks up on
        // reading. Renaming one makes files with the old name unreadable.
        writeStringAttribute(element, "throwingStyle", player->getThrowingStyle().getName());
        writeStringAttribute(element, "difficulty", player->getDifficulty().getName());
        writeUIntAttribute(element, "roundsPlayed", player->getRoundsPlayed());
        writeUIntAttribute(element, "gamesPlayed", player->getGamesPlayed());
    }

    for (size_t slot = 0; slot < defaultPlayers_.size(); ++slot) {
        // Empty slots are left out, and the written index keeps the gaps: ids 5, none, 9 give the
        // indexes 0 and 2, and storeSlot fills slot 1 with the invalid id again on reading.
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
    // Any number but 1 goes out as 2, so a 0 or a 7 in memory comes back as 2 after the next load.
    writeUIntAttribute(custom, "numPlayers", customGameSettings_.getNumPlayers() == 1 ? 1 : 2);

    if (highScoreLists_.empty())
        return;
    DOMElement* lists = appendElement(document, root, "HighScoreLists");
    for (const auto& [type, list] : highScoreLists_) {
        // A list that was asked for but never got a record is skipped. If all are empty, the outer
        // element stands alone, which readHighScores accepts.
        if (list.getEntries().empty())
            continue;
        DOMElement* scores = appendElement(document, lists, "HighScores");
        writeStringAttribute(scores, "type", type->getName());
        // Writes the six attributes that readHighScores insists on; dropping one here would make
        // the next load refuse the file.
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
