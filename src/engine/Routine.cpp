/*
 * Suspends coroutines at each co_await and resumes them once the thing waited for has come. The
 * await_transform overloads write the wait into the promise, and Tick passes that record to
 * WaitOver before it resumes the body. A child is owned by its parent's wait and ticked through
 * it, so ticking the outermost routine drives the whole chain.
 */
#include "engine/Routine.h"

#include "engine/Time.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = {};
    wait.kind = Wait::Kind::Frame;
    wait.frame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = {};
    wait.kind = Wait::Kind::Scaled;
    wait.frame = Time::FrameCount();
    wait.until = Time::NowPrecise() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = {};
    wait.kind = Wait::Kind::Real;
    wait.frame = Time::FrameCount();
    wait.until = Time::UnscaledNowPrecise() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = {};
    wait.kind = Wait::Kind::Until;
    wait.frame = Time::FrameCount();
    wait.condition = std::move(w.condition);
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    if (child.Done()) {
        // A child that is already finished or empty costs no suspension; its error is thrown at
        // the parent's co_await, where the parent's own try block can catch it.
        if (auto e = child.TakeError()) std::rethrow_exception(e);
        return {true};
    }
    wait = {};
    wait.kind = Wait::Kind::Child;
    wait.child = std::make_unique<Routine>(std::move(child));
    return {false};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::WaitOver(Wait& w) {
    long long frame = Time::FrameCount();
    switch (w.kind) {
        case Wait::Kind::None:
            return true;
        case Wait::Kind::Frame:
            // A wait begun in frame 10 can end in frame 11 at the earliest, however often Tick
            // runs in frame 10.
            return frame > w.frame;
        case Wait::Kind::Scaled:
            return frame > w.frame && Time::NowPrecise() >= w.until;
        case Wait::Kind::Real:
            return frame > w.frame && Time::UnscaledNowPrecise() >= w.until;
        case Wait::Kind::Until:
            return frame > w.frame && (!w.condition || w.condition());
        case Wait::Kind::Child:
            return !w.child || w.child->Tick();
    }
    return true;
}

bool Routine::Tick() {
    if (Done()) return true;
    promise_type& p = handle_.promise();
    if (!WaitOver(p.wait)) return false;
    // Cleared before resuming, because the body writes its next wait into the same record during
    // resume(); clearing afterwards would erase it.
    p.wait = {};
    handle_.resume();
    if (handle_.done() && p.error) std::rethrow_exception(TakeError());
    return handle_.done();
}

std::exception_ptr Routine::TakeError() {
    if (!handle_) return nullptr;
    std::exception_ptr e = handle_.promise().error;
    handle_.promise().error = nullptr;
    return e;
}

}  // namespace engine
