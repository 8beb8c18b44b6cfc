/*
 * Keeps one static table of texts for the whole app and serves lookups from it. A load sets the
 * language, reads its table in a routine (private copy, packaged file, then English) and raises
 * OnLanguageUpdate so that labels translate themselves again. A refresh downloads a table, stores
 * it in the data folder and, if its language is still current, swaps it in the same way. Downloads
 * made through Get are dropped once the manager is gone.
 */
#include "foundation/LocalizationManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "foundation/MonthNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/device/Device.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Paths.h"

namespace gridlark {
namespace {

using platform::Log;

// The UTF-8 byte-order mark. ParseTable skips it, and AcceptDownload writes it in front of each
// stored table.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string FileName(E_GameLanguage p_language) {
    return std::string(GameLanguageName(p_language)) + ".json";
}

// Trims white space, then compares without regard to case: " False\n" and a blank text read as
// false, "falsehood" does not. The sizes are compared first because std::equal reads as many
// characters of kFalse as the word has.
bool ReadsAsFalse(std::string_view p_text) {
    const auto first = p_text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return true;  // empty or blank
    const auto last = p_text.find_last_not_of(" \t\r\n");
    const std::string_view word = p_text.substr(first, last - first + 1);
    constexpr std::string_view kFalse = "false";
    return word.size() == kFalse.size() &&
           std::equal(word.begin(), word.end(), kFalse.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// A language table from a file's text: a JSON object, with or without a byte-order mark.
std::optional<platform::Json> ParseTable(std::string_view p_text) {
    if (p_text.starts_with(kBom)) p_text.remove_prefix(kBom.size());
    std::optional<platform::Json> json = platform::ParseJson(p_text);
    // An array or a bare number is valid JSON too, but key lookups need an object.
    if (!json || !json->is_object()) return std::nullopt;
    return json;
}

void LogRefreshError(E_GameLanguage p_language, const platform::HttpResponse& p_reply,
                     std::string_view p_message) {
    constexpr size_t kShownBody = 300;  // a whole error page helps nobody in the log
    // substr clamps the length, so a shorter body is shown whole.
    const std::string_view body = std::string_view(p_reply.body).substr(0, kShownBody);
    Log::Warningf(
        "[Localization Remote] ERROR :: There was an error while updating {} json \n Status Code: {} - {} "
        "Message: {}",
        GameLanguageName(p_language), p_reply.status, p_message, body);
}

}  // namespace

void LocalizationManager::Awake() {
    Instance = this;
    // A fetch set beforehand is kept. The default one creates its HTTP client at the first
    // request, so a manager that downloads nothing never makes one.
    if (!_fetch) {
        _fetch = [this](std::string p_url, platform::HttpClient::Completion p_onDone) {
            if (!_http) _http = std::make_unique<platform::HttpClient>();
            _http->Get(std::move(p_url), std::move(p_onDone));
        };
    }
}

void LocalizationManager::OnDestroy() {
    // The table is static and outlives the object unless cleared here. A manager that is no longer
    // the registered instance must leave both alone, as they serve its successor.
    if (Instance == this) {
        Instance = nullptr;
        _currentLanguageData.reset();  // no manager, no table
    }
    _http.reset();  // abandons what is still running
}

std::string LocalizationManager::GetKeyValue(std::string_view p_keyName) {
    const std::string braces = "{" + std::string(p_keyName) + "}";
    if (!_currentLanguageData) return braces;
    const auto it = _currentLanguageData->find(std::string(p_keyName));
    // A value that is not a string counts as a missing key; get_ref below would throw on it. A
    // missing key "play" is shown as "{play}", which makes the gap visible on screen.
    if (it == _currentLanguageData->end() || !it->is_string()) return braces;
    const std::string& text = it->get_ref<const std::string&>();
    if (ReadsAsFalse(text)) return braces;
    if (currentLanguageType == E_GameLanguage::Hindi && HindiConverter) return HindiConverter(text);
    return text;
}

E_GameLanguage LocalizationManager::GetGameLanguageFromISoCode(std::string_view p_code) {
    // Codes are compared exactly, case included, and the first match in the table's order wins.
    for (const auto& [language, code] : EnumDescriptions<E_GameLanguage>::table) {
        if (code == p_code) return language;
    }
    if (p_code == "in") return E_GameLanguage::Indonesian;  // the older code of Indonesian
    return E_GameLanguage::English;
}

E_GameLanguage LocalizationManager::GetGameLanguageFromSystem(std::string_view p_systemCode) {
    // Simplified and traditional Chinese share one table; the code already covers both.
    return GetGameLanguageFromISoCode(p_systemCode);
}

void LocalizationManager::LoadLanguageData() {
    E_GameLanguage language = E_GameLanguage::English;
    const std::string saved = savedLanguageCode ? savedLanguageCode() : std::string();
    if (!saved.empty()) {
        // A saved code that no language has gives English here; the device's language is asked
        // only when nothing is saved.
        language = GetGameLanguageFromISoCode(saved);
    } else {
        language = GetGameLanguageFromSystem(platform::Device::SystemLanguage());
    }
    StartLoad(language);
}

void LocalizationManager::ForceEnglishLoad() { StartLoad(E_GameLanguage::English); }

void LocalizationManager::StartLoad(E_GameLanguage p_language) {
    // The language changes at once, the table only when the routine has read it. Until then
    // lookups still answer from the former table, if there is one.
    currentLanguageType = p_language;
    Log::Infof("[Localization Manager]  Current Language :: {}", GameLanguageName(p_language));
    platform::Scheduler::Current().Start(this, C_LoadLanguage(p_language));
}

platform::Routine LocalizationManager::C_LoadLanguage(E_GameLanguage p_language) {
    std::optional<platform::Json> table;
    // The local table is handed over by reference; it stays valid because this routine is
    // suspended, not finished, while the other one fills it.
    co_await C_ReadTable(p_language, table);
    if (!table && p_language != E_GameLanguage::English) {
        // A table that is missing or does not parse (a damaged download, a broken install) falls back to
        // English.
        Log::Warningf("[Localization Manager] No usable {} table; the English texts are shown",
                      GameLanguageName(p_language));
        co_await C_ReadTable(E_GameLanguage::English, table);
    }
    // When English cannot be read either, the former table stays in place rather than being
    // emptied.
    if (table) _currentLanguageData = std::move(table);
    co_await platform::Wait::EndOfFrame();
    ForceUpdateCurrentTexts();
}

platform::Routine LocalizationManager::C_ReadTable(E_GameLanguage p_language,
                                                   std::optional<platform::Json>& o_table) {
    const std::filesystem::path privateCopy =
        platform::Paths::PersistentDataFolder() / "Languages" / FileName(p_language);
    const std::filesystem::path packaged =
        platform::Paths::AssetsFolder() / "Languages" / FileName(p_language);
    std::error_code ec;
    // The error code overload reports a failed check as false instead of throwing, so an
    // unreadable folder leads on to the packaged table.
    if (std::filesystem::exists(privateCopy, ec)) {
        const std::optional<std::string> kept = platform::AtomicFile::Read(privateCopy);
        // Assigns and tests in one step: a copy that does not parse leaves the output empty, and
        // reading goes on below.
        if (kept && (o_table = ParseTable(*kept))) co_return;
        // A refresh writes a good copy again; until then the packaged table serves.
        Log::Warningf("[Localization Manager] {} is not a JSON object of texts; the packaged table is read",
                      privateCopy.string());
    }
    std::optional<std::string> text;
    // A packaged folder given as a URL cannot be opened as a file, so its table is requested
    // through Get and the routine waits for the reply.
    if (packaged.string().find("://") != std::string::npos) {
        // Shared with the request, which may answer after this routine was stopped.
        auto reply = std::make_shared<std::optional<platform::HttpResponse>>();
        Get(packaged.string(), [reply](const platform::HttpResponse& p_reply) { *reply = p_reply; });
        co_await platform::Wait::Until([&reply] { return reply->has_value(); });
        // A failed reply leaves the text empty and ends in the same warning as a missing file.
        if ((*reply)->Succeeded()) text = (*reply)->body;
    } else if (std::filesystem::exists(packaged, ec)) {
        text = platform::AtomicFile::Read(packaged);
    }
    if (!text) {
        Log::Warningf("[Localization Manager] No language table at {}", packaged.string());
    } else if (!(o_table = ParseTable(*text))) {
        Log::Warningf("[Localization Manager] {} is not a JSON object of texts; it is not used",
                      packaged.string());
    }
}

void LocalizationManager::ForceUpdateCurrentTexts() {
    if (OnLanguageUpdate.HandlerCount() > 0) OnLanguageUpdate.Raise();
}

// Wraps the callback with this component's life token, so a reply that comes after the manager is
// destroyed is discarded. Callbacks that capture this rely on it.
void LocalizationManager::Get(std::string p_url, platform::HttpClient::Completion p_onDone) {
    platform::LifeToken life = Lifetime();
    _fetch(std::move(p_url), [life, onDone = std::move(p_onDone)](const platform::HttpResponse& p_reply) {
        if (platform::IsAlive(life)) onDone(p_reply);
    });
}

std::string LocalizationManager::RefreshUrl(E_GameLanguage p_language) const {
    std::string url = translationHost;
    // Adds the slash only where it is missing: "host" and "host/" both give "host/json/gridlark/"
    // plus the code.
    if (!url.empty() && url.back() != '/') url += '/';
    return url + "json/gridlark/" + std::string(EnumExtensionMethods::GetDescription(p_language));
}

// Checks the status, then the JSON, and writes only after both pass, so an error page cannot
// replace a good stored table. The folder is a parameter because the player's refresh and the
// development download store in different places.
std::optional<platform::Json> LocalizationManager::AcceptDownload(E_GameLanguage p_language,
                                                                  const platform::HttpResponse& p_reply,
                                                                  const std::filesystem::path& p_folder) {
    if (!p_reply.Succeeded()) {
        LogRefreshError(p_language, p_reply, p_reply.error.empty() ? "HTTP error" : p_reply.error);
        return std::nullopt;
    }
    std::optional<platform::Json> table = ParseTable(p_reply.body);
    if (!table) {
        LogRefreshError(p_language, p_reply, "the reply is not a JSON object");
        return std::nullopt;
    }
    // Any mark the server sent is cut off before one is put in front, so the file has one mark and
    // not two.
    const std::string_view body = std::string_view(p_reply.body).starts_with(kBom)
                                      ? std::string_view(p_reply.body).substr(kBom.size())
                                      : std::string_view(p_reply.body);
    // A failed write also returns nothing, so the caller goes on with the table it has.
    if (!platform::AtomicFile::Write(p_folder / FileName(p_language), std::string(kBom) + std::string(body)))
        return std::nullopt;
    Log::Infof("[Localization Remote] SUCCESS :: {} json file was updated correctly",
               GameLanguageName(p_language));
    return table;
}

void LocalizationManager::UpdateMobileGameLanguageFile() {
    _localPath = platform::Paths::PersistentDataFolder() / "Languages";
    std::error_code ec;
    std::filesystem::create_directories(_localPath, ec);
    // Remembered for the reply, because the language may change while the request runs. A late
    // reply is then still stored under its own language but does not replace the table in use.
    const E_GameLanguage language = currentLanguageType;
    Get(RefreshUrl(language), [this, language](const platform::HttpResponse& p_reply) {
        std::optional<platform::Json> table = AcceptDownload(language, p_reply, _localPath);
        if (!table) return;
        if (language == currentLanguageType) {
            _currentLanguageData = std::move(table);
            ForceUpdateCurrentTexts();
        }
        // Raised for each stored table, even one whose language is no longer current.
        OnLanguageFileUpdated.Raise();
    });
}

void LocalizationManager::UpdateLocalLanguageJsonFiles() {
    const std::filesystem::path folder = platform::Paths::AssetsFolder() / "Languages";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Casting the counter relies on the languages being numbered from 0 without gaps. The requests
    // are all started in this loop, without waiting for one another.
    for (int32_t i = 0; i < kGameLanguageCount; ++i) {
        const auto language = static_cast<E_GameLanguage>(i);
        Get(RefreshUrl(language), [language, folder](const platform::HttpResponse& p_reply) {
            AcceptDownload(language, p_reply, folder);
        });
    }
}

void LocalizationManager::CreateCJKDynamicFallback() {}

std::string LocalizationManager::DeviceCountryISOCode() { return platform::Device::SystemRegion(); }

std::string LocalizationManager::GetDayName(platform::DayOfWeek p_day, bool p_Shortname) {
    static constexpr std::array<std::string_view, 7> kDays{"sunday",   "monday", "tuesday", "wednesday",
                                                           "thursday", "friday", "saturday"};
    // The names start at Sunday, so Monday must be 1: its short form looks up "monday_short". A
    // negative day turns into a huge unsigned index, so the one check below covers both ends.
    const auto index = static_cast<size_t>(p_day);
    if (index >= kDays.size()) return GetKeyValue("no_day_name");
    return GetKeyValue(std::string(kDays[index]) + (p_Shortname ? "_short" : ""));
}

std::string LocalizationManager::GetMonthName(int p_Month, bool p_Short) {
    // A month without a key returns this marker as it is, number included, with no lookup and no
    // braces.
    if (MonthKey(p_Month).empty()) return fmt::format("no_month_{}", p_Month);
    return GetKeyValue(std::string(MonthKey(p_Month)) + (p_Short ? "_short" : ""));
}

std::string LocalizationManager::GetMonthNameInDate(int p_Month) {
    if (MonthKey(p_Month).empty()) return fmt::format("no_month_{}", p_Month);
    // Dates have keys of their own, the month's key plus "_in_date", because some languages
    // inflect the month next to a day.
    return GetKeyValue(std::string(MonthKey(p_Month)) + "_in_date");
}

std::string LocalizationManager::GetRankPosition(int p_Position) {
    static constexpr std::array<std::string_view, 5> kRanks{"rank_first", "rank_second", "rank_third",
                                                            "rank_fourth", "rank_fifth"};
    // Positions count from 1, so 3 reads index 2, "rank_third". Outside 1 to 5 the plain key name
    // is returned without a lookup.
    if (p_Position < 1 || p_Position > 5) return "rank_none";
    return GetKeyValue(kRanks[p_Position - 1]);
}

}  // namespace gridlark
