#include "game/garage/SkillTreeStatDataManager.h"

#include "engine/core/Singleton.h"
#include "engine/scene/SceneManager.h"

namespace game {

namespace {
using Slot = engine::Singleton<SkillTreeStatDataManager>;
}

SkillTreeStatDataManager* SkillTreeStatDataManager::Instance() { return Slot::Instance(); }

void SkillTreeStatDataManager::Awake() {
    world().Scenes().DontDestroyOnLoad(*gameObject());
    Slot::Claim(this, Slot::Duplicate::RemoveObject);
}

void SkillTreeStatDataManager::OnDestroy() { Slot::Release(this); }

} // namespace game
