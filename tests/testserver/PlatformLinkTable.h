#pragma once
// The platform accounts linked to game accounts ("provider:platform id" -> user id), kept in the world
// store's table "platform_links" so that a restarted server still recovers them.
#include <cstdint>
#include <map>
#include <string>

#include "WorldStore.h"

namespace gridlark::testserver {

using PlatformLinks = std::map<std::string, int64_t>;

// The stored links; a row whose user id is no number is left out.
PlatformLinks LoadPlatformLinks(WorldStore& io_store);
// Replaces the stored links with p_links; part of the transaction in hand.
void SavePlatformLinks(WorldStore& io_store, const PlatformLinks& p_links);

}  // namespace gridlark::testserver
