#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// A timed routine: a coroutine started on a component with StartCoroutine.
//   Routine Blink() { co_await WaitForSeconds{0.5f}; ... co_await NextFrame{}; }
// A routine may co_await another Routine, which then runs to its end first.
class Routine {
public:
    struct promise_type {
        float resumeAt = 0.0f;                     // game time at which a timed wait ends
        long resumeFrame = 0;                      // frame at which a frame wait ends
        std::function<bool()> until;               // condition of a conditional wait
        std::coroutine_handle<promise_type> child; // routine awaited by this one

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept { parent.promise().child = Release(); }
    void await_resume() const noexcept {}

    // Steps a routine: runs its innermost due part; true while it still runs.
    static bool Step(Handle h, float now, long frame);
    static void Destroy(Handle h);

private:
    void Reset() {
        if (handle_) Destroy(std::exchange(handle_, {}));
    }
    Handle handle_;
};

// Waits this many seconds of game time (resumes in the first frame at or past it).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once a frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const { h.promise().until = condition; }
    void await_resume() const noexcept {}
};

} // namespace engine
