/*
 * Keeps the open screens in a vector used as a stack, and the known ones in a map filled from the
 * catalog on first request. Showing a screen pushes it, takes its sorting order from the stack
 * depth and deactivates the screen beneath a full one. Closing pops it, chooses the group mode for
 * the new top and reactivates that screen if it was hidden. The main UI's bars are placed once the
 * stack and the canvas orders are final, because their order is worked out from both.
 */
#include "foundation/ScreensManager.h"

#include <algorithm>

#include "foundation/AndroidBackButtonManager.h"
#include "foundation/LoadOverlayScreenController.h"
#include "foundation/ScreenCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

using namespace platform;

void ScreensManager::Awake() {
    // Set before the loop so that code run by the screen builders can already reach the manager.
    Instance = this;
    for (const auto& [name, entry] : ScreenCatalog::Entries()) {
        if (entry.buildAtStart) GetScreen(name);
    }
    if (!GameLoadOverlay) GameLoadOverlay = BuildLoadOverlay(Root());
}

void ScreensManager::OnDestroy() {
    // A manager that has since taken over Instance in its own Awake keeps it.
    if (Instance == this) Instance = nullptr;
}

GameObject* ScreensManager::Root() { return screensRoot ? screensRoot : gameObject(); }

ScreenBase* ScreensManager::GetScreen(E_ScreenName p_name) {
    if (auto it = _screensDictionary.find(p_name); it != _screensDictionary.end()) return it->second;
    return Build(p_name);
}

ScreenBase* ScreensManager::Build(E_ScreenName p_name) {
    const ScreenCatalog::Entry* entry = ScreenCatalog::Find(p_name);
    if (!entry) return nullptr;
    ScreenBase* screen = nullptr;
    // An entry with a builder makes its own object; one without names another entry in its screen
    // field. That target is followed only if it has a builder, so an entry pointing to itself or
    // to another alias gives null instead of recursing.
    if (entry->build) {
        screen = entry->build(Root());
    } else if (const ScreenCatalog::Entry* target = ScreenCatalog::Find(entry->screen);
               target && target->build) {
        screen = GetScreen(entry->screen);  // an alias shares the object of the name it points to
    }
    // An aliased screen ends up in the map under both names. A failed build is not stored, so the
    // next request tries again.
    if (screen) _screensDictionary[p_name] = screen;
    return screen;
}

void ScreensManager::RegisterScreen(E_ScreenName p_name, ScreenBase* p_screen) {
    // Null is ignored and leaves an existing entry alone. Replacing changes only the map: a
    // replaced screen that is on the stack stays there until it is closed.
    if (p_screen) _screensDictionary[p_name] = p_screen;
}

void ScreensManager::SetGroupMode(E_UIGroupMode p_mode) {
    if (_mainUi) _mainUi->ChangeGroupMode(p_mode);
}

void ScreensManager::RaiseToTop(ScreenBase& p_screen) {
    if (auto* canvas = p_screen.GetComponent<Canvas>()) {
        // The screen must already be on the stack, since the size counts it. The first screen gets
        // 100 + 2 = 102 and the second 104, which leaves 103 for the bars. After a pop the same
        // sum gives the new top the order it had at that depth.
        canvas->SetSortingOrder(kScreenSortingBase + 2 * static_cast<int>(_queuedScreensList.size()));
    }
}

void ScreensManager::PlaceMainUI() {
    if (!_mainUi) return;
    // With no full screen and no game screen on the stack the bars stay at 101, below the first
    // screen's 102.
    int order = kScreenSortingBase + 1;
    for (auto it = _queuedScreensList.rbegin(); it != _queuedScreensList.rend(); ++it) {
        const ScreenBase* screen = *it;
        // Pop-ups are passed over on the way down: with a full screen at 102 and a pop-up at 104,
        // the bars get 103.
        if (screen->screenType != E_ScreenType::Full && screen->cachedScreenName != E_ScreenName::Game)
            continue;
        // A matching screen without a canvas still ends the search, and the bars stay at 101.
        if (const auto* canvas = screen->GetComponent<Canvas>()) order = canvas->sortingOrder() + 1;
        break;
    }
    _mainUi->SetBarsSortingOrder(order);
}

void ScreensManager::ShowScreen(E_ScreenName p_ScreenName) {
    ScreenBase* screen = GetScreen(p_ScreenName);
    if (!screen) {
        Log::Errorf("[ScreensManager] No screen registered for {} ({})", ScreenNameText(p_ScreenName),
                    static_cast<int32_t>(p_ScreenName));
        return;
    }
    if (SetCustomKey) SetCustomKey("ScreenOpen", ScreenNameText(p_ScreenName));
    if (const ScreenCatalog::Entry* entry = ScreenCatalog::Find(p_ScreenName); entry && entry->preStep) {
        entry->preStep(*screen);
    }
    // Read before the push, while back() is still the previous top.
    ScreenBase* beneath = _queuedScreensList.empty() ? nullptr : _queuedScreensList.back();
    _currentScreen = screen;
    _queuedScreensList.push_back(screen);
    RaiseToTop(*screen);
    screen->ShowScreen(true);
    if (screen->screenType == E_ScreenType::Full) {
        SetGroupMode(E_UIGroupMode::Other);
        // The same screen pushed twice stays open: it is both the top and the entry beneath.
        if (beneath && beneath != screen) beneath->ActivateScreen(false);
    }
    PlaceMainUI();
}

void ScreensManager::CloseCurrentScreen() {
    if (_queuedScreensList.empty()) return;
    if (AndroidBackButtonManager::Instance)
        AndroidBackButtonManager::Instance->BlockBackBehaviourByTime(0.5f);
    ScreenBase* closing = _queuedScreensList.back();
    closing->ShowScreen(false);
    _queuedScreensList.pop_back();
    if (_queuedScreensList.empty()) {
        // The last screen is gone, so there is nothing to reactivate.
        SetGroupMode(E_UIGroupMode::Dashboard);
        PlaceMainUI();
        return;
    }
    _currentScreen = _queuedScreensList.back();
    // The game's mode comes back whenever the game screen (or the boosters offer beneath it) is what the
    // player returns to, whether or not the closed screen had hidden it.
    const bool backToGame = _currentScreen->cachedScreenName == E_ScreenName::Game ||
                            IsScreenAtQueue(E_ScreenName::RaForBoosters);
    // The boosters offer counts anywhere in the stack, not only on top. A top that is neither full
    // nor covered by this test, such as a pop-up left under another pop-up, keeps the current
    // mode.
    if (backToGame) {
        SetGroupMode(E_UIGroupMode::Game);
    } else if (_currentScreen->screenType == E_ScreenType::Full) {
        SetGroupMode(E_UIGroupMode::Other);
    }
    // A screen that stayed visible under a pop-up is still open and needs nothing more.
    if (!_currentScreen->IsScreenOpen()) {
        if (_currentScreen->cachedScreenName == E_ScreenName::ClubOverview) {
            // The club overview is opened afresh, alone, on the tab its store holds.
            CloseAllScreens();
            // The stack is empty by now, so the overview becomes its first entry, with order 102.
            ShowScreen(E_ScreenName::ClubOverview);
        } else {
            RaiseToTop(*_currentScreen);
            _currentScreen->ActivateScreen(true);
        }
    }
    // Comes after RaiseToTop, because the bars' order is read from the canvas of a stacked screen.
    PlaceMainUI();
    if (_mainUi) _mainUi->UpdateMenuItemFromClosingScreens();
}

void ScreensManager::CloseAllScreens() {
    // A screen's close may open or close others: walk a copy.
    const std::vector<ScreenBase*> screens = _queuedScreensList;
    for (ScreenBase* screen : screens) screen->ShowScreen(false);
    _queuedScreensList.clear();
    // The group mode and _currentScreen stay as they were. A caller that wants another mode sets
    // it, as SoftCloseManager does with Dashboard.
    PlaceMainUI();
}

void ScreensManager::CloseQueuedScreens(int p_screensAmount) {
    // A negative amount closes nothing, and 5 with three screens open closes three.
    const int count = std::clamp(p_screensAmount, 0, static_cast<int>(_queuedScreensList.size()));
    for (int i = 0; i < count; ++i) CloseCurrentScreen();
}

void ScreensManager::HideQueuedScreens() {
    if (_queuedScreensList.size() < 2) return;
    // The hidden screens keep their places in the stack, so CloseCurrentScreen can reactivate each
    // one that is not open when it becomes the top.
    for (size_t i = 0; i + 1 < _queuedScreensList.size(); ++i) _queuedScreensList[i]->ShowScreen(false);
}

bool ScreensManager::IsPlayerAtScreen(E_ScreenName p_name) const {
    // The stack is checked too, because _currentScreen still points to the last closed screen once
    // the stack is empty.
    return !_queuedScreensList.empty() && _currentScreen && _currentScreen->cachedScreenName == p_name;
}

bool ScreensManager::IsScreenAtQueue(E_ScreenName p_name) const {
    return std::any_of(_queuedScreensList.begin(), _queuedScreensList.end(),
                       [p_name](const ScreenBase* s) { return s->cachedScreenName == p_name; });
}

std::vector<E_ScreenName> ScreensManager::OpenScreens() const {
    std::vector<E_ScreenName> names;
    for (const ScreenBase* screen : _queuedScreensList) names.push_back(screen->cachedScreenName);
    return names;
}

void ScreensManager::ActivateGameLoadOverlay(bool p_State) {
    if (GameLoadOverlay) GameLoadOverlay->ShowScreen(p_State);
}

bool ScreensManager::IsGameLoadOverlayShown() const {
    return GameLoadOverlay && GameLoadOverlay->IsScreenOpen();
}

ScreensManager* BuildScreenLayer(GameObject* p_masterCanvas) {
    GameObject* layer = ui::CreateStretched(p_masterCanvas, "Screens");
    // Keeping the layer inactive puts off Awake, which builds screens, until screensRoot is set
    // and both components are attached.
    layer->SetActive(false);
    auto* screens = layer->AddComponent<ScreensManager>();
    screens->screensRoot = layer;
    layer->AddComponent<AndroidBackButtonManager>();
    layer->SetActive(true);
    return screens;
}

}  // namespace gridlark
