/*
 * Drives a StoreTable with small fake stores that write each load or delete they receive into one
 * shared list. The fixture registers four of them with load numbers, erase numbers and wipe rules
 * that disagree with the order of registration. One test loads the table and checks call order and
 * log, the other erases by group and checks the planned steps, the calls made, the files left and
 * the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/StoreTable.h"
#include "platform/core/DataAsset.h"
#include "support/TempDataDir.h"

namespace gridlark {
namespace {

using testing::LogCapture;
using testing::WriteText;
using Wipe = StoreTable::E_Wipe;
using Group = StoreTable::E_EraseGroup;

// A store with a data file of its own that records what the table asks of it.
class RecordedSO final : public platform::DataAsset, public IDataContainer {
  public:
    // The list is held by reference and shared with the other stores, so a single vector shows the
    // order across them; it must outlive any call on the store.
    RecordedSO(std::vector<std::string>& p_calls, std::string p_file, bool p_loadThrows = false)
        : _calls(p_calls), _file(std::move(p_file)), _loadThrows(p_loadThrows) {}
    GRIDLARK_SERIALIZABLE(RecordedSO)
    void Fields(auto& v) { v("_value", _value); }
    void LoadData() override {
        // Recorded before the throw, so a load that fails still shows in the list.
        _calls.push_back("load " + _file);
        if (_loadThrows) throw std::runtime_error("bad file");
    }
    // Only records, so a file that disappears was removed by the table itself and not by this
    // call.
    void DeleteData() override { _calls.push_back("delete " + _file); }
    void ResetData() override {}
    std::string FileName() const override { return _file; }

  private:
    std::vector<std::string>& _calls;
    std::string _file;
    bool _loadThrows;
    int32_t _value = 0;
};

// A store without a data file of its own, loaded and deleted by members of other names.
class GroupSO final : public platform::DataAsset {
  public:
    explicit GroupSO(std::vector<std::string>& p_calls) : _calls(p_calls) {}
    void LoadGroupData() { _calls.push_back("load group"); }
    void DeleteGroupData() { _calls.push_back("delete group"); }

  private:
    std::vector<std::string>& _calls;
};

class StoreTableTest : public testing::TempDataDir {
  protected:
    // Registered out of both orders: loaded group, c, a, b; erased a, group, b, c. The stores a and b
    // are named by their type.
    StoreTableTest() {
        for (const char* file : {"a", "b", "c"}) WriteText(Path(file), "{}");
        auto* group = platform::DataAsset::Create<GroupSO>(calls);
        // No wipe rule is given, and the default calls DeleteData in both groups: "delete a" is
        // expected in each case below.
        table.Add(platform::DataAsset::Create<RecordedSO>(calls, "a"), {.load = 3, .erase = 1});
        // Keep takes b out of the AccountRecover steps; FileOnly in EraseAll removes b.zqgl.dev
        // without calling DeleteData.
        table.Add(platform::DataAsset::Create<RecordedSO>(calls, "b"),
                  {.load = 4, .erase = 3, .accountRecover = Wipe::Keep, .eraseAll = Wipe::FileOnly});
        // This store is no IDataContainer, so its load and delete members are passed along. With
        // no file of its own, FileOnly has nothing to remove and the table logs that it is kept.
        table.Add(group, {.load = 1, .erase = 2, .eraseAll = Wipe::FileOnly, .step = "group"},
                  &GroupSO::LoadGroupData, &GroupSO::DeleteGroupData);
        // The mirror of b: its file goes in AccountRecover and stays in EraseAll. Its load throws.
        table.Add(
            platform::DataAsset::Create<RecordedSO>(calls, "c", true),
            {.load = 2, .erase = 4, .accountRecover = Wipe::FileOnly, .eraseAll = Wipe::Keep, .step = "c"});
    }
    std::filesystem::path Path(const std::string& p_file) const {
        return StoreFolder() / (p_file + ".zqgl.dev");
    }

    std::vector<std::string> calls;
    StoreTable table;
};

TEST_F(StoreTableTest, LoadsInLoadOrderAndAStoreThatFailsDoesNotStopTheNext) {
    LogCapture log;
    table.Load();
    // Load numbers 1, 2, 3, 4 belong to group, c, a, b. The throw from c comes second, so a and b
    // prove that loading went on.
    EXPECT_EQ(calls, (std::vector<std::string>{"load group", "load c", "load a", "load b"}));
    // The failure line carries the exception's text in brackets. Stores a and b were given no step
    // name, so both are logged by type.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "[DataManager] Loading group",
                               "[DataManager] Loading c",
                               "[DataManager] c could not be loaded (bad file); it keeps its defaults",
                               "[DataManager] Loading RecordedSO",
                               "[DataManager] Loading RecordedSO",
                           }));
}

struct EraseCase {
    Group group;
    std::vector<std::string> steps;  // EraseSteps' names
    std::vector<std::string> calls;
    std::vector<std::string> filesLeft;
    const char* logLine;  // empty: nothing logged
};

TEST_F(StoreTableTest, EachGroupWipesItsStoresInEraseOrder) {
    // Erase numbers give a 1, group 2, b 3, c 4. AccountRecover drops b and EraseAll drops c, as
    // each is Keep there. A FileOnly store is still listed as a step but adds no delete call.
    const EraseCase cases[] = {
        {Group::AccountRecover,
         {"RecordedSO", "group", "c"},
         {"delete a", "delete group"},
         {"b.zqgl.dev"},
         ""},
        {Group::EraseAll,
         {"RecordedSO", "group", "RecordedSO"},
         {"delete a"},
         {"c.zqgl.dev"},
         "[DataManager] group has no data file of its own to delete; it is kept"},
    };
    for (const EraseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.group));
        // Both cases share one table and folder: the first removes c.zqgl.dev, which the second
        // expects to find, so files and calls start afresh.
        for (const char* file : {"a", "b", "c"}) WriteText(Path(file), "{}");
        calls.clear();
        std::vector<std::string> steps;
        // Asked before Erase and after the list is cleared, so a delete made while merely listing
        // the steps would show up in calls.
        for (const StoreTable::Entry* entry : table.EraseSteps(c.group)) steps.push_back(entry->name);
        EXPECT_EQ(steps, c.steps);

        LogCapture log;
        table.Erase(c.group);
        EXPECT_EQ(calls, c.calls);
        std::vector<std::string> left = StoreFiles();
        std::erase(left, "a.zqgl.dev");  // its recorded delete leaves the file alone
        EXPECT_EQ(left, c.filesLeft);
        // The whole log is compared, so an unexpected extra line fails too.
        EXPECT_EQ(log.Lines(), *c.logLine ? std::vector<std::string>{c.logLine} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace gridlark
