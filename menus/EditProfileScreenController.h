#pragma once
// The profile editor: a new name, and an avatar and its background colour picked from paged grids.
// Confirming stores the choice in the profile at once, sends it to the server and closes the screen.
#include <cstdint>
#include <vector>

#include "foundation/ScreenBase.h"

namespace gridlark {

namespace platform {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace platform

struct EditProfileAvatarSlot {
    platform::GameObject* groupObject = nullptr;
    platform::Image* avatarImage = nullptr;
    platform::Image* backgroundImage = nullptr;
    platform::GameObject* selectedBorder = nullptr;
    int32_t _avatarIndex = 0;
};

struct EditProfileColorSlot {
    platform::Image* backgroundImage = nullptr;
    platform::GameObject* selectedBorder = nullptr;
    int32_t _backgroundIndex = 0;
};

class EditProfileScreenController final : public ScreenBase {
  public:
    static constexpr int32_t AVATARS_PER_PAGE = 12;
    static constexpr int32_t COLORS_PER_PAGE = 4;
    static constexpr int32_t _maxAvatarsGroupIndex = 9;
    static constexpr int32_t _maxColorsGroupIndex = 6;
    static constexpr int NAME_LIMIT = 20;  // code points

    platform::InputField* nicknameInputField = nullptr;
    platform::Button* avatarsLeftButton = nullptr;
    platform::Button* avatarsRightButton = nullptr;
    std::vector<EditProfileAvatarSlot> avatarButtonsList;
    platform::Button* colorsLeftButton = nullptr;
    platform::Button* colorsRightButton = nullptr;
    std::vector<EditProfileColorSlot> colorButtonsList;
    int32_t SelectedAvatarId = 0;
    int32_t SelectedBackgroundId = 0;

    void ShowScreen(bool p_Open) override;
    void InitScreen();
    void AvatarsContentUpdate();
    void UpdateAvatarsButtons();
    void ColorsContentUpdate();
    void UpdateColorsButtons();
    void AvatarsLeftButton();
    void AvatarsRightButton();
    void ColorsLeftButton();
    void ColorsRightButton();
    void ChangeSelectedAvatarID(int32_t p_index);
    void ChangeSelectedBackgroundId(int32_t p_index);
    // Emoji and leading blanks go; the name is plain text.
    void CleanInputText();
    void ConfirmButton();
    int32_t AvatarsPage() const { return _cachedAvatarsGroupIndex; }
    int32_t ColorsPage() const { return _cachedColorsGroupIndex; }

  private:
    int32_t _cachedAvatarsGroupIndex = 0;
    int32_t _cachedColorsGroupIndex = 0;
};

void RegisterEditProfileScreen();

}  // namespace gridlark
