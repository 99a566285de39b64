#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

// The static Instance of a manager component. Claim in Awake: the first claimant becomes the
// instance; a later one removes itself (its component or its whole object, as its class says).
// The instance reads as null once its owner is destroyed.
template <class T> class Singleton {
public:
    enum class Duplicate { RemoveComponent, RemoveObject, Keep };

    static T* Instance() { return instance_.Get(); }

    // True when self is (now) the instance.
    static bool Claim(T* self, Duplicate duplicate) {
        T* current = instance_.Get();
        if (current && current != self) {
            if (duplicate == Duplicate::RemoveObject)
                Destroy(self->gameObject());
            else if (duplicate == Duplicate::RemoveComponent)
                Destroy(self);
            return false;
        }
        instance_ = self;
        return true;
    }
    static void Release(T* self) {
        if (instance_.Get() == self) instance_ = nullptr;
    }

private:
    static inline Ref<T> instance_;
};

} // namespace engine
