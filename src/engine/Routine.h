#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

// What a routine can wait for. Every wait lasts at least until the next frame.
struct NextFrame {};
struct WaitSeconds {  // seconds of scaled game time: frozen while the time scale is 0
    float seconds;
};
struct WaitRealSeconds {  // seconds of unscaled real time
    float seconds;
};
struct WaitUntil {  // checked once per frame
    std::function<bool()> condition;
};

struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A resumable routine written as a C++20 coroutine:
//   Routine Blink() { for (;;) { Toggle(); co_await WaitSeconds{0.08f}; } }
// Calling the function runs it to its first wait at once. A component hosts it with
// StartRoutine; the engine resumes hosted routines once per frame after the frame updates.
// Awaiting another Routine runs it as a child and goes on when it finishes.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        enum class Kind { None, Frame, Scaled, Real, Until, Child };
        Kind kind = Kind::None;
        long long frame = 0;  // frame in which the wait began
        double until = 0;
        std::function<bool()> condition;
        std::unique_ptr<Routine> child;
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(WaitUntil w);
        struct ChildAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !handle_ || handle_.done(); }
    // Resumes the routine when its wait is over. True once it has finished. An exception
    // thrown inside the routine ends it and is rethrown here.
    bool Tick();
    // The exception that ended the routine, taken out (so it is reported once).
    std::exception_ptr TakeError();

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    static bool WaitOver(Wait& wait);

    Handle handle_;
};

}  // namespace engine
