#pragma once
// The language of the game and its table of texts: picks the language, loads its table (the copy
// downloaded to the data folder wins over the packaged one), answers key lookups for the whole app,
// announces every newly loaded table, and refreshes the table from the translation server.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/E_GameLanguage.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

class LocalizationManager final : public platform::Component {
  public:
    using Fetch = std::function<void(std::string p_url, platform::HttpClient::Completion p_onDone)>;

    static inline LocalizationManager* Instance = nullptr;
    // The language in force; the first one until chosen.
    static inline E_GameLanguage currentLanguageType = E_GameLanguage::Bulgarian;
    // Raised after a table is loaded.
    static inline platform::Event<> OnLanguageUpdate;
    // The Hindi glyph rules; texts pass unchanged until they are set.
    static inline std::function<std::string(std::string_view)> HindiConverter;

    // The translation server's base address (a setting); the refresh asks it for
    // "json/gridlark/" followed by the language code.
    std::string translationHost;
    // Handed in by the game's composition: the language code the player's profile keeps (empty when
    // none), and what follows a refreshed table (the account stamps the refresh).
    std::function<std::string()> savedLanguageCode;
    platform::Event<> OnLanguageFileUpdated;

    // The text of a key in the current language; the key in braces when there is no table, no such
    // key, or its text is empty or reads as false.
    static std::string GetKeyValue(std::string_view p_keyName);
    static bool HasTable() { return _currentLanguageData.has_value(); }

    // Chooses the language (the profile's, else the device's) and starts loading its table.
    void LoadLanguageData();
    // English, without changing the profile.
    void ForceEnglishLoad();
    static void ForceUpdateCurrentTexts();
    // Downloads the current language's table, makes it current and keeps it in the data folder.
    void UpdateMobileGameLanguageFile();
    // Development tool: downloads every language's table into the packaged folder.
    void UpdateLocalLanguageJsonFiles();
    // The text renderer already falls back to the CJK fonts it ships with; phones add system fonts.
    void CreateCJKDynamicFallback();
    // The two-letter region of the device.
    static std::string DeviceCountryISOCode();

    static std::string GetDayName(platform::DayOfWeek p_day, bool p_Shortname);
    static std::string GetMonthName(int p_Month, bool p_Short);
    // The full month name as a date next to its day writes it ("28 декабря", "Gruodžio 28 d.").
    static std::string GetMonthNameInDate(int p_Month);
    static std::string GetRankPosition(int p_Position);
    // The language of a code; English for a code no language has.
    static E_GameLanguage GetGameLanguageFromISoCode(std::string_view p_code);
    // The language of the device's system language code.
    static E_GameLanguage GetGameLanguageFromSystem(std::string_view p_systemCode);

    // Where downloads come from; an HTTP client of its own unless a test sets another.
    void SetFetch(Fetch p_fetch) { _fetch = std::move(p_fetch); }

    void Awake() override;
    void Start() override { CreateCJKDynamicFallback(); }
    void OnDestroy() override;

  private:
    platform::Routine C_LoadLanguage(E_GameLanguage p_language);
    // The table of the language, from the private copy, else (missing or broken) from the packaged file;
    // none when that is missing or broken too.
    platform::Routine C_ReadTable(E_GameLanguage p_language, std::optional<platform::Json>& o_table);
    void StartLoad(E_GameLanguage p_language);
    void Get(std::string p_url, platform::HttpClient::Completion p_onDone);
    std::string RefreshUrl(E_GameLanguage p_language) const;
    // Stores a downloaded table, or logs why not; true when it was a JSON object.
    static std::optional<platform::Json> AcceptDownload(E_GameLanguage p_language,
                                                        const platform::HttpResponse& p_reply,
                                                        const std::filesystem::path& p_folder);

    static inline std::optional<platform::Json> _currentLanguageData;
    std::filesystem::path _localPath;
    Fetch _fetch;
    std::unique_ptr<platform::HttpClient> _http;
};

}  // namespace gridlark
