/*
 * Holds the registered stores as entries and walks them in two separate orders, one for loading
 * and one for erasing. Each walk collects pointers to the entries, sorts them by one position of
 * their rows and then calls what the entry was registered with. The pointers lead into the entry
 * vector, so no store may be added while a list of steps is in use.
 */
#include "foundation/StoreTable.h"

#include <algorithm>
#include <exception>

#include "foundation/DataManager.h"
#include "platform/core/Log.h"

namespace gridlark {
namespace {

using platform::Log;

std::vector<const StoreTable::Entry*> SortedBy(std::vector<const StoreTable::Entry*> p_entries,
                                               int StoreTable::Row::*p_position) {
    // The sort is not stable: entries with equal positions come out in no fixed order.
    std::ranges::sort(p_entries, {}, [p_position](const StoreTable::Entry* e) { return e->row.*p_position; });
    return p_entries;
}

}  // namespace

void StoreTable::AddContainer(IDataContainer* p_store, Row p_row) {
    _entries.push_back(Entry{
        .name = std::string(p_row.step.empty() ? p_store->TypeName() : p_row.step),
        .row = p_row,
        .load = [p_store] { p_store->LoadData(); },
        .deleteData = [p_store] { p_store->DeleteData(); },
        .file = p_store,
    });
}

std::vector<const StoreTable::Entry*> StoreTable::LoadSteps() const {
    std::vector<const Entry*> steps;
    for (const Entry& entry : _entries) steps.push_back(&entry);
    return SortedBy(std::move(steps), &Row::load);
}

std::vector<const StoreTable::Entry*> StoreTable::EraseSteps(E_EraseGroup p_group) const {
    std::vector<const Entry*> steps;
    for (const Entry& entry : _entries) {
        // Keep must be stated in the row: a wipe left at its default is Delete.
        if (entry.Wipe(p_group) != E_Wipe::Keep) steps.push_back(&entry);
    }
    return SortedBy(std::move(steps), &Row::erase);
}

void StoreTable::Load() const {
    for (const Entry* entry : LoadSteps()) {
        Log::Infof("[DataManager] Loading {}", entry->name);
        // Caught per store, so that one failure does not end the loop.
        try {
            entry->load();
        } catch (const std::exception& e) {
            Log::Errorf("[DataManager] {} could not be loaded ({}); it keeps its defaults", entry->name,
                        e.what());
        }
    }
}

void StoreTable::Erase(E_EraseGroup p_group) const {
    for (const Entry* entry : EraseSteps(p_group)) {
        if (entry->Wipe(p_group) == E_Wipe::Delete) {
            entry->deleteData();
        } else if (entry->file) {
            DataManager::DeleteFile(*entry->file);
        } else {
            Log::Errorf("[DataManager] {} has no data file of its own to delete; it is kept", entry->name);
        }
    }
}

}  // namespace gridlark
