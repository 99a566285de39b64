#pragma once

#include "engine/math/Vector2.h"
#include "game/garage/SkillStatData.h"

#include <memory>
#include <vector>

namespace game {

// The skill nodes of the game with where each sits on the skill screen. The nodes keep their
// bought levels while the program runs, so the garage and every run see the same ones.
struct SkillTreeContent {
    struct Node {
        std::unique_ptr<SkillStatData> skill;
        engine::Vector2 position; // canvas units from the centre of the tree
    };
    std::vector<Node> nodes; // in authored order

    std::vector<const SkillStatData*> StatNodes() const {
        std::vector<const SkillStatData*> out;
        for (const Node& node : nodes)
            out.push_back(node.skill.get());
        return out;
    }
};

} // namespace game
