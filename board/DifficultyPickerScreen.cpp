/*
 * Builds the new-game menu and returns its screen component. A NewGameButtonsManager goes on the
 * root first, then a dimming underlay and a sheet are laid out, and the difficulty buttons are
 * made from one table, stacked downward. Taps run from a button's click listener straight to that
 * manager. The screen's own fields are filled in last, when the objects they point to exist.
 */
#include "board/DifficultyPickerScreen.h"

#include <functional>
#include <vector>

#include "board/BoardUi.h"
#include "board/NewGameButtonsManager.h"
#include "foundation/GameSkinsSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

DifficultyPickerScreen* BuildDifficultyPickerScreen(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    // Stays in scope until the return, so the batch spans the whole build, up to the last field
    // set on the screen.
    SceneManager::WakeBatch batch;
    GameObject* content = nullptr;
    GameObject* root = boardui::ScreenRoot(p_parent, "NewGameMenu", content);
    auto* buttons = root->AddComponent<NewGameButtonsManager>();
    Image* dim = boardui::SkinImage(root, "Underlay", G::underlay);
    dim->rectTransform().Stretch();
    dim->SetRaycastTarget(true);
    // The underlay is created after the content, so it is moved to the first place among the
    // children to lie behind the sheet.
    dim->gameObject()->SetSiblingIndex(0);
    Image* sheet = boardui::SkinImage(content, "Sheet", G::dialog_background_primary, 60);
    ui::Place(sheet->gameObject(), {0.5f, 0}, {0, -60}, {1080, 1080});
    sheet->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.35f), {0, 10}, 60);
    Text* title = boardui::KeyText(sheet->gameObject(), "Title", "new_game", 60, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, -80}, {900, 90});

    struct Choice {
        const char* key;
        const char* glyph;
        std::function<void()> action;
    };
    // One row per difficulty: the key names the button object and is also the text key of its
    // label. The lambdas copy the manager's pointer, as this function's locals are gone by the
    // time of a tap.
    const std::vector<Choice> choices{
        {"easy", "sentiment_satisfied", [buttons] { buttons->ButtonEasy(); }},
        {"medium", "sentiment_neutral", [buttons] { buttons->ButtonMedium(); }},
        {"hard", "whatshot", [buttons] { buttons->ButtonHard(); }},
        {"expert", "military_tech", [buttons] { buttons->ButtonExpert(); }},
    };
    // Offsets from the sheet's top, 170 apart for buttons 150 high: -200, -370, -540, -710. The
    // loop leaves y at -880, so Cancel lands at -890 and moves down by itself when a row is added.
    float y = -200;
    for (const Choice& choice : choices) {
        Button* button = boardui::SkinButton(sheet->gameObject(), choice.key, "", G::background_secondary,
                                             G::text_primary, 40, 48);
        ui::Place(button->gameObject(), {0.5f, 1}, {0, y}, {900, 150});
        Image* icon = boardui::Icon(button->gameObject(), "Icon", choice.glyph, 70, G::primary);
        ui::Place(icon->gameObject(), {0, 0.5f}, {90, 0}, {70, 70});
        Text* label = boardui::KeyText(button->gameObject(), "Label", choice.key, 48, G::text_primary, true);
        ui::SetRect(label->gameObject(), {0, 0}, {1, 1}, {160, 0}, {-40, 0});
        label->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
        boardui::Icon(button->gameObject(), "Chevron", "chevron_right", 60, G::grayscale)
            ->rectTransform()
            .SetAnchoredPosition({380, 0});
        button->onClick.AddListener(choice.action);
        y -= 170;
    }
    Button* cancel = boardui::SkinButton(sheet->gameObject(), "Cancel", "cancel",
                                         G::dialog_background_primary, G::grayscale_dark, 40, 44);
    ui::Place(cancel->gameObject(), {0.5f, 1}, {0, y - 10}, {500, 110});
    cancel->onClick.AddListener([buttons] { buttons->ButtonCancel(); });

    auto* screen = root->AddComponent<DifficultyPickerScreen>();
    screen->screenObject = content;
    screen->darkUnderlay = dim->gameObject();
    screen->screenType = E_ScreenType::Overlay;
    screen->cachedScreenName = E_ScreenName::NewGameWithProgress;
    screen->_newGameButtons = buttons;
    return screen;
}

}  // namespace gridlark
