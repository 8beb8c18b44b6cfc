#pragma once
// The registry's persistent stores in one table: each row says where its store sits in the start's
// load order and in the erase routines' order, and what each erase routine does to it; the entry adds
// how the store is loaded and deleted. The registry builder fills the table once; the registry's start
// and erase routines walk it.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/IDataContainer.h"

namespace gridlark {

class StoreTable {
  public:
    // What an erase routine does to a store: nothing, its own delete (as a rule file and defaults), or
    // only remove its file, so that the fields keep their values in memory.
    enum class E_Wipe : uint8_t { Keep, Delete, FileOnly };
    enum class E_EraseGroup : uint8_t { AccountRecover, EraseAll };

    struct Row {
        int load = 0;   // position in the load order, from 1
        int erase = 0;  // position in the erase routines' order, from 1; 0 for a store neither wipes
        E_Wipe accountRecover = E_Wipe::Delete;
        E_Wipe eraseAll = E_Wipe::Delete;
        std::string_view step = {};  // the load step's name, when it is not the store's type name
    };

    struct Entry {
        std::string name;  // the load step's name in "[DataManager] Loading {}"
        Row row;
        std::function<void()> load;
        std::function<void()> deleteData;
        const IDataContainer* file = nullptr;  // the store's own data file, for a file-only wipe

        E_Wipe Wipe(E_EraseGroup p_group) const {
            return p_group == E_EraseGroup::AccountRecover ? row.accountRecover : row.eraseAll;
        }
    };

    // Registers a store that keeps one data file through LoadData and DeleteData; returns the store.
    template <std::derived_from<IDataContainer> T>
    T* Add(T* p_store, Row p_row) {
        AddContainer(p_store, p_row);
        return p_store;
    }
    // Registers a store that is loaded and deleted by the members given; returns the store.
    template <class T>
    T* Add(T* p_store, Row p_row, void (T::*p_load)(), void (T::*p_delete)()) {
        _entries.push_back(Entry{
            .name = std::string(p_row.step),
            .row = p_row,
            .load = [p_store, p_load] { (p_store->*p_load)(); },
            .deleteData = [p_store, p_delete] { (p_store->*p_delete)(); },
        });
        return p_store;
    }

    // The entries that the group's routine wipes, in erase order.
    std::vector<const Entry*> EraseSteps(E_EraseGroup p_group) const;

    // Loads every store in order; a store that fails keeps its defaults and the next one still loads.
    void Load() const;
    // Runs the group's wipe of each store it touches, in order.
    void Erase(E_EraseGroup p_group) const;

  private:
    void AddContainer(IDataContainer* p_store, Row p_row);
    // The entries in load order.
    std::vector<const Entry*> LoadSteps() const;

    std::vector<Entry> _entries;
};

}  // namespace gridlark
