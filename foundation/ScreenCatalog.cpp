/*
 * Keeps one table from a screen name to the entry that tells how to build the screen or, for an
 * alias, which other name builds it.
 */
#include "foundation/ScreenCatalog.h"

#include "platform/core/Log.h"

namespace gridlark {

std::map<E_ScreenName, ScreenCatalog::Entry>& ScreenCatalog::Table() {
    // Made on first use, so registration works even from code that runs during static
    // initialisation.
    static std::map<E_ScreenName, Entry> table;
    return table;
}

void ScreenCatalog::Register(E_ScreenName p_name, ScreenBuilder p_builder, ScreenPreStep p_preStep,
                             bool p_buildAtStart) {
    if (p_name == E_ScreenName::None || p_name == E_ScreenName::LoadOverlay || !p_builder) {
        platform::Log::Errorf("[ScreensManager] Cannot register screen {}", static_cast<int32_t>(p_name));
        return;
    }
    Table()[p_name] = Entry{p_name, std::move(p_builder), std::move(p_preStep), p_buildAtStart};
}

void ScreenCatalog::RegisterAlias(E_ScreenName p_alias, E_ScreenName p_screen, ScreenPreStep p_preStep) {
    if (p_alias == E_ScreenName::None || p_alias == E_ScreenName::LoadOverlay || p_alias == p_screen) {
        platform::Log::Errorf("[ScreensManager] Cannot register screen {}", static_cast<int32_t>(p_alias));
        return;
    }
    // The target name is not looked up, so an alias may be registered before its screen.
    Table()[p_alias] = Entry{p_screen, {}, std::move(p_preStep), false};
}

const ScreenCatalog::Entry* ScreenCatalog::Find(E_ScreenName p_name) {
    auto it = Table().find(p_name);
    // The pointer stays valid while other names are added, since map nodes do not move; Clear ends
    // it.
    return it == Table().end() ? nullptr : &it->second;
}

const std::map<E_ScreenName, ScreenCatalog::Entry>& ScreenCatalog::Entries() { return Table(); }

void ScreenCatalog::Clear() { Table().clear(); }

}  // namespace gridlark
