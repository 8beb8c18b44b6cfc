#pragma once
// The feature-introduction tutorial's progress.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class TutorialSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(TutorialSO)
    void Fields(auto& v) {
        v("currentTutorialStep", currentTutorialStep);
        v("_lightningModeTutoShown", _lightningModeTutoShown);
    }
    void ResetData() override;

    bool LightningModeTutoShown() const { return _lightningModeTutoShown; }
    // A won game may move the tutorial on; the steps arrive with the tutorial.
    void IfTutorialCanProgress();
    // The introductions the game screen and the action bar ask about; none shows until the tutorial arrives.
    bool CanShowRemoveAds() const { return false; }
    bool CanShowBombIntroduction() const { return false; }
    void BombsIntroduced();
    void CheckTutorialAvailable();
    void CompleteLightningModeTuto() { _lightningModeTutoShown = true; }

    int32_t currentTutorialStep = 0;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    bool _lightningModeTutoShown = false;
};

}  // namespace gridlark
