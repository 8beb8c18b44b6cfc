#pragma once
// The more-games page, opened from the dashboard's feature button: one card per sibling game, each
// opening that game's store link in the browser (the links are settings).
#include "foundation/ScreenBase.h"

namespace gridlark {

class MoreGamesScreenController final : public ScreenBase {
  public:
    void PelliardButton();
    void BrackwynButton();
    void ButtonFennmark();
};

// Registers the page under FeatureMoreGames.
void RegisterMoreGamesScreen();

}  // namespace gridlark
