#include "game/garage/SkillTreeStatDataManager.h"

#include "engine/scene/SceneManager.h"

namespace game {

void SkillTreeStatDataManager::Awake() {
    world().Scenes().DontDestroyOnLoad(*gameObject());
    Claim(this, Duplicate::RemoveObject);
}

void SkillTreeStatDataManager::OnDestroy() {
    Release(this);
}

} // namespace game
