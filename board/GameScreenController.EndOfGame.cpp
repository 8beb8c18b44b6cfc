// The end of a solved board on the game screen: rings of completed cells from the last cell outward,
// the time bonus, the post-game message, then the result screen after an interstitial.
#include "board/GameScreenController.h"

#include "board/PostGameMessageController.h"
#include "board/SudokuBoardInfoManager.h"
#include "board/SudokuSquareController.h"
#include "engine/SudokuGameSO.h"
#include "foundation/DataManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "platform/ui/Canvas.h"
#include "services/AdsManager.h"

namespace gridlark {
namespace {

// Into the post-game message's stand, once its entrance has played.
constexpr double kBuildResultAfter = 1.0;
// The result screen fades in under the board for this long before the board leaves: its celebration
// starts as the board goes out, so no frame shows the bare background between them.
constexpr double kResultLeadTime = 0.55;

void BlockInteraction(bool p_state) {
    if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteraction(p_state);
}

}  // namespace

void GameScreenController::BoardCompletedHandle() {
    SetCanBackButtonCloseScreen(false);
    platform::Scheduler::Current().Start(this, C_EndOfGame());
}

platform::Routine GameScreenController::C_CompletedBoardAnimation(Position p_FullPos) {
    for (int32_t radius = 1; radius < _boardGridSize.x; ++radius) {
        for (Position cell : SquareRing(p_FullPos, radius))
            SquareAt(cell)->AnimateSquare(E_SquareAnim::Completed);
        co_await platform::Wait::Seconds(SQUARE_ANIM_THRESHOLD);
    }
}

platform::Routine GameScreenController::C_EndOfGame() {
    BlockInteraction(true);
    co_await C_CompletedBoardAnimation(DataManager::GameData()->SelectedSquarePos());
    if (DataManager::Settings()->DisplayExperience() && boardInfoManager) boardInfoManager->ShowBonusTimer();
    co_await platform::Wait::Seconds(1);
    if (_postGameMessage) _postGameMessage->ShowMessage();
    // The result screen is made while the message stands, not in the frame it opens: a frame that long
    // would let the board's closing run out before the result is drawn over it.
    co_await platform::Wait::Seconds(kBuildResultAfter);
    if (ScreensManager::Instance) ScreensManager::Instance->GetScreen(E_ScreenName::GameResult);
    co_await platform::Wait::Seconds(BASE_BOARD_FINISH_TIME - kBuildResultAfter);
    BlockInteraction(false);
    if (ScreensManager::Instance) ScreensManager::Instance->CloseAllScreens();
    // The board stays as it is, under an ad too, until the result screen lies under it.
    HoldExit(true);
    co_await platform::Wait::Frames(1);
    co_await platform::Wait::Frames(1);
    DataManager::Ads()->ShowInterstitialAd([] {
        ScreensManager* screens = ScreensManager::Instance;
        if (!screens) return;
        screens->ShowScreen(E_ScreenName::GameResult);
        if (auto* game = screens->GetScreen<GameScreenController>(E_ScreenName::Game))
            game->HandOverTo(screens->GetScreen(E_ScreenName::GameResult));
    });
}

void GameScreenController::HandOverTo(const ScreenBase* p_next) {
    const auto* next = p_next ? p_next->GetComponent<platform::Canvas>() : nullptr;
    auto* own = GetComponent<platform::Canvas>();
    if (!next || !own || !p_next->IsScreenOpen()) {
        HoldExit(false);
        return;
    }
    // Over the next screen and the bars placed over it, until this one has gone.
    own->SetSortingOrder(next->sortingOrder() + 2);
    platform::Scheduler::Current().CallDelayed(this, kResultLeadTime, [this] { HoldExit(false); });
}

}  // namespace gridlark
