// What a game keeps of one of its players: the player, and one score record for each level
// of play the player started, the last being the current one. The records are owned.
#pragma once
#include "engine/entities/EntityHandle.h"
#include "game/entities/records/ScoreRecord.h"

#include <memory>
#include <vector>

namespace Vantor::Entities {

class Player;

class PlayerRecord {
public:
    explicit PlayerRecord(Quor::Entities::EntityHandle<Player> player) : player_(player) {}
    // A moved record takes its score records along, and they name it as their owner.
    PlayerRecord(PlayerRecord&& other) noexcept;
    PlayerRecord& operator=(PlayerRecord&& other) noexcept;
    PlayerRecord(const PlayerRecord&) = delete;
    PlayerRecord& operator=(const PlayerRecord&) = delete;

    Quor::Entities::EntityHandle<Player> getPlayer() const { return player_; }
    // The last record; null before the first level started.
    ScoreRecord* getCurrentRecord() const {
        return records_.empty() ? nullptr : records_.back().get();
    }
    // Appends the record, which now belongs to this player record.
    void addRecord(std::unique_ptr<ScoreRecord> record);
    const std::vector<std::unique_ptr<ScoreRecord>>& getRecords() const { return records_; }
    // Deletes every record after the first count.
    void dropRecordsAfter(size_t count) {
        if (records_.size() > count)
            records_.resize(count);
    }

private:
    void adoptRecords();

    Quor::Entities::EntityHandle<Player> player_;
    std::vector<std::unique_ptr<ScoreRecord>> records_;
};

} // namespace Vantor::Entities
