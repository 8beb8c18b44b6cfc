#pragma once
// One tab of a tab bar: its caption, a selected or unselected look in the skin's colours, a marker and
// a switch for touch input.
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace platform

class SkinModifier;

class ScreenTabController final : public platform::Component {
  public:
    // Set with the scene.
    platform::Image* _tabImage = nullptr;
    platform::Text* _tabText = nullptr;
    platform::GameObject* _markerObject = nullptr;
    std::shared_ptr<const platform::Sprite> _selectedSprite;
    std::shared_ptr<const platform::Sprite> _unselectedSprite;
    SkinModifier* _tabSkinModifier = nullptr;
    SkinModifier* _textSkinModifier = nullptr;
    platform::CanvasGroup* _tabCanvasGroup = nullptr;

    void SetData(const std::string& p_caption, bool p_selected);
    void SetAsSelected(bool p_selected);
    void AllowInteraction(bool p_on);
    void ShowMarker(bool p_on);
};

}  // namespace gridlark
