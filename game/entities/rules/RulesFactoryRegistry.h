// The rules factories of every game type, in the order Official, Classic, Lightning: a game
// names its game type by an index into this list.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Vantor {

class GameType;
class RulesFactory;

class RulesFactoryRegistry {
public:
    // Made on first use, destroyed at program exit with its factories.
    static RulesFactoryRegistry& getInstance();

    uint32_t getCount() const { return uint32_t(factories_.size()); }
    // An index past the list throws std::out_of_range.
    RulesFactory& get(uint32_t index) const { return *factories_.at(index); }
    // The index of the first factory of the game type; -1 when none makes it.
    int32_t indexOf(const GameType& gameType) const;

private:
    RulesFactoryRegistry();
    ~RulesFactoryRegistry();

    std::vector<std::unique_ptr<RulesFactory>> factories_;
};

} // namespace Vantor
