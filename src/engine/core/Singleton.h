#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <atomic>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

// A type's name as written in the code ("game::Player"), for log lines.
std::string TypeName(const std::type_info& type);

// The one way to reach a manager or a service: T::Instance(), the live one, or null when none is.
// Derive from Singleton<T> to get it.
// - A component claims in Awake and releases in OnDestroy. A second one logs and removes itself:
//   its component or its whole object, as its class says.
// - A service that is no world object (the save, the analytics services, the vibrator) claims in
//   its constructor and releases in its destructor; a second one logs and stays unused.
template <class T> class Singleton {
public:
    enum class Duplicate { RemoveComponent, RemoveObject, Keep };

    static T* Instance() {
        if constexpr (std::is_base_of_v<Object, T>)
            return Slot().Get();
        else
            return Slot().load();
    }

    // True when self is (now) the instance.
    static bool Claim(T* self, Duplicate duplicate = Duplicate::Keep) {
        if constexpr (std::is_base_of_v<Object, T>) {
            T* current = Instance();
            if (current && current != self) {
                LogDuplicate(self, current, duplicate);
                if (duplicate == Duplicate::RemoveObject)
                    Destroy(self->gameObject());
                else if (duplicate == Duplicate::RemoveComponent)
                    Destroy(self);
                return false;
            }
            Slot() = self;
            return true;
        } else {
            T* current = nullptr;
            if (Slot().compare_exchange_strong(current, self) || current == self) return true;
            Log::Warning(TypeName(typeid(T)) +
                         ": a second one was made while the first is alive; the first " +
                         "stays in use. Destroy the first before making another.");
            return false;
        }
    }

    // In OnDestroy, or the service's destructor.
    static void Release(T* self) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (Slot().Get() == self) Slot() = nullptr;
        } else {
            Slot().compare_exchange_strong(self, nullptr);
        }
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    // Function-local, so T is complete by the time the slot's type is chosen.
    static auto& Slot() {
        if constexpr (std::is_base_of_v<Object, T>) {
            static Ref<T> instance;
            return instance;
        } else {
            static std::atomic<T*> instance{nullptr};
            return instance;
        }
    }

    static void LogDuplicate(const T* self, const T* current, Duplicate duplicate) {
        const char* removal = duplicate == Duplicate::RemoveObject      ? "removes its object"
                              : duplicate == Duplicate::RemoveComponent ? "removes its component"
                                                                        : "stays unused";
        const std::string type = TypeName(typeid(T));
        Log::Warning(type + " on \"" + self->gameObject()->name() + "\": another is live on \"" +
                     current->gameObject()->name() + "\", so this one " + removal + ". Keep one " + type +
                     " alive at a time.");
    }
};

} // namespace engine
