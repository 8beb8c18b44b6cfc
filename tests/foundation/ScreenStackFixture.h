#pragma once
// A headless app with the screen stack, the main UI's mode switch and the back key, and test screens
// registered for a few names: full screens (Game, Settings, Shop, Profile, ClubOverview) and overlays
// (GameOver, RaForBoosters, Popup_NoInternet, Popup_ExitGame). Each screen counts how often its
// opening logic ran; the game screen sets the Game mode when it opens, as the real one does.
#include <gtest/gtest.h>

#include <map>

#include "foundation/AndroidBackButtonManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreenFrame.h"
#include "foundation/ScreensManager.h"
#include "menus/MainUIGroupsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "support/TestApp.h"

namespace gridlark::testing {

class CountingScreen : public ScreenBase {
  public:
    int opened = 0;
    void ShowScreen(bool p_Open) override {
        ScreenBase::ShowScreen(p_Open);
        if (!p_Open) return;
        ++opened;
        if (cachedScreenName == E_ScreenName::Game && MainUIGroupsManager::Instance) {
            MainUIGroupsManager::Instance->ChangeGroupMode(E_UIGroupMode::Game);
        }
    }
    void AllowBackKey(bool p_allow) { SetCanBackButtonCloseScreen(p_allow); }
};

class ScreenStackFixture : public ::testing::Test {
  protected:
    ScreenStackFixture() {
        for (auto [name, type] : kScreens) {
            ScreenCatalog::Register(name, [name, type](platform::GameObject* p_parent) -> ScreenBase* {
                platform::GameObject* content = nullptr;
                ScreenFrame frame = ScreenFrame::Make(p_parent, std::string(ScreenNameText(name)), type,
                                                      type == E_ScreenType::Overlay);
                content = frame.content;
                // Something to tap: the content's full-size image.
                platform::ui::CreateImage(content, "Panel", platform::Color::White())
                    ->rectTransform()
                    .Stretch();
                return frame.Finish<CountingScreen>(name);
            });
        }
        ScreenCatalog::RegisterAlias(E_ScreenName::TrophiesAwards, E_ScreenName::Profile,
                                     [this](ScreenBase&) { ++awardsPreSteps; });
        GameObject* canvas = BuildMasterCanvas()->gameObject();
        mainUi = canvas->AddComponent<MainUIGroupsManager>();
        screens = BuildScreenLayer(canvas);
        screens->SetMainUi(mainUi);
        back = AndroidBackButtonManager::Instance;
        app.RunFrames(1);
    }
    ~ScreenStackFixture() override { ScreenCatalog::Clear(); }

    using GameObject = platform::GameObject;
    CountingScreen* Screen(E_ScreenName p_name) { return screens->GetScreen<CountingScreen>(p_name); }
    bool IsOpen(E_ScreenName p_name) { return Screen(p_name)->IsScreenOpen(); }
    E_UIGroupMode Mode() const { return mainUi->GroupMode(); }

    static constexpr std::pair<E_ScreenName, E_ScreenType> kScreens[] = {
        {E_ScreenName::Game, E_ScreenType::Full},
        {E_ScreenName::Settings, E_ScreenType::Full},
        {E_ScreenName::Shop, E_ScreenType::Full},
        {E_ScreenName::Profile, E_ScreenType::Full},
        {E_ScreenName::ClubOverview, E_ScreenType::Full},
        {E_ScreenName::Leaderboards, E_ScreenType::Full},
        {E_ScreenName::GameOver, E_ScreenType::Overlay},
        {E_ScreenName::RaForBoosters, E_ScreenType::Overlay},
        {E_ScreenName::Popup_NoInternet, E_ScreenType::Overlay},
        {E_ScreenName::Popup_ExitGame, E_ScreenType::Overlay},
    };

    TestApp app;
    MainUIGroupsManager* mainUi = nullptr;
    AndroidBackButtonManager* back = nullptr;
    ScreensManager* screens = nullptr;
    int awardsPreSteps = 0;
};

}  // namespace gridlark::testing
