#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/scene/SceneManager.h"

namespace game {

// Set-up of the services that live for the whole app: the first becomes the instance, a later one
// removes only its component; either way the object survives scene loads. True when self is the
// instance.
template <class T> bool ClaimServiceInstance(T* self) {
    bool claimed = T::Claim(self, T::Duplicate::RemoveComponent);
    self->world().Scenes().DontDestroyOnLoad(*self->gameObject());
    return claimed;
}

} // namespace game
