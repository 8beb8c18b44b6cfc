#pragma once
// Builds what the two new-game menus share: the frame (underlay, the menu's new-game button with its
// close mark, the column with its rows' group and restart row) and the plain difficulty buttons.
#include <functional>
#include <vector>

#include "board/NewGameMenuScreen.h"
#include "foundation/E_SudokuDifficulty.h"

namespace gridlark::platform {
class GameObject;
}

namespace gridlark {

namespace newgamemenu {

// The parts of a menu that its own builder goes on with.
struct Frame {
    platform::GameObject* root = nullptr;
    platform::GameObject* anchor = nullptr;  // where the menu's new-game button sits
    platform::GameObject* column = nullptr;  // rows hang from its top
    platform::GameObject* difficulties = nullptr;
    platform::GameObject* restart = nullptr;
    platform::GameObject* cancel = nullptr;  // the close mark on the menu's new-game button
};

inline constexpr float kButtonWidth = 860;
inline constexpr float kRowPitch = 184;
// The column's bottom edge lies this far from the new-game button's.
inline constexpr float kColumnBelowButton = -20;

// The four playable difficulties with their handlers, top to bottom.
struct Difficulty {
    const char* key;
    E_SudokuDifficulty difficulty;
    void (NewGameButtonsManager::*handler)();
};
const std::vector<Difficulty>& Difficulties();

// Under a screen's root and content, the frame every menu has, its column collapsed to the given height;
// sets the screen's shared fields.
Frame BuildFrame(NewGameMenuScreen* p_screen, platform::GameObject* p_root, platform::GameObject* p_content,
                 float p_collapsed);
// A difficulty button with its name in the middle, at the given distance from the group's top.
platform::GameObject* BuildPlainButton(platform::GameObject* p_group, const char* p_name, const char* p_key,
                                       float p_y, std::function<void()> p_action);

}  // namespace newgamemenu

}  // namespace gridlark
