// The id under which a player's profile is saved. Ids come from the settings' object-id
// counter; 0xFFFFFFFF names no profile.
#pragma once
#include <cstdint>

namespace Vantor::Entities {

class PersistentID {
public:
    static constexpr uint32_t INVALID = 0xFFFFFFFFu;

    constexpr PersistentID() = default;
    constexpr explicit PersistentID(uint32_t value) : value_(value) {}

    constexpr uint32_t getValue() const { return value_; }
    constexpr bool isValid() const { return value_ != INVALID; }

    constexpr bool operator==(const PersistentID& other) const { return value_ == other.value_; }
    constexpr bool operator!=(const PersistentID& other) const { return value_ != other.value_; }

private:
    uint32_t value_ = INVALID;
};

} // namespace Vantor::Entities
