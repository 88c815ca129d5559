/*
 * Keeps every score record's pointer to its owner correct, both when a record is added and when
 * the owning object itself moves.
 */
#include "game/entities/records/PlayerRecord.h"

namespace Vantor::Entities {

PlayerRecord::PlayerRecord(PlayerRecord&& other) noexcept
    : player_(other.player_), records_(std::move(other.records_)) {
    // The moved records still point at other until they are adopted here.
    adoptRecords();
}

PlayerRecord& PlayerRecord::operator=(PlayerRecord&& other) noexcept {
    player_ = other.player_;
    records_ = std::move(other.records_);
    adoptRecords();
    return *this;
}

void PlayerRecord::addRecord(std::unique_ptr<ScoreRecord> record) {
    record->setOwner(this);
    records_.push_back(std::move(record));
}

void PlayerRecord::adoptRecords() {
    for (auto& record : records_)
        record->setOwner(this);
}

} // namespace Vantor::Entities
