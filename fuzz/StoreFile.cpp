// The data files of the stores as the registry's start reads them. The first byte picks the store's file,
// the second how the rest is written there: as a development file (plain JSON), as a production file taken
// as it stands (Base64 and cipher), or as JSON that is encrypted first, under the game's password or under
// the device id (the fallback password), so that the fields' readers see it too.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/DataRegistry.h"
#include "foundation/DataManager.h"
#include "foundation/EncryptionUtility.h"
#include "foundation/StoreTable.h"
#include "platform/device/Device.h"
#include "platform/storage/AtomicFile.h"
#include "support/FuzzWorld.h"
#include "tests/support/StoreFileNames.h"

namespace {

using gridlark::DataManager;
using gridlark::EncryptionUtility;

// Every file a store of the registry reads, the old shared file of the two bid-floor stores among them.
const std::vector<std::string_view> kStoreFiles = [] {
    std::vector<std::string_view> names(gridlark::testing::kStoreFileNames.begin(),
                                        gridlark::testing::kStoreFileNames.end());
    names.push_back(gridlark::testing::kSharedBidFloorFileName);
    std::sort(names.begin(), names.end());  // the seeds pick a file by its place in this order
    return names;
}();

enum class E_Form : uint8_t { Plain, RawProduction, GamePassword, DevicePassword, Count };

const gridlark::StoreTable& Registry() {
    static const gridlark::StoreTable* stores = [] {
        gridlark::fuzz::FuzzWorld::Shared();
        DataManager* registry = gridlark::BuildDataRegistry(gridlark::E_GameEnvironment::Development);
        gridlark::fuzz::FuzzWorld::Shared().engine().Frame();  // the start: every store from its defaults
        return &registry->Stores();
    }();
    return *stores;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size) {
    if (p_size < 2) return 0;
    const gridlark::StoreTable& stores = Registry();
    const std::string_view file = kStoreFiles[p_data[0] % kStoreFiles.size()];
    const auto form = static_cast<E_Form>(p_data[1] % static_cast<uint8_t>(E_Form::Count));
    const std::string_view body = gridlark::fuzz::TextOf(p_data + 2, p_size - 2);

    DataManager::EncryptType =
        form == E_Form::Plain ? DataManager::E_EncryptType::NoEncrypt : DataManager::E_EncryptType::Encrypt;
    std::string text;
    switch (form) {
        case E_Form::GamePassword:
            text = EncryptionUtility::EncryptString(body);
            break;
        case E_Form::DevicePassword:
            text = EncryptionUtility::EncryptString(body, gridlark::platform::Device::UniqueIdentifier());
            break;
        default:
            text = body;
    }
    const std::filesystem::path path = DataManager::StoreFilePath(file);
    gridlark::platform::AtomicFile::Write(path, text);
    stores.Load();
    // The next input starts from the defaults again, with no file left over.
    stores.Erase(gridlark::StoreTable::E_EraseGroup::EraseAll);
    std::error_code ignored;
    std::filesystem::remove_all(gridlark::fuzz::FuzzWorld::Shared().StoreFolder(), ignored);
    return 0;
}
