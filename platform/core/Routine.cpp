/*
 * Passes control between the nested coroutines of one task by returning the handle to run next:
 * awaiting a routine starts it in the caller's place, and its end hands control back. The task's
 * _leaf moves with each step, so the scheduler resumes the innermost routine. An exception is
 * logged and kills the whole task instead of reaching the awaiting routine.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

namespace gridlark::platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    SchedulerTask* task = p.task;
    if (!task) return std::noop_coroutine();
    if (!p.parent) {
        task->_finished = true;
        return std::noop_coroutine();
    }
    if (task->_killed) return std::noop_coroutine();  // the scheduler frees the whole chain
    task->_leaf = p.parent;
    return p.parent;  // the caller's co_await ends; its temporary Routine frees this frame
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("[Scheduler] A routine stopped with an exception: {}", e.what());
    } catch (...) {
        Log::Error("[Scheduler] A routine stopped with an unknown exception");
    }
    // Final suspension follows, sees _killed when there is a caller, and leaves that caller
    // suspended.
    if (task) task->_killed = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    SchedulerTask* task = caller.promise().task;
    if (!task || task->_killed) return std::noop_coroutine();
    promise_type& p = _handle.promise();
    p.task = task;
    p.parent = caller;
    task->_leaf = _handle;
    return _handle;
}

bool WaitRequest::await_suspend(Routine::Handle waiting) noexcept {
    SchedulerTask* task = waiting.promise().task;
    if (!task) return true;
    task->_leaf = waiting;
    task->_scheduler->SetWait(*task, std::move(*this));
    return true;
}

}  // namespace gridlark::platform
