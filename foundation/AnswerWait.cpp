/*
 * Pairs each input block with one release, whether the owner calls Release or the time-out does.
 */
#include "foundation/AnswerWait.h"

#include "foundation/MasterCanvasManager.h"
#include "platform/core/Log.h"

namespace gridlark {
namespace {

void BlockInput(bool p_state) {
    if (MasterCanvasManager* canvas = MasterCanvasManager::Instance) canvas->BlockInteraction(p_state);
}

}  // namespace

void AnswerWait::Begin(const platform::Object* p_owner, double p_timeOut, std::string p_timeOutLine) {
    _waiting = true;
    BlockInput(true);
    _timeOut.Start(p_owner, C_TimeOut(p_timeOut, std::move(p_timeOutLine)));
}

platform::Routine AnswerWait::C_TimeOut(double p_timeOut, std::string p_line) {
    co_await platform::Wait::Seconds(p_timeOut);
    if (_waiting) platform::Log::Warning(p_line);
    Release();
}

void AnswerWait::Release() {
    // Without this test a second Release would unblock the canvas again, possibly ending a block
    // that some other code had set meanwhile.
    if (!_waiting) return;
    _waiting = false;
    _timeOut.Kill();
    BlockInput(false);
}

}  // namespace gridlark
