#pragma once
// Timed sequences as C++20 coroutines. A Routine runs until its first wait when started, then
// resumes from the frame loop when its wait is over. It ends with its component's object.
#include <coroutine>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

struct RoutineTask;

struct RoutineWait {
    enum class Kind { None, Frame, GameTime, RealTime, Until, FixedStep };
    Kind kind = Kind::None;
    double deadline = 0.0;   // GameTime / RealTime
    long long frame = 0;     // Frame: resume in a frame after this one
    long long fixedStep = 0; // FixedStep: resume after a later physics step
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return bool(h_); }

    // co_await a routine inside another: the inner one runs to its end first.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{release()}; }

private:
    Handle h_;
};

// Awaitables.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

WaitAwaiter seconds(float s);  // game time, scaled by the time scale
WaitAwaiter realtime(float s); // unscaled real time
WaitAwaiter nextFrame();
namespace detail {
WaitAwaiter untilPredicate(std::function<bool()> predicate);
}
// Checked once per frame. GCC 12 destroys a predicate object written inside the co_await
// expression twice, so a lambda that owns something (a Ref, a string, a shared_ptr) is named first:
//     auto loaded = [op] { return op->isDone(); };
//     co_await until(loaded);
template <class F> WaitAwaiter until(F&& predicate) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "until(): name a predicate that captures a Ref, string or shared_ptr before the co_await "
                  "(auto ready = [...] { ... }; co_await until(ready);), GCC 12 would destroy it twice");
    return detail::untilPredicate(std::function<bool()>(std::forward<F>(predicate)));
}
WaitAwaiter fixedStep();

// Identifies a started routine so its owner can stop it.
struct RoutineId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

} // namespace engine
