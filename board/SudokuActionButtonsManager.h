#pragma once
// The action bar between the board and the number pad: undo, erase, notes, magic notes, hint and bomb.
// Each booster shows the count the player owns, a coin badge when the coins buy one, or a rewarded-ad
// badge; a press in the last case plays a rewarded ad and grants one use.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"

namespace gridlark::platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class ButtonStatusAd;
class GameScreenController;

class SudokuActionButtonsManager final : public platform::Component {
  public:
    enum class Booster : int32_t { Hint, Bomb, MagicNotes };

    static constexpr float BUTTON_SPACING = 18;
    // The least room left free at each end of the bar.
    static constexpr float BAR_SIDE_MARGIN = 40;

    // Set in the scene: the bar's buttons are its children.
    std::vector<platform::RectTransform*> _buttonsTextTransformList;
    platform::GameObject* _magicNotesGroupObject = nullptr;
    platform::GameObject* _magicNotesAmountObject = nullptr;
    platform::Text* _magicNotesAmountLabel = nullptr;
    platform::GameObject* _magicNotesCoinsObject = nullptr;
    platform::GameObject* _magicNotesOnObject = nullptr;
    platform::GameObject* _magicNotesOffObject = nullptr;
    platform::GameObject* _magicNotesAdsObject = nullptr;
    platform::GameObject* notesOnObject = nullptr;
    platform::GameObject* notesOffObject = nullptr;
    platform::GameObject* hintsAmountObject = nullptr;
    platform::Text* hintsAmountLabel = nullptr;
    platform::GameObject* hintsCoinsObject = nullptr;
    platform::GameObject* hintsAdsObject = nullptr;
    platform::GameObject* bombsGroupObject = nullptr;
    platform::GameObject* bombsAmountObject = nullptr;
    platform::Text* bombsAmountLabel = nullptr;
    platform::GameObject* bombsCoinsObject = nullptr;
    platform::GameObject* bombsAdsObject = nullptr;
    platform::GameObject* megaBombObject = nullptr;
    platform::GameObject* _loaderAdGroup = nullptr;
    // Waits with the loader after a rewarded ad until the next video can be shown.
    ButtonStatusAd* _adStatus = nullptr;
    GameScreenController* _gameScreen = nullptr;

    void Awake() override;

    void InitActionButtons();
    void CheckMagicNoteStatus();

    void UndoButton();
    void EraseButton();
    void NotesButton();
    void ButtonMagicNotes();
    void HintsButton();
    void BombButton();
    void MegaBombButton();

    void UpdateMagicNotesButtonsState();
    void UpdateHintsButtonState(int32_t p_hints);
    void UpdateBombState();
    void UpdateBombsButtonState(int32_t p_bombs);

    bool IsCheckingRewardedAd() const;
    int32_t AdRetryCount() const;

  private:
    void UpdateNotesMarks();
    void RedrawBoosters();
    void BombUseAction();
    void ShowRewardedAdFor(Booster p_booster);
    void UseBoosterByAd(Booster p_booster);
    void CheckRewardedAdStatus();

    void PlaceButtons();
};

}  // namespace gridlark
