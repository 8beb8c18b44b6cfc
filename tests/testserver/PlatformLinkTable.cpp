/*
 * Moves the whole map of platform links between memory and one table of the world store. Saving
 * rewrites the table completely, and loading rebuilds the map from its rows, turning the id's text
 * back into a number.
 */
#include "PlatformLinkTable.h"

#include <charconv>
#include <iostream>

namespace gridlark::testserver {
namespace {

void MakeTable(WorldStore& io_store) {
    io_store.FeatureTable("platform_links", "link TEXT PRIMARY KEY, user_id INTEGER NOT NULL");
}

}  // namespace

PlatformLinks LoadPlatformLinks(WorldStore& io_store) {
    PlatformLinks links;
    // The table is first made by a save, so a store without it simply has no links.
    if (!io_store.HasFeatureTable("platform_links")) return links;
    for (const auto& row : io_store.FeatureRows("SELECT link, user_id FROM platform_links")) {
        int64_t userId = 0;
        const std::string& text = row[1];
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), userId);
        // from_chars stops at the first character that doesn't fit: "12x" yields 12 without an
        // error, and only the end pointer shows the leftover.
        if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
            std::cerr << "gridlark-testserver: a platform link without a user id is left out\n";
            continue;
        }
        links[row[0]] = userId;
    }
    return links;
}

void SavePlatformLinks(WorldStore& io_store, const PlatformLinks& p_links) {
    // The DELETE below needs the table to exist, even on the first save.
    MakeTable(io_store);
    io_store.FeatureWrite("DELETE FROM platform_links");
    for (const auto& [link, userId] : p_links)
        io_store.FeatureWrite("INSERT INTO platform_links (link, user_id) VALUES (?, ?)",
                              {link, std::to_string(userId)});
}

}  // namespace gridlark::testserver
