#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

// A weak handle: reads as null once its target is destroyed. Hold every reference to an object
// another object may destroy as a Ref, never as a raw pointer.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    // The address first: a search through thousands of handles looks at no other lifetime.
    bool operator==(const T* other) const { return other ? ptr_ == other && life_ && life_->alive : !Get(); }

private:
    template <class U> friend class Ref;

    void Reset(T* target) {
        ptr_ = target;
        life_.reset();
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            life_ = static_cast<const Object*>(target)->LifeToken();
        } else {
            // An interface (say IDamageable) implemented by an engine object.
            if (auto* object = dynamic_cast<const Object*>(target))
                life_ = object->LifeToken();
            else
                ptr_ = nullptr;
        }
    }

    std::shared_ptr<Lifetime> life_;
    T* ptr_ = nullptr;
};

} // namespace engine
