#pragma once
// Small builders for the board and menu screens: images and texts whose colours follow a skin group,
// icon glyphs, and labels that show a localization key in the current language.
#include <string>
#include <string_view>

#include "foundation/E_SkinGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/geometry/Color.h"
#include "platform/geometry/Vector2.h"

namespace gridlark::platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class MultiTargetButton;
class SkinModifier;

// Keeps a text label showing its key's text in the current language.
class LocalizedLabel final : public platform::Component {
  public:
    std::string key;
    platform::Text* label = nullptr;
    void Awake() override;
    void Start() override { Refresh(); }
    void Refresh();
};

namespace boardui {

// A skinned image (a rounded box when the radius is above 0).
platform::Image* SkinImage(platform::GameObject* p_parent, const std::string& p_name, E_SkinGroup p_group,
                           float p_radius = 0);
platform::Image* SkinCircle(platform::GameObject* p_parent, const std::string& p_name, E_SkinGroup p_group);
platform::Text* SkinText(platform::GameObject* p_parent, const std::string& p_name, const std::string& p_text,
                         float p_size, E_SkinGroup p_group, bool p_bold = false);
// A text showing a localization key.
platform::Text* KeyText(platform::GameObject* p_parent, const std::string& p_name, const std::string& p_key,
                        float p_size, E_SkinGroup p_group, bool p_bold = false);
// The text of a key in the current language with one placeholder ("{value}") replaced.
std::string KeyValueWith(const std::string& p_key, std::string_view p_placeholder, std::string_view p_value);
// A Material Icons glyph ("icon/<name>") tinted by a skin group.
platform::Image* Icon(platform::GameObject* p_parent, const std::string& p_name, const std::string& p_glyph,
                      float p_size, E_SkinGroup p_group);
// A rounded button with a skinned face; the label (when given) is a localization key.
platform::Button* SkinButton(platform::GameObject* p_parent, const std::string& p_name,
                             const std::string& p_key, E_SkinGroup p_face, E_SkinGroup p_label,
                             float p_radius, float p_fontSize);
// The same as the app's usual button: tints its face and fades its label by state, presses, clicks with a
// sound and locks itself for half a second after a click.
MultiTargetButton* MultiButton(platform::GameObject* p_parent, const std::string& p_name,
                               const std::string& p_key, E_SkinGroup p_face, E_SkinGroup p_label,
                               float p_radius, float p_fontSize);
SkinModifier* SkinOf(platform::Component* p_graphic);
// The colour of a skin group in the skin in force (for colours fixed at build time, such as shadows).
platform::Color SkinColor(E_SkinGroup p_group);
// That colour as "RRGGBB", for rich-text colour tags.
std::string SkinColorHex(E_SkinGroup p_group);
// A screen's root: its own canvas (sorted by the screen stack), raycaster and canvas group, with the
// content object (the screen's `screenObject`) under it.
platform::GameObject* ScreenRoot(platform::GameObject* p_parent, const std::string& p_name,
                                 platform::GameObject*& o_content);

// A pop-up's frame: the screen root, a dimming underlay that takes taps, and a rounded card of the given
// size in the middle of the content.
struct PopupFrame {
    platform::GameObject* root = nullptr;
    platform::GameObject* content = nullptr;
    platform::Image* underlay = nullptr;
    platform::Image* card = nullptr;
};
PopupFrame MessagePopup(platform::GameObject* p_parent, const std::string& p_name,
                        platform::Vector2 p_cardSize);

// The head of a message pop-up's card: a round badge with an icon glyph at the top, a bold title under it
// and a wrapped message under that. A title or message without a key is left empty for its screen to fill.
struct PopupHeadStyle {
    E_SkinGroup badgeColor{};
    std::string glyph{};
    float badgeTop = 0, badgeSize = 0, iconSize = 0;
    std::string titleKey{};
    float titleTop = 0, titleFontSize = 0, titleHeight = 0;
    std::string messageKey{};
    float messageTop = 0, messageWidth = 0, messageHeight = 0;
};
struct PopupHead {
    platform::Image* badge = nullptr;
    platform::Text* title = nullptr;
    platform::Text* message = nullptr;
};
PopupHead MessagePopupHead(platform::GameObject* p_card, const PopupHeadStyle& p_style);

}  // namespace boardui
}  // namespace gridlark
