#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

// Multicast notification. Listeners run synchronously in subscription order. A listener is
// identified by (owner, method): adding the same pair twice runs it twice, removing takes one
// occurrence away. Raising works on the list as it stood when the raise began. Listeners whose
// owner has been destroyed are skipped. A removed listener leaves a gap that raising steps over,
// so a crowd leaving one by one does not shift the thousands behind each; the gaps close once
// they are half the list.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Owner's member function: the usual way a component listens.
    template <class T, class U> void Add(T* owner, void (U::*method)(Args...)) {
        static_assert(std::is_base_of_v<U, T>);
        AddEntry(owner, LifeOf(owner), KeyOf(method),
                 [owner, method](Args... args) { (owner->*method)(args...); });
    }
    template <class T, class U> void Remove(T* owner, void (U::*method)(Args...)) {
        RemoveEntry(owner, KeyOf(method));
    }

    // A callable with an explicit key, for listeners that are not member functions.
    template <class T> void Add(T* owner, const void* key, Handler handler) {
        AddEntry(owner, LifeOf(owner), Key{key}, std::move(handler));
    }
    template <class T> void Remove(T* owner, const void* key) { RemoveEntry(owner, Key{key}); }

    // A listener with no owner that lives as long as the event; returns its key for removal.
    const void* Add(Handler handler) {
        const void* key = reinterpret_cast<const void*>(++nextFreeKey_);
        AddEntry(nullptr, nullptr, Key{key}, std::move(handler));
        return key;
    }
    void Remove(const void* key) { RemoveEntry(nullptr, Key{key}); }

    void RemoveAll() {
        entries_.reset();
        gaps_ = 0;
    }
    std::size_t Count() const { return entries_ ? entries_->size() - gaps_ : 0; }

    void Invoke(Args... args) const {
        if (!entries_) return;
        auto snapshot = entries_; // later changes copy, so this list stays as it was
        for (const Entry& e : *snapshot) {
            if (e.owner == Gap() || (e.life && !e.life->alive)) continue;
            e.handler(args...);
        }
    }

private:
    struct Key {
        Key() = default;
        explicit Key(const void* p) : type(typeid(void)) { std::memcpy(bytes, &p, sizeof p); }
        std::type_index type = typeid(void);
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const Key& o) const {
            return type == o.type && std::memcmp(bytes, o.bytes, sizeof bytes) == 0;
        }
    };
    struct Entry {
        std::shared_ptr<Lifetime> life; // null for owners the world never destroys
        const void* owner;
        Key key;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class M> static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key::bytes), "member pointer too large");
        Key k;
        k.type = typeid(M);
        std::memcpy(k.bytes, &method, sizeof method);
        return k;
    }

    template <class T> static std::shared_ptr<Lifetime> LifeOf(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>)
            return owner ? owner->LifeToken() : nullptr;
        else
            return nullptr;
    }

    void AddEntry(const void* owner, std::shared_ptr<Lifetime> life, Key key, Handler handler) {
        Mutable().push_back(Entry{std::move(life), owner, key, std::move(handler)});
    }

    // What a removed listener leaves in its place: no owner is ever here.
    static const void* Gap() {
        static const char gap = 0;
        return &gap;
    }

    // Takes the most recently added occurrence away, as a multicast delegate does.
    void RemoveEntry(const void* owner, const Key& key) {
        if (!entries_) return;
        for (std::size_t i = entries_->size(); i-- > 0;) {
            if ((*entries_)[i].owner == owner && (*entries_)[i].key == key) {
                List& list = Mutable();
                list[i] = Entry{nullptr, Gap(), Key{}, nullptr};
                if (2 * ++gaps_ > list.size()) CloseGaps(list);
                return;
            }
        }
    }

    void CloseGaps(List& list) {
        std::erase_if(list, [](const Entry& e) { return e.owner == Gap(); });
        gaps_ = 0;
    }

    // Copy-on-write so a raise in progress keeps its own list.
    List& Mutable() {
        if (!entries_)
            entries_ = std::make_shared<List>();
        else if (entries_.use_count() > 1)
            entries_ = std::make_shared<List>(*entries_);
        return *entries_;
    }

    std::shared_ptr<List> entries_;
    std::size_t gaps_ = 0; // removed listeners still in entries_
    std::uintptr_t nextFreeKey_ = 0;
};

} // namespace engine
