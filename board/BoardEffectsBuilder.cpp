/*
 * Builds the visual feedback that appears over the board: one encouraging message and three pools
 * of small labels for experience, score and combo. The message is a finished object that starts
 * hidden, whereas each pool receives a function that makes one label, the label's size and the
 * parent to put it under. BuildBoardEffects ties these to the game screen and to the systems held
 * by the shared game data, which must therefore be available before it is called. Animation and
 * timing are left to the components created here; this code only sets up their objects and
 * references.
 */
#include "board/BoardEffectsBuilder.h"

#include "board/BoardMiniPopupPools.h"
#include "board/EncouragingMessageController.h"
#include "board/GameScreenController.h"
#include "engine/SudokuGameSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {
namespace {

using namespace platform;
using boardui::Icon;
using boardui::SkinCircle;
using boardui::SkinImage;
using boardui::SkinText;
using G = E_SkinGroup;

// The colour is read from the skin at the time of the call and passed on as a plain value.
Color ShadowOf(G p_group, float p_alpha) { return boardui::SkinColor(p_group).WithAlpha(p_alpha); }

EncouragingMessageController* BuildEncouragingMessage(GameObject* p_board) {
    GameObject* root = ui::CreateStretched(p_board, "EncouragingMessage");
    // The controller sits on the stretched root and not on the pill, so it stays on an active
    // object while the pill is switched off.
    auto* message = root->AddComponent<EncouragingMessageController>();
    Image* pill = SkinImage(root, "Pivot", G::dialog_background_primary, 70);
    ui::Place(pill->gameObject(), {0.5f, 0.5f}, {0, 0}, {760, 170});
    pill->SetShadow(ShadowOf(G::board_border_primary_darker, 0.35f), {0, -10}, 40);
    // The controller is given the pill's transform and canvas group, so moving or fading the
    // message leaves the root as it is.
    message->_messagePivot = &pill->rectTransform();
    message->_messageCanvasGroup = pill->gameObject()->AddComponent<CanvasGroup>();
    message->_emojiImage = SkinText(pill->gameObject(), "Emoji", "", 96, G::text_primary);
    message->_emojiImage->SetRichText(true);
    ui::Place(message->_emojiImage->gameObject(), {0, 0.5f}, {40, 0}, {140, 140});
    message->_messageText = SkinText(pill->gameObject(), "Text", "", 84, G::primary, true);
    // Stretched over the pill with 190 kept free on the left for the emoji and 40 on the right,
    // which leaves 760 - 190 - 40 = 530 for the word.
    ui::SetRect(message->_messageText->gameObject(), {0, 0}, {1, 1}, {190, 0}, {-40, 0});
    // One line beside the emoji, smaller where the language's word is long.
    message->_messageText->SetWrap(false);
    message->_messageText->SetAutoSize(true, 56, 84);
    message->_emojiList = {"star", "thumbs_up", "clap", "fire", "cool"};
    // Hidden last, once all references are set; the message has to activate the pill to be seen.
    pill->gameObject()->SetActive(false);
    return message;
}

// A label's root: at the top-left anchor of the board like the cells, pivoted at its centre.
GameObject* LabelRoot(GameObject* p_parent, const char* p_name, Vector2 p_size) {
    GameObject* root = ui::CreateObject(p_parent, p_name);
    ui::Place(root, {0, 1}, {0, 0}, p_size);
    // A position given to the label is thus its middle, and scaling spreads evenly to all sides. A
    // label 96 wide placed at x = 100 covers 52 to 148.
    root->rectTransform().SetPivot({0.5f, 0.5f});
    return root;
}

// Adds the parts the three kinds of label share. Element must be a component with _pivot and
// _canvasGroup fields, and p_root must not have a canvas group yet.
template <class Element>
Element* LabelOf(GameObject* p_root) {
    auto* label = p_root->AddComponent<Element>();
    label->_pivot = &p_root->rectTransform();
    label->_canvasGroup = p_root->AddComponent<CanvasGroup>();
    // A new label is invisible until its alpha is raised, so it does not flash at the board's
    // corner before it is positioned.
    label->_canvasGroup->SetAlpha(0);
    return label;
}

// Each size is used twice, by the function that makes the label and as the pool's _templateSize.
// Sharing the constant keeps the two equal.
constexpr Vector2 kExperienceSize{96, 96}, kScoreSize{240, 70}, kComboSize{260, 64};

BoardMiniPopupExperienceElement* MakeExperienceLabel(GameObject* p_parent) {
    GameObject* root = LabelRoot(p_parent, "ExperiencePopup", kExperienceSize);
    Image* disc = SkinCircle(root, "Disc", G::dialog_background_primary);
    disc->rectTransform().Stretch();
    disc->SetShadow(ShadowOf(G::board_border_primary_darker, 0.3f), {0, -4}, 14);
    Icon(disc->gameObject(), "Star", "star", 70, G::text_shop_offer);
    return LabelOf<BoardMiniPopupExperienceElement>(root);
}

BoardMiniPopupScoreElement* MakeScoreLabel(GameObject* p_parent) {
    GameObject* root = LabelRoot(p_parent, "ScorePopup", kScoreSize);
    auto* label = LabelOf<BoardMiniPopupScoreElement>(root);
    // The size comes from the element's own constant, so the label is built with the same value
    // the class uses.
    label->_scoreText = SkinText(root, "Value", "", BoardMiniPopupScoreElement::kFontSize, G::primary, true);
    label->_scoreText->rectTransform().Stretch();
    return label;
}

BoardMiniPopupComboElement* MakeComboLabel(GameObject* p_parent) {
    GameObject* root = LabelRoot(p_parent, "ComboPopup", kComboSize);
    auto* label = LabelOf<BoardMiniPopupComboElement>(root);
    // A corner radius of half the height, 64 / 2 = 32, gives the pill fully round ends.
    Image* pill = SkinImage(root, "Pill", G::primary, kComboSize.y / 2);
    ui::Place(pill->gameObject(), {0.5f, 0.5f}, {0, 0}, kComboSize);
    // The container is the pill while _pivot is the root, so the pill can be widened without
    // changing the rectangle that positions the label.
    label->_textContainer = &pill->rectTransform();
    label->_comboText = SkinText(pill->gameObject(), "Value", "", 36, G::dialog_background_primary, true);
    label->_comboText->rectTransform().Stretch();
    // Measured on one line: the pill grows to the text, the text never wraps inside a narrower pill.
    label->_comboText->SetWrap(false);
    return label;
}

// Pool has to be named by the caller, while Element is deduced from p_make. A function that makes
// the wrong kind of label fails to compile at the _template assignment. No label is made here: the
// pool only keeps the function. It is returned so that the caller can set the one field that
// differs between pools, its source system.
template <class Pool, class Element>
Pool* BuildPool(GameObject* p_labels, GameScreenController* p_screen, const char* p_name,
                Element* (*p_make)(GameObject*), Vector2 p_size) {
    auto* pool = ui::CreateObject(p_labels, p_name)->AddComponent<Pool>();
    pool->_template = p_make;
    pool->_templateSize = p_size;
    // The labels go under the shared layer and not under the pool's own object, so all three kinds
    // use the same coordinates.
    pool->_poolParent = p_labels;
    pool->_gameBoard = p_screen;
    return pool;
}

}  // namespace

// Call it once for a board, since every call adds another message and another set of pools. The
// message is created before the label layer, so the labels come later among the board's children
// and are drawn above it.
void BuildBoardEffects(GameObject* p_board, GameScreenController* p_screen) {
    SudokuGameSO* game = DataManager::GameData();
    p_screen->_encouragingMessage = BuildEncouragingMessage(p_board);
    p_screen->_miniPopupsTriggerSO = game->MiniPopupsTrigger();
    // The labels share the cells' space: the board's card, its top-left corner the anchor of both.
    GameObject* labels = ui::CreateStretched(p_board, "MiniPopups");
    BuildPool<BoardMiniPopupExperiencePool>(labels, p_screen, "ExperiencePool", &MakeExperienceLabel,
                                            kExperienceSize)
        ->_experienceSystemSO = game->ExperienceSystem();
    BuildPool<BoardMiniPopupScorePool>(labels, p_screen, "ScorePool", &MakeScoreLabel, kScoreSize)
        ->_scoreSystemSO = game->ScoreSystem();
    BuildPool<BoardMiniPopupComboPool>(labels, p_screen, "ComboPool", &MakeComboLabel, kComboSize)
        ->_comboCounterSO = game->ComboCounter();
}

}  // namespace gridlark
