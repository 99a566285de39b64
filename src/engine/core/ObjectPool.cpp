#include "engine/core/ObjectPool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kStep = 16;      // also the alignment every slot keeps
constexpr std::size_t kLargest = 2048; // bigger ones go to the heap as they are
constexpr std::size_t kFirstBlock = 4 * 1024;
constexpr std::size_t kLargestBlock = 64 * 1024;

// The address sanitizer watches the heap's own blocks: it gets every object as the heap's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* freed = nullptr;
    char* unused = nullptr; // the rest of the newest block
    char* end = nullptr;
    std::size_t nextBlock = kFirstBlock; // a small scene keeps small blocks
};

class Pool {
public:
    void* Take(std::size_t size) {
        const std::lock_guard lock(mutex_);
        SizeClass& c = classes_[Index(size)];
        if (FreeSlot* slot = c.freed) {
            c.freed = slot->next;
            return slot;
        }
        const std::size_t slot = SlotBytes(size);
        if (static_cast<std::size_t>(c.end - c.unused) < slot) {
            const std::size_t bytes = std::max(c.nextBlock, slot);
            c.nextBlock = std::min(c.nextBlock * 2, kLargestBlock);
            c.unused = static_cast<char*>(::operator new(bytes));
            c.end = c.unused + bytes;
        }
        return std::exchange(c.unused, c.unused + slot);
    }
    void Give(void* p, std::size_t size) {
        const std::lock_guard lock(mutex_);
        SizeClass& c = classes_[Index(size)];
        c.freed = new (p) FreeSlot{c.freed};
    }

private:
    static std::size_t Index(std::size_t size) { return (size + kStep - 1) / kStep - 1; }
    static std::size_t SlotBytes(std::size_t size) { return (Index(size) + 1) * kStep; }

    std::mutex mutex_;
    std::array<SizeClass, kLargest / kStep> classes_{};
};

// Never torn down: objects held by other statics may still go after the program's end began.
Pool& Shared() {
    static Pool* pool = new Pool;
    return *pool;
}

bool Pooled(std::size_t size) {
    return kPooled && size > 0 && size <= kLargest;
}

} // namespace

void* ObjectPool::Allocate(std::size_t size) {
    return Pooled(size) ? Shared().Take(size) : ::operator new(size);
}

void ObjectPool::Release(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (Pooled(size))
        Shared().Give(p, size);
    else
        ::operator delete(p);
}

bool ObjectPool::Enabled() {
    return kPooled;
}

} // namespace engine
