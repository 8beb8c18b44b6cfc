/*
 * Turns taps on the action buttons into game actions and keeps their badges in step with the
 * inventory. A booster tap uses the booster when the player has one or the coins for it, and
 * otherwise asks for a rewarded ad, whose reward comes back through UseBoosterByAd. The badges
 * follow the same test, so a badge tells what the next tap will do. Inventory events redraw the
 * badges, while InitActionButtons also places the buttons, so what is shown or hidden has to be
 * settled before the placing.
 */
#include "board/SudokuActionButtonsManager.h"

#include "board/GameScreenController.h"
#include "engine/SudokuGameSO.h"
#include "foundation/AudioManager.h"
#include "foundation/DataManager.h"
#include "foundation/FadeUpTextManager.h"
#include "foundation/GameManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Ease.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "services/AdsManager.h"
#include "services/ButtonStatusAd.h"
#include "services/RaForBoostersSO.h"
#include "services/TutorialSO.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

using platform::GameObject;

// Compared with >, so the bomb button first shows at step 6.
constexpr int kBombUnlockStep = 5;

SudokuGameSO* Game() { return DataManager::GameData(); }
UserInventorySO* Inventory() { return DataManager::UserInventory(); }

void Play(E_AudioClipType p_clip) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(p_clip);
}

void Hide(std::initializer_list<GameObject*> p_objects) {
    for (GameObject* object : p_objects)
        if (object) object->SetActive(false);
}

// The count badge with the count, else the coin badge when the coins buy one, else the ad badge.
void ShowBadge(int32_t p_count, bool p_canBuy, GameObject* p_amount, platform::Text* p_label,
               GameObject* p_coins, GameObject* p_ads) {
    // All three go first, so just one is left showing. A count of 3 shows "3"; 0 with enough coins
    // shows the coin; 0 without them shows the ad.
    Hide({p_amount, p_coins, p_ads});
    if (p_count > 0) {
        p_amount->SetActive(true);
        p_label->SetText(std::to_string(p_count));
    } else if (p_canBuy) {
        p_coins->SetActive(true);
    } else {
        p_ads->SetActive(true);
    }
}

}  // namespace

void SudokuActionButtonsManager::Awake() {
    // Hints and bombs redraw the other boosters too, since buying one with coins can leave too few
    // for another. The new count comes with the event; the others are read from the inventory.
    UserInventorySO::OnHintsModified.Subscribe(*this, [this](int32_t p_hints) {
        UpdateHintsButtonState(p_hints);
        UpdateBombsButtonState(Inventory()->Bombs());
        UpdateMagicNotesButtonsState();
    });
    UserInventorySO::OnBombsModified.Subscribe(*this, [this](int32_t p_bombs) {
        UpdateHintsButtonState(Inventory()->Hints());
        UpdateBombsButtonState(p_bombs);
        UpdateMagicNotesButtonsState();
    });
    UserInventorySO::OnMagicNotesModified.Subscribe(*this, [this](int32_t) { RedrawBoosters(); });
}

// UpdateBombState has to run before UpdateBombsButtonState: at zero bombs it shows the coin badge
// without looking at the coins, and the later call then settles coin or ad. Only UpdateBombState
// sets whether the bomb group shows at all.
void SudokuActionButtonsManager::RedrawBoosters() {
    UpdateMagicNotesButtonsState();
    UpdateHintsButtonState(Inventory()->Hints());
    UpdateBombState();
    UpdateBombsButtonState(Inventory()->Bombs());
}

void SudokuActionButtonsManager::UpdateNotesMarks() {
    const bool notes = Game()->NumberInputMode() == E_NumberInputMode::Note;
    notesOnObject->SetActive(notes);
    notesOffObject->SetActive(!notes);
}

void SudokuActionButtonsManager::InitActionButtons() {
    UpdateNotesMarks();
    RedrawBoosters();
    if (megaBombObject)
        megaBombObject->SetActive(GameManager::Instance && GameManager::Instance->gameEnvironmentType ==
                                                               E_GameEnvironment::Development);
    _loaderAdGroup->SetActive(false);
    // Stands last, since it counts only the children that are active by now.
    PlaceButtons();
}

// The shown buttons side by side, centred, all smaller when more are shown than the bar holds (the
// bombs and the magic notes join the four first ones); placed at each initialisation and then fixed.
void SudokuActionButtonsManager::PlaceButtons() {
    std::vector<platform::RectTransform*> shown;
    for (size_t i = 0; i < gameObject()->childCount(); ++i)
        if (GameObject* child = gameObject()->GetChild(i); child->activeSelf())
            shown.push_back(&child->rectTransform());
    float width = 0;
    for (platform::RectTransform* button : shown) width += button->sizeDelta().x;
    // Gaps lie between buttons, so there is one fewer than buttons; the test for empty keeps
    // size() - 1 from wrapping round.
    width += BUTTON_SPACING * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
    const float room = rectTransform().rect().width - 2 * BAR_SIDE_MARGIN;
    // Shrinks but never enlarges. Were the spacing 20, five buttons of 160 would need 880; in a
    // room of 800 the fit is about 0.91 and the row runs from -400 to 400. A room of 0 or less
    // leaves the scale at 1, where the division would give a zero or negative one.
    const float fit = width > room && room > 0 ? room / width : 1;
    float x = -width * fit / 2;
    for (platform::RectTransform* button : shown) {
        button->SetLocalScale({fit, fit});
        button->SetAnchoredPosition({x + button->sizeDelta().x * fit / 2, 0});
        x += (button->sizeDelta().x + BUTTON_SPACING) * fit;
    }
}

void SudokuActionButtonsManager::CheckMagicNoteStatus() {
    const bool on = DataManager::Settings()->MagicNote();
    // Set before InitActionButtons, because the placing there leaves out what is not active.
    _magicNotesGroupObject->SetActive(on);
    const float scale = on ? 0.85f : 1.0f;
    for (platform::RectTransform* caption : _buttonsTextTransformList) caption->SetLocalScale({scale, scale});
    InitActionButtons();
}

void SudokuActionButtonsManager::UpdateMagicNotesButtonsState() {
    Hide({_magicNotesAmountObject, _magicNotesCoinsObject, _magicNotesOnObject, _magicNotesOffObject,
          _magicNotesAdsObject});
    SudokuGameSO* game = Game();
    // Once the notes are used the button is a switch, so it shows on or off in place of a badge.
    if (game->IsMagicNoteUsed()) {
        (game->IsMagicNoteActive() ? _magicNotesOnObject : _magicNotesOffObject)->SetActive(true);
        return;
    }
    ShowBadge(Inventory()->MagicNotes(), Inventory()->HasCoinsToBuyMagicNotes(), _magicNotesAmountObject,
              _magicNotesAmountLabel, _magicNotesCoinsObject, _magicNotesAdsObject);
}

void SudokuActionButtonsManager::UpdateHintsButtonState(int32_t p_hints) {
    ShowBadge(p_hints, Inventory()->HasCoinsToBuyHints(), hintsAmountObject, hintsAmountLabel,
              hintsCoinsObject, hintsAdsObject);
}

void SudokuActionButtonsManager::UpdateBombState() {
    Hide({bombsAmountObject, bombsCoinsObject, bombsAdsObject});
    const int32_t bombs = Inventory()->Bombs();
    if (bombs > 0) {
        bombsAmountObject->SetActive(true);
        bombsAmountLabel->SetText(std::to_string(bombs));
    } else {
        bombsCoinsObject->SetActive(true);
    }
    bombsGroupObject->SetActive(DataManager::Tutorial()->currentTutorialStep > kBombUnlockStep);
}

void SudokuActionButtonsManager::UpdateBombsButtonState(int32_t p_bombs) {
    ShowBadge(p_bombs, Inventory()->HasCoinsToBuyBombs(), bombsAmountObject, bombsAmountLabel,
              bombsCoinsObject, bombsAdsObject);
}

void SudokuActionButtonsManager::UndoButton() {
    // An empty list changes nothing and plays no sound; the notice shows only if there is a
    // manager for it.
    if (Game()->IsUndoListEmpty()) {
        if (FadeUpTextManager* notice = MasterCanvasManager::FadeUpText())
            notice->ShowFadeUpText(LocalizationManager::GetKeyValue("no_undo_moves"));
        return;
    }
    Game()->UndoBoardAction();
    Play(E_AudioClipType::sfx_action_undo_button);
}

void SudokuActionButtonsManager::EraseButton() {
    SudokuGameSO* game = Game();
    if (!game->IsAnySquareSelected()) {
        platform::Log::Info("[Erase Button] Erase a prefilled square is not allowed");
        return;
    }
    // Only a square of the user-fill type is erased; others are left without a sound.
    // SelectedSquare is read only after the test that a square is selected.
    if (!game->SelectedSquare()->IsUserFillType()) return;
    game->EraseSelectedSquareData();
    Play(E_AudioClipType::sfx_action_erase_button);
}

void SudokuActionButtonsManager::NotesButton() {
    Game()->ChangeInputMode();
    UpdateNotesMarks();
    Play(E_AudioClipType::sfx_action_note_button);
}

void SudokuActionButtonsManager::ButtonMagicNotes() {
    SudokuGameSO* game = Game();
    // Tested first, so switching used notes on or off asks for neither stock, coins nor an ad.
    if (game->IsMagicNoteUsed()) {
        game->SwitchMagicNotes();
        UpdateMagicNotesButtonsState();
    } else if (Inventory()->MagicNotes() > 0 || Inventory()->HasCoinsToBuyMagicNotes()) {
        game->SetMagicNotes();
        Play(E_AudioClipType::sfx_action_hint_button);
        UpdateMagicNotesButtonsState();
    } else {
        ShowRewardedAdFor(Booster::MagicNotes);
    }
}

void SudokuActionButtonsManager::HintsButton() {
    SudokuGameSO* game = Game();
    if (!game->IsAnySquareSelected()) {
        platform::Log::Info("[Hints Button] Cannot modify a prefilled square");
        return;
    }
    // Comes before the stock test, so no ad is asked for when the square can't be changed.
    if (!game->SelectedSquare()->CanBeModified()) return;
    if (Inventory()->Hints() > 0 || Inventory()->HasCoinsToBuyHints()) {
        game->SetHintNumber();
        Play(E_AudioClipType::sfx_action_hint_button);
    } else {
        ShowRewardedAdFor(Booster::Hint);
    }
}

void SudokuActionButtonsManager::BombButton() {
    TutorialSO* tutorial = DataManager::Tutorial();
    // The introduction is marked as done and closed, and the same tap then goes on to use a bomb.
    if (tutorial->CanShowBombIntroduction()) {
        tutorial->BombsIntroduced();
        // Only the introduction over the board closes, never another screen.
        if (ScreensManager::Instance && ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Tutorial))
            ScreensManager::Instance->CloseCurrentScreen();
    }
    BombUseAction();
}

void SudokuActionButtonsManager::BombUseAction() {
    if (Inventory()->Bombs() > 0 || Inventory()->HasCoinsToBuyBombs()) {
        Game()->UseBomb();
    } else {
        ShowRewardedAdFor(Booster::Bomb);
    }
}

void SudokuActionButtonsManager::MegaBombButton() { Game()->UseMegaBomb(); }

void SudokuActionButtonsManager::ShowRewardedAdFor(Booster p_booster) {
    _loaderAdGroup->SetActive(true);
    // The first callback starts the look for a video again. The second, for the reward, waits 0.5
    // s before it applies the booster; the back button can't close the game screen in between, and
    // UseBoosterByAd allows it again as its last step.
    DataManager::Ads()->ShowRewardedAd([this] { CheckRewardedAdStatus(); },
                                       [this, p_booster] {
                                           if (_gameScreen)
                                               _gameScreen->ChangeCanBackButtonCloseScreen(false);
                                           platform::Scheduler::Current().CallDelayed(
                                               this, 0.5, [this, p_booster] { UseBoosterByAd(p_booster); });
                                       });
}

void SudokuActionButtonsManager::UseBoosterByAd(Booster p_booster) {
    _loaderAdGroup->SetActive(false);
    SudokuGameSO* game = Game();
    game->ResumeGameTimer();
    // Hint and bomb go through RaForBoosters with a count of 1 and then take the same game call as
    // a tap on their button.
    switch (p_booster) {
        case Booster::Hint:
            DataManager::RaForBoosters()->ProcessHintByAd(1);
            game->SetHintNumber();
            Play(E_AudioClipType::sfx_action_hint_button);
            break;
        case Booster::Bomb:
            DataManager::RaForBoosters()->ProcessBombByAd(1);
            game->UseBomb();
            break;
        case Booster::MagicNotes:
            game->SetMagicNotes();
            Play(E_AudioClipType::sfx_action_hint_button);
            UpdateMagicNotesButtonsState();
            break;
    }
    if (_gameScreen) _gameScreen->ChangeCanBackButtonCloseScreen(true);
}

// _adStatus does the looking and the counting, so it must be set before an ad is asked for.
void SudokuActionButtonsManager::CheckRewardedAdStatus() { _adStatus->CheckButtonStatus(); }

bool SudokuActionButtonsManager::IsCheckingRewardedAd() const { return _adStatus->IsChecking(); }
int32_t SudokuActionButtonsManager::AdRetryCount() const { return _adStatus->RetryCount(); }

}  // namespace gridlark
