// The game's settings, kept with the game kit's in "Settings.xml" (root "Vantor"): the known
// players and the default player of each slot, the horseshoe models that levels use when
// they name none, the custom-game choices and one hall of fame for each game type.
//
// The file is read at the first getInstance and written once, at shutdown; every change
// lives in memory until then. A file that can't be read whole is kept as "Settings.xml.bad"
// and the game goes on with the defaults (the kit's load), which include the shipped sounds.
#pragma once
#include "engine/entities/EntityHandle.h"
#include "game/GameType.h"
#include "game/config/CustomGameSettings.h"
#include "game/config/HighScoreList.h"
#include "game/config/HorseshoeDescription.h"
#include "game/config/PersistentID.h"
#include "gamekit/config/SettingsManager.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vantor::Entities {
class Player;
}

namespace Vantor::Config {

class SettingsManager : public QuorGK::Config::SettingsManager {
public:
    using PlayerHandle = Quor::Entities::EntityHandle<Entities::Player>;
    using PersistentID = Entities::PersistentID;

    static constexpr const char* ROOT_NAME = "Vantor";
    // The records each hall of fame keeps.
    static constexpr uint32_t HIGH_SCORE_CAPACITY = 5;
    // The default-player slots there can be; a game has at most two players.
    static constexpr uint32_t DEFAULT_PLAYER_SLOTS = 16;
    // The most players a file may list: each is an entity, and the rest of the entity table
    // (some 15,000 ids) stays for the levels, states and horseshoes, which use a few hundred.
    // A file with more is refused whole.
    static constexpr uint32_t MAX_PLAYERS = 50000;

    // Made and loaded at the first call; throws "SettingsManager was already shutdown.  Can't
    // access singleton." after shutdown.
    static SettingsManager& getInstance();
    // Saves and ends the singleton, once; later calls do nothing.
    static void shutdown();
    // Saves the singleton when there is one and it was not shut down; nothing else changes.
    static void saveNow();

    // A manager apart from the singleton, with its defaults and nothing read.
    SettingsManager();

    ~SettingsManager() override;

    float getHorseshoeModelScale() const { return horseshoeModelScale_; }
    const std::vector<HorseshoeDescription>& getHorseshoeModels() const { return horseshoeModels_; }

    const CustomGameSettings& getCustomGameSettings() const { return customGameSettings_; }
    void setCustomGameSettings(const CustomGameSettings& settings) {
        customGameSettings_ = settings;
    }

    // The known players in file order, then in the order added. The manager never destroys
    // them: whoever drops a profile destroys its entity.
    const std::vector<PlayerHandle>& getPlayers() const { return players_; }
    // The first listed player of exactly that name; the invalid handle when none.
    PlayerHandle getPlayerByName(const std::string& name) const;
    PlayerHandle getPlayerByID(PersistentID id) const;
    // Gives the live player the next object id and lists it; returns its index. Throws
    // "Can't change a persistent ID" for a player that has an id.
    uint32_t addPlayer(PlayerHandle player);
    // False when the handle names no listed player; the default slots keep their ids.
    bool removePlayer(PlayerHandle player);

    // The invalid id for a slot beyond the list.
    PersistentID getDefaultPlayerID(uint32_t slot) const;
    // Grows the list with empty slots up to the slot. A slot beyond the last there can be
    // is taken for the last.
    void setDefaultPlayerID(uint32_t slot, PersistentID id);
    // The listed player whose id the slot holds; the invalid handle when there is none.
    PlayerHandle getDefaultPlayer(uint32_t slot) const;

    // Made empty on first use, ordered by its game type.
    HighScoreList& getHighScoreList(const GameType& type);

    // The horseshoe defaults on top of the kit's; players, slots, custom-game choices and
    // high scores stay as they are.
    void resetDefaults() override;
    // The kit's elements, then the game's. Reads everything before it changes anything, so
    // an error leaves the game's settings as they were and makes no players.
    void readElement(const xercesc::DOMElement* root) override;
    void writeElements(xercesc::DOMDocument* document) override;

private:
    // Orders the halls of fame as the game types are registered.
    struct ByOrdinal {
        bool operator()(const GameType* a, const GameType* b) const {
            return a->getOrdinal() < b->getOrdinal();
        }
    };
    using HighScoreLists = std::map<const GameType*, HighScoreList, ByOrdinal>;
    struct Reading;

    // Scale 1, and the red and blue models turned over and set a little forward and down.
    void resetHorseshoeModels();
    // The position in players_ of the live player with that id; -1 when none.
    int findPlayer(PersistentID id) const;
    static void storeSlot(std::vector<PersistentID>& slots, uint32_t slot, PersistentID id);
    static HighScoreList& listOf(HighScoreLists& lists, const GameType& type);

    void readHorseshoe(const xercesc::DOMElement* root, Reading& reading);
    void readPlayers(const xercesc::DOMElement* root, Reading& reading);
    void readDefaultPlayers(const xercesc::DOMElement* root, Reading& reading);
    void readCustomGame(const xercesc::DOMElement* root, Reading& reading);
    void readHighScores(const xercesc::DOMElement* root, Reading& reading);

    std::vector<PlayerHandle> players_;
    std::vector<PersistentID> defaultPlayers_;
    float horseshoeModelScale_ = 1.0f;
    std::vector<HorseshoeDescription> horseshoeModels_;
    HighScoreLists highScoreLists_;
    CustomGameSettings customGameSettings_;
};

} // namespace Vantor::Config
