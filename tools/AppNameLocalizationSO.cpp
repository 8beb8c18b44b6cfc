/*
 * Collects the app's name in each language from the packaged tables, then pours the names into
 * small text templates for Android and iOS. UpdateNativeFiles() rebuilds the list of names, and
 * DefaultLocalizedName() and AppNames() read that same list, so they have nothing to show before a
 * run. Each name is escaped for its format first and put into the template afterwards. A missing
 * or broken table costs only its own language, while a failed write makes the result false without
 * stopping the remaining files.
 */
#include "tools/AppNameLocalizationSO.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

#include "foundation/EnumExtensionMethods.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace gridlark {
namespace {

using platform::Log;

// Removed from a table before it is parsed, and put in front of each file written here.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// The braces are plain text that Fill() searches for, not fmt fields. With the default package
// name the manifest gets package="app.gridlark.resources".
constexpr std::string_view kAndroidManifestContent =
    "<?xml version=\"1.0\"?>\n<manifest package=\"{package_name}.resources\" />\n";
constexpr std::string_view kXmlContent =
    "<?xml version=\"1.0\"?>\n<resources>\n    <string "
    "name=\"app_name\">{localized_app_name}</string>\n</resources>\n";
constexpr std::string_view kInfoPlistValue = "\"CFBundleDisplayName\" = \"{localized_app_name}\";\n";

// Only the first placeholder is replaced, and the inserted value is not searched again, so a name
// that contains braces stays as it is. A template without the placeholder comes back unchanged.
std::string Fill(std::string_view p_template, std::string_view p_placeholder, std::string_view p_value) {
    std::string text(p_template);
    const size_t at = text.find(p_placeholder);
    if (at != std::string::npos) text.replace(at, p_placeholder.size(), p_value);
    return text;
}

// utf8 with a leading byte-order mark, replacing an existing file; the folder is made when missing.
bool WriteText(const std::filesystem::path& p_file, const std::string& p_text) {
    std::error_code ec;
    // The error code is what counts here: the return value is also false when the folder already
    // exists.
    std::filesystem::create_directories(p_file.parent_path(), ec);
    if (ec || !platform::AtomicFile::Write(p_file, std::string(kBom) + p_text)) {
        Log::Errorf("[AppNameLocalization] Could not write {}", p_file.string());
        return false;
    }
    return true;
}

// Each character of the table replaced by its escape.
std::string EscapeEach(std::string_view p_text,
                       std::initializer_list<std::pair<char, std::string_view>> p_escapes) {
    // One pass over the input, so a replacement is never escaped again and the order of the table
    // does not matter: "a<b&c" becomes "a&lt;b&amp;c". The characters in the tables are ASCII,
    // which never occurs inside a multi-byte UTF-8 character, so other scripts pass through whole.
    std::string out;
    for (const char c : p_text) {
        const auto* found =
            std::find_if(p_escapes.begin(), p_escapes.end(), [c](const auto& e) { return e.first == c; });
        if (found == p_escapes.end()) {
            out += c;
        } else {
            out += found->second;
        }
    }
    return out;
}

std::string Code(E_GameLanguage p_language) {
    return std::string(EnumExtensionMethods::GetDescription(p_language));
}

}  // namespace

// Both kinds of quote are covered, so the one function serves the package attribute as well as
// element text.
std::string AppNameLocalizationSO::EscapeXml(std::string_view p_text) {
    return EscapeEach(p_text,
                      {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}});
}

std::string AppNameLocalizationSO::EscapeAndroidString(std::string_view p_text) {
    // Android's escapes go in first and the XML ones around them, since a reader undoes the XML
    // layer first. "Tom's & Co" becomes "Tom\'s & Co" and then "Tom\&apos;s &amp; Co". The other
    // way round, the apostrophe would already be an entity and get no backslash.
    std::string escaped =
        EscapeEach(p_text, {{'\\', "\\\\"}, {'\'', "\\'"}, {'"', "\\\""}, {'\n', "\\n"}, {'\t', "\\t"}});
    // A leading @ or ? would make the text a reference to another resource.
    if (escaped.starts_with('@') || escaped.starts_with('?')) escaped.insert(0, "\\");
    // The leading backslash was added after the escaping pass, so it is not doubled: "@home" ends
    // as "\@home".
    return EscapeXml(escaped);
}

// An apostrophe needs no escape, because the value stands between double quotes.
std::string AppNameLocalizationSO::EscapeStringsValue(std::string_view p_text) {
    return EscapeEach(p_text, {{'\\', "\\\\"}, {'"', "\\\""}, {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}});
}

// An entry with an empty name still counts as found; the fixed text is returned only when the list
// has no entry for the default language.
std::string AppNameLocalizationSO::DefaultLocalizedName() const {
    for (const AppNameData& entry : _appNameList)
        if (entry.language == _defaultLanguage) return entry.localizedAppName;
    return "No Default Language";
}

bool AppNameLocalizationSO::UpdateNativeFiles() {
    // Both checks come before the list is cleared, so a run stopped here keeps the earlier names
    // and touches no file.
    if (_gameNameLocalizedKey.empty()) {
        Log::Error("[AppNameLocalization] Game name Localized Key cannot be empty");
        return false;
    }
    const std::filesystem::path languages = packagedAssetsFolder / "Languages";
    std::error_code ec;
    if (!std::filesystem::is_directory(languages, ec)) {
        Log::Error(
            "[AppNameLocalization] Languages folder doesn't exist, be sure to have all languages local files "
            "up to "
            "date");
        return false;
    }
    _appNameList.clear();
    // The enum values are used as 0 to kGameLanguageCount - 1, so the list ends up in enum order.
    for (int32_t i = 0; i < kGameLanguageCount; ++i) {
        const auto language = static_cast<E_GameLanguage>(i);
        const std::filesystem::path file = languages / fmt::format("{}.json", GameLanguageName(language));
        if (!std::filesystem::exists(file, ec)) {
            Log::Warningf("[AppNameLocalization] File for {} language doesn't exist",
                          GameLanguageName(language));
            continue;
        }
        const std::optional<std::string> text = platform::AtomicFile::Read(file);
        // An unreadable file becomes an empty body, which is not valid JSON, and so is skipped
        // with the same warning as a broken table. The view points into text, which must outlive
        // it.
        std::string_view body = text ? std::string_view(*text) : std::string_view();
        if (body.starts_with(kBom)) body.remove_prefix(kBom.size());
        const std::optional<nlohmann::ordered_json> table = platform::ParseJson(body);
        if (!table || !table->is_object()) {
            Log::Warningf("[AppNameLocalization] {} is not a table of texts; skipped", file.string());
            continue;
        }
        const auto name = table->find(_gameNameLocalizedKey);
        // A missing key or a value that is not a string gives an empty name, but the language
        // keeps its entry and so still gets its files.
        _appNameList.push_back({static_cast<E_GameLanguage>(i),
                                name != table->end() && name->is_string() ? name->get<std::string>() : ""});
    }

    bool written = true;
    const std::filesystem::path localization = projectAssetsFolder / "_ROOT" / "Localization";
    if (_android) {
        const std::filesystem::path manifest = localization / "LocalizedAppName_Android.androidlib";
        // The &= always evaluates its right side, so the files after a failed one are still
        // written; && would skip them.
        written &= WriteText(manifest / "AndroidManifest.xml",
                             Fill(kAndroidManifestContent, "{package_name}", EscapeXml(packageName)));
        const std::filesystem::path base = manifest / "res" / "values";
        written &= WriteText(base / "strings.xml", Fill(kXmlContent, "{localized_app_name}",
                                                        EscapeAndroidString(DefaultLocalizedName())));
        for (const AppNameData& entry : _appNameList) {
            // Joined as text because the code belongs to the folder's own name: "values-" and the
            // code, beside "values" and not inside it.
            const std::filesystem::path folder = base.string() + "-" + Code(entry.language);
            written &= WriteText(folder / "strings.xml", Fill(kXmlContent, "{localized_app_name}",
                                                              EscapeAndroidString(entry.localizedAppName)));
        }
    }
    if (_iOS) {
        const std::filesystem::path base = localization / "LocalizedAppName_iOS" / "iOS";
        for (const AppNameData& entry : _appNameList) {
            // The test is for English itself, whatever _defaultLanguage is set to.
            if (entry.language == E_GameLanguage::English) continue;
            written &= WriteText(
                base / (Code(entry.language) + ".lproj") / "InfoPlist.strings",
                Fill(kInfoPlistValue, "{localized_app_name}", EscapeStringsValue(entry.localizedAppName)));
        }
    }
    // Skipped tables do not count against the result; only failed writes do.
    return written;
}

}  // namespace gridlark
