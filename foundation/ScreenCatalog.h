#pragma once
// How screens come into the game: each subsystem registers a builder per screen name at start-up
// (before the dashboard scene loads), and the screen stack builds a screen the first time it is asked
// for it (or when it wakes, for screens that must exist from the start). Several names may lead to one
// screen object (tabs of one screen): they are aliases with their own pre-step.
//
//   ScreenCatalog::Register(E_ScreenName::Profile, BuildProfileScreen, [](ScreenBase& s) { ... });
//   ScreenCatalog::RegisterAlias(E_ScreenName::TrophiesAwards, E_ScreenName::Profile, preStep);
#include <functional>
#include <map>

#include "foundation/E_ScreenName.h"

namespace gridlark {

namespace platform {
class GameObject;
}
class ScreenBase;

// Builds the screen's objects under the parent and returns its (not yet woken or already woken) screen.
using ScreenBuilder = std::function<ScreenBase*(platform::GameObject* p_parent)>;
// Runs before the screen opens under a name (selects a tab).
using ScreenPreStep = std::function<void(ScreenBase& p_screen)>;

class ScreenCatalog {
  public:
    struct Entry {
        E_ScreenName screen = E_ScreenName::None;  // the name whose builder makes the object
        ScreenBuilder build;                       // empty for an alias
        ScreenPreStep preStep;
        bool buildAtStart = false;
    };

    // A second registration of a name replaces the first.
    static void Register(E_ScreenName p_name, ScreenBuilder p_builder, ScreenPreStep p_preStep = {},
                         bool p_buildAtStart = false);
    static void RegisterAlias(E_ScreenName p_alias, E_ScreenName p_screen, ScreenPreStep p_preStep = {});
    static const Entry* Find(E_ScreenName p_name);
    static const std::map<E_ScreenName, Entry>& Entries();
    static void Clear();  // tests

  private:
    static std::map<E_ScreenName, Entry>& Table();
};

}  // namespace gridlark
