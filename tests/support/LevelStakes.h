// The stakes a level's file placed, wherever they stand in its actor tree, in the order a
// walk of the tree meets them (each actor before what it carries). Until the rules list
// them themselves, tests and benchmarks hand them to the rules this way. Needs no test
// framework.
#pragma once
#include "engine/entities/ActorParent.h"
#include "engine/entities/EntityHandle.h"
#include "game/entities/Stake.h"

#include <vector>

namespace QuorTest {

inline void findStakes(const Quor::Entities::ActorParent& parent,
                       std::vector<Quor::Entities::EntityHandle<Vantor::Entities::Stake>>& out) {
    for (int32_t i = 0; i < parent.getChildCount(); ++i) {
        Quor::Entities::Entity* child = parent.getChild(i).get();
        if (auto* stake = dynamic_cast<Vantor::Entities::Stake*>(child))
            out.emplace_back(stake);
        if (auto* inner = dynamic_cast<Quor::Entities::ActorParent*>(child))
            findStakes(*inner, out);
    }
}

} // namespace QuorTest
