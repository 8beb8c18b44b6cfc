// The language tables as the game reads them: the first byte picks the way in, a refresh downloaded
// from the translation host or the table kept in the data folder and read at a load; the rest is the
// table's text. Then the keys the screens look up are asked for. A refresh that was not stored must
// leave the current table as it was.
#include <string>
#include <system_error>

#include "app/DataRegistry.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Paths.h"
#include "support/FuzzWorld.h"

namespace {

using gridlark::LocalizationManager;
using gridlark::fuzz::FuzzWorld;

constexpr const char* kKeys[] = {"ok", "confirm", "language_en", "monday", "december_short", ""};

// The manager, whose downloads are answered with the input, over a registry at its defaults.
LocalizationManager& Manager(std::string& o_reply) {
    static LocalizationManager* manager = [&o_reply] {
        FuzzWorld::Shared();
        gridlark::BuildDataRegistry(gridlark::E_GameEnvironment::Development);
        auto* built =
            gridlark::platform::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
        built->translationHost = "https://translations.fuzz";
        built->SetFetch([&o_reply](std::string, gridlark::platform::HttpClient::Completion p_done) {
            gridlark::platform::HttpResponse reply;
            reply.status = 200;
            reply.body = o_reply;
            p_done(reply);
        });
        FuzzWorld::Shared().engine().Frame();
        return built;
    }();
    return *manager;
}

std::filesystem::path PrivateTable() {
    return gridlark::platform::Paths::PersistentDataFolder() / "Languages" / "English.json";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size) {
    if (p_size < 1) return 0;
    static std::string reply;
    LocalizationManager& manager = Manager(reply);
    const std::string_view text = gridlark::fuzz::TextOf(p_data + 1, p_size - 1);
    if (p_data[0] % 2 == 0) {
        manager.ForceEnglishLoad();
        const std::string before = LocalizationManager::GetKeyValue("ok");
        reply = text;
        manager.UpdateMobileGameLanguageFile();
        std::error_code ec;
        if (!std::filesystem::exists(PrivateTable(), ec) && LocalizationManager::GetKeyValue("ok") != before)
            std::abort();  // a refresh that was not stored changed the texts
    } else {
        gridlark::platform::AtomicFile::Write(PrivateTable(), text);
        manager.ForceEnglishLoad();
    }
    FuzzWorld::Shared().engine().Frame();
    for (const char* key : kKeys) LocalizationManager::GetKeyValue(key);
    std::error_code ignored;
    std::filesystem::remove(PrivateTable(), ignored);
    return 0;
}
