/*
 * Draws one cell from the engine's data and turns touches on it into engine calls. The Init
 * methods bind a position, and later reads go through SquareData with that position, so the view
 * holds no copy that could go stale. The background has a kept colour group, set by
 * ChangeSquareStatus, over which Flash and Pop lay short effects that fade back to it. Tweens on
 * the value share _tweenId, so that one kill stops them together, while the slam and the
 * wrong-note flash run as routines behind handles.
 */
#include "board/SudokuSquareController.h"

#include <fmt/format.h>

#include "board/SudokuSquareNoteController.h"
#include "board/SudokuSquareQuorrelAnim.h"
#include "engine/SudokuGameSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/SettingsSO.h"
#include "foundation/SkinModifier.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using platform::Ease;
using platform::Wait;
using G = E_SkinGroup;

void SudokuSquareController::Start() { _tweenId = fmt::format("SquareAnimation_{}", GetInstanceID()); }

SudokuSquareData* SudokuSquareController::SquareData() const {
    // Without a DataManager there is no board to read, so callers have to treat null as "nothing
    // to show".
    if (!DataManager::Instance) return nullptr;
    return DataManager::GameData()->SquareByPos(_squarePosition.x, _squarePosition.y);
}

void SudokuSquareController::InitSquareData(platform::Vector2Int p_position) {
    // The position comes first because UpdateSquareValues looks the data up by it. The status
    // comes last and sets the value's opacity to 0, so the number is filled in but stays unseen
    // until FadeIn, ForceInit or the Reset status brings it back.
    _squarePosition = p_position;
    if (_quorrelAnim) _quorrelAnim->InitSquare();
    UpdateSquareValues();
    ChangeSquareStatus(E_SquareStatus::InitStatus);
}

void SudokuSquareController::InitBombSquareData(platform::Vector2Int p_position) {
    _squarePosition = p_position;
    UpdateSquareValues();
    // InitBomb hides the number by scale 0 instead of opacity, so it takes a scale tween such as
    // the one in Pop to bring it out.
    ChangeSquareStatus(E_SquareStatus::InitBomb);
}

bool SudokuSquareController::QuorrelOwnsTextColor() const {
    if (!_quorrelAnim || !_quorrelAnim->IsAnimationRunning()) return false;
    const AB_LineBoxFillAnims variant = DataManager::ABTest()->LineBoxFillAnims();
    return variant == AB_LineBoxFillAnims::C_Cell_Quorrel || variant == AB_LineBoxFillAnims::F_Radial_Quorrel;
}

void SudokuSquareController::UpdateSquareValues() {
    // All nine notes are hidden and made plain first, so the code below only has to switch on
    // those that the data still holds.
    ResetNoteNumbersStyle();
    const SudokuSquareData* data = SquareData();
    if (!data) return;
    if (data->inputNumber != 0) {
        _valueLabel->SetText(std::to_string(data->inputNumber));
        // While the quorrel animation runs it fades the number's colour itself, and setting a
        // group here would cut into that. Only the colour is skipped; the digit above is already
        // updated.
        if (!QuorrelOwnsTextColor()) {
            const G group = !data->IsUserFillType()  ? G::board_text
                            : data->IsInputCorrect() ? G::board_text_correct
                                                     : G::board_text_error;
            _valueSkinModifier->ChangeColor(group);
        }
    } else {
        _valueLabel->SetText("");
        for (const NoteData& note : data->noteNumbersList) {
            if (note.isManualNote && note.noteValue >= 1 && note.noteValue <= 9)
                _noteNumbersList[note.noteValue - 1]->ShowForced(true);
        }
    }
    if (DataManager::Settings()->MagicNote()) UpdateMagicNotesValues();
}

void SudokuSquareController::ChangeSquareStatus(E_SquareStatus p_status, bool p_UseFade) {
    // A call during the flash is dropped whole: neither _squareStatus nor the colour changes, and
    // nothing is replayed later. A caller that needs the status has to set it again once
    // IsWrongNoteFlashRunning is false.
    if (_wrongNoteFlashAnimHandler.IsRunning()) return;  // the flash must not be cut short
    _squareStatus = p_status;
    switch (p_status) {
        case E_SquareStatus::InitStatus:
            _valueCanvasGroup->SetAlpha(0);
            _backgroundSkinModifier->ChangeColor(G::board_primary);
            break;
        case E_SquareStatus::InitBomb:
            _valueRectTransform->SetLocalScale({0, 0});
            _backgroundSkinModifier->ChangeColor(G::board_primary);
            break;
        case E_SquareStatus::NotSelected:
            _backgroundSkinModifier->ChangeColor(G::board_primary);
            break;
        case E_SquareStatus::Selected:
            _backgroundSkinModifier->ChangeColor(G::board_primary_dark);
            break;
        case E_SquareStatus::GridNeighborsRelated:
            _backgroundSkinModifier->ChangeColor(G::board_primary_light);
            break;
        case E_SquareStatus::NumberDuplicates:
            // p_UseFade matters for this status alone; the others switch their colour at once.
            if (p_UseFade) {
                _backgroundSkinModifier->FadeColor(G::board_text_duplicates, 1.0f);
            } else {
                _backgroundSkinModifier->ChangeColor(G::board_text_duplicates);
            }
            break;
        case E_SquareStatus::WrongNumberDuplicates:
            _backgroundSkinModifier->ChangeColor(G::board_primary_wrong);
            break;
        case E_SquareStatus::Reset:
            _valueCanvasGroup->SetAlpha(1);
            _backgroundSkinModifier->ChangeColor(G::board_primary);
            break;
    }
}

void SudokuSquareController::ActivateSquareGroup(bool p_state) { _squareObject->SetActive(p_state); }

void SudokuSquareController::HighlightSelectedNoteNumber(int32_t p_number) {
    // Note n sits at index n - 1, so 1 maps to 0 and 9 to 8. Other values, such as 0, are ignored
    // rather than read outside the array.
    if (p_number >= 1 && p_number <= 9) _noteNumbersList[p_number - 1]->HightlightSelectedNumber();
}

void SudokuSquareController::ResetSelectedNoteNumbers() {
    for (SudokuSquareNoteController* note : _noteNumbersList) note->ResetSelectedNumber();
}

void SudokuSquareController::ResetNoteNumbersStyle() {
    for (SudokuSquareNoteController* note : _noteNumbersList) note->ResetStyle();
}

void SudokuSquareController::UpdateMagicNotesValues() {
    const SudokuSquareData* data = SquareData();
    if (!data) return;
    // Only notes that are not manual follow this switch; manual ones are left as
    // UpdateSquareValues set them. ShowMagicNote makes the same selection but fades, and takes its
    // state from the caller.
    const bool visible = DataManager::GameData()->IsMagicNoteActive();
    for (const NoteData& note : data->noteNumbersList) {
        if (!note.isManualNote && note.noteValue >= 1 && note.noteValue <= 9)
            _noteNumbersList[note.noteValue - 1]->ShowForced(visible);
    }
}

void SudokuSquareController::ShowMagicNote(bool p_status) {
    const SudokuSquareData* data = SquareData();
    if (!data) return;
    for (const NoteData& note : data->noteNumbersList) {
        if (!note.isManualNote && note.noteValue >= 1 && note.noteValue <= 9)
            _noteNumbersList[note.noteValue - 1]->ShowFaded(p_status);
    }
}

void SudokuSquareController::KillValueTweens() {
    // The id is empty until Start has run, and then there is no tween of this cell to look for.
    if (!_tweenId.empty()) platform::Tweens::Current().Kill(_tweenId);
}

void SudokuSquareController::Flash(E_SkinGroup p_group, float p_backTime) {
    _backgroundSkinModifier->ForceChangeColor(p_group);
    // ForceChangeColor leaves skinGroup alone, so it still names the colour of the current status
    // and serves as the way back.
    _backgroundSkinModifier->FadeColor(_backgroundSkinModifier->skinGroup, p_backTime);
}

void SudokuSquareController::Pop(E_SkinGroup p_group) {
    KillValueTweens();
    _backgroundSkinModifier->ForceChangeColor(p_group);
    // Both scale tweens are queued at once: up to 1.3 in 0.3 s, then after a delay of the same 0.3
    // s back to 1 in 0.2 s, 0.5 s in all. If the first duration changes, the delay of the second
    // has to follow. The background takes 1.2 s and so outlasts the pop.
    platform::tween::Scale(*_valueRectTransform, 1.3f, 0.3).SetEase(Ease::OutQuad).SetId(_tweenId);
    platform::tween::Scale(*_valueRectTransform, 1.0f, 0.2)
        .SetEase(Ease::InSine)
        .SetDelay(0.3)
        .SetId(_tweenId);
    _backgroundSkinModifier->FadeColor(_backgroundSkinModifier->skinGroup, 1.2f);
}

void SudokuSquareController::AnimateSquare(E_SquareAnim p_anim) {
    switch (p_anim) {
        case E_SquareAnim::None:
            break;
        case E_SquareAnim::ForceInit:
            _valueCanvasGroup->SetAlpha(1);
            // Applying the kept group again replaces a colour that an effect may have left on
            // show.
            _backgroundSkinModifier->ChangeColor(_backgroundSkinModifier->skinGroup);
            break;
        case E_SquareAnim::Completed:
            // The wrong-note flash fades the same background, so it is stopped before a completion
            // effect starts.
            _wrongNoteFlashAnimHandler.Kill();
            switch (DataManager::ABTest()->LineBoxFillAnims()) {
                case AB_LineBoxFillAnims::C_Cell_Quorrel:
                case AB_LineBoxFillAnims::F_Radial_Quorrel:
                    Anim_Selected_Quorrel();
                    break;
                case AB_LineBoxFillAnims::D_Cell_Slam:
                case AB_LineBoxFillAnims::G_Radial_Slam:
                    Anim_Selected_Slam();
                    break;
                default:
                    Anim_Selected_Fade();
                    break;
            }
            break;
        case E_SquareAnim::BombWave:
            Flash(G::board_bomb_secondary, 0.3f);
            break;
        case E_SquareAnim::BombSquare:
            Pop(G::board_bomb_primary);
            break;
        case E_SquareAnim::FadeIn:
            KillValueTweens();
            platform::tween::Fade(_valueCanvasGroup, 1, TWEEN_FADE_TIME)
                .SetEase(Ease::OutQuad)
                .SetId(_tweenId);
            Flash(G::board_primary_highlight, 0.3f);
            break;
        case E_SquareAnim::FadeOut:
            KillValueTweens();
            platform::tween::Fade(_valueCanvasGroup, 0, 0.5).SetEase(Ease::OutQuad).SetId(_tweenId);
            break;
        case E_SquareAnim::AutoComplete:
            Pop(G::board_primary_dark);
            break;
    }
}

void SudokuSquareController::Anim_Selected_Fade() {
    // After a Reset status the background fades to the highlight and stays there; with another
    // status it flashes and returns to the kept group.
    if (_squareStatus == E_SquareStatus::Reset) {
        _backgroundSkinModifier->FadeColor(G::board_primary_highlight, 0.3f);
    } else {
        Flash(G::board_primary_highlight, 0.3f);
    }
}

void SudokuSquareController::Anim_Selected_Quorrel() {
    // The number's present group is handed over so that the animation can fade the text back to it
    // at the end.
    if (_quorrelAnim) _quorrelAnim->Animate(_valueSkinModifier->skinGroup);
}

void SudokuSquareController::Anim_Selected_Slam() {
    _slamAnimHandler.Start(this, C_Slam(), platform::StartMode::Ignore);
}

platform::Routine SudokuSquareController::C_Slam() {
    // The number grows for 0.3 s, holds until 0.4 s and drops back by 0.55 s. The wait below
    // equals that sum, so the handle counts as running for as long as the number moves; the two
    // have to be changed together.
    platform::tween::Scale(*_valueRectTransform, 1.5f, 0.3).SetEase(Ease::InSine).SetId(_tweenId);
    platform::tween::Scale(*_valueRectTransform, 1.0f, 0.15)
        .SetEase(Ease::OutBack)
        .SetDelay(0.4)
        .SetId(_tweenId);
    Flash(G::board_primary_dark, 1.2f);
    co_await Wait::Seconds(0.55);
}

void SudokuSquareController::Anim_WrongNoteNumber() {
    _wrongNoteFlashAnimHandler.Start(this, C_WrongNoteFlash(), platform::StartMode::Ignore);
}

platform::Routine SudokuSquareController::C_WrongNoteFlash() {
    // The group is read once before the first fade, so both rounds return to the colour the cell
    // had at the start. Two rounds of 0.2 s + 0.1 s make 0.6 s, during which ChangeSquareStatus
    // refuses changes.
    _wrongNumberSkinGroup = _backgroundSkinModifier->skinGroup;
    for (int flash = 0; flash < 2; ++flash) {
        _backgroundSkinModifier->FadeColor(G::board_primary_wrong, 0.2f);
        co_await Wait::Seconds(0.2);
        _backgroundSkinModifier->FadeColor(_wrongNumberSkinGroup, 0.1f);
        co_await Wait::Seconds(0.1);
    }
}

void SudokuSquareController::OnPointerDown(platform::PointerEventData&) {
    SudokuGameSO* game = DataManager::GameData();
    game->SetSelectedSquare(_squarePosition.x, _squarePosition.y);
    // Outside lightning mode a touch only selects the cell. In lightning mode a touch on a given
    // or correctly filled 7 passes 7 on as the lightning number, and a touch on another cell
    // enters the current lightning number, unless that is 0, which means none is picked.
    if (!game->IsLightningModeActive()) return;
    const SudokuSquareData* data = SquareData();
    if (!data) return;
    if (!data->IsUserFillType()) {
        game->SelectLightningNumber(data->inputNumber, _squarePosition);
    } else if (data->IsInputCorrect()) {
        game->SelectLightningNumber(data->inputNumber, _squarePosition);
        game->SetSelectedSquare(_squarePosition.x, _squarePosition.y);
    } else if (game->LightningNumber() != 0) {
        game->SetNumberToSquare(game->LightningNumber());
    }
}

}  // namespace gridlark
