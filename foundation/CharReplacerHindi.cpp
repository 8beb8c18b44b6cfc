/*
 * Rewrites Hindi text by replacing character sequences according to a list of rules read from
 * JSON. Awake registers the conversion with LocalizationManager, LoadAttributes reads the rules
 * file, and SetRules keeps just the rules that pass Fault. ConvertStringToHindi applies them in
 * list order to one working string, so a rule sees what earlier rules produced and reordering the
 * file can change the result. The working strings are members, so two conversions must not run on
 * one object at the same time. With an empty list, text comes back unchanged.
 */
#include "foundation/CharReplacerHindi.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "foundation/LocalizationManager.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Paths.h"

namespace gridlark {
namespace {

using platform::Json;
using platform::Log;

// The nine labels whose first-character form takes a third character.
constexpr std::array<std::string_view, 9> kSpecialLabels = {"ndh",  "ravo",  "ravi",  "rathi", "shki",
                                                            "kriy", "iksii", "dhrii", "sthree"};

// The utf8 text of the one character a code names; none for a code that is not 1 to 4 hex digits or
// names half of a surrogate pair (no character on its own).
std::optional<std::string> CharacterOf(std::string_view p_code) {
    // Four hex digits reach at most FFFF, which is why three utf8 bytes are enough below.
    if (p_code.empty() || p_code.size() > 4) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(p_code.data(), p_code.data() + p_code.size(), value, 16);
    // The whole code has to be consumed: "09G5" stops at the G and "0x91" at the x, so both are
    // refused.
    if (error != std::errc() || end != p_code.data() + p_code.size()) return std::nullopt;
    if (value >= 0xD800 && value <= 0xDFFF) return std::nullopt;
    std::string out;
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        // For 0915 the three bytes are E0, A4 and 95: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
    return out;
}

// An unusable code turns into empty text here. Fault has already refused rules whose form would
// read such a code.
std::string Char(std::string_view p_code) { return CharacterOf(p_code).value_or(std::string()); }

// The search goes on behind the inserted text, so a replacement that contains p_from cannot be
// expanded without end. p_from must not be empty, which Fault ensures for the rules' sequences.
void ReplaceAll(std::string& io_text, std::string_view p_from, std::string_view p_to) {
    for (size_t at = io_text.find(p_from); at != std::string::npos;
         at = io_text.find(p_from, at + p_to.size()))
        io_text.replace(at, p_from.size(), p_to);
}

bool IsSpecial(std::string_view p_label) {
    return std::find(kSpecialLabels.begin(), kSpecialLabels.end(), p_label) != kSpecialLabels.end();
}

// A missing member is fine and leaves o_value at its default; only a member of another type, null
// included, fails.
bool ReadString(const Json& p_rule, const char* p_name, std::string& o_value) {
    const auto it = p_rule.find(p_name);
    if (it == p_rule.end()) return true;
    if (!it->is_string()) return false;
    o_value = it->get<std::string>();
    return true;
}

bool ReadBool(const Json& p_rule, const char* p_name, bool& o_value) {
    const auto it = p_rule.find(p_name);
    if (it == p_rule.end()) return true;
    if (!it->is_boolean()) return false;
    o_value = it->get<bool>();
    return true;
}

// Why a rule cannot run; empty when it can. Only the codes the rule's form reads are checked.
std::string Fault(const CharacterAttributesHindi& p_rule) {
    if (p_rule.CharacterCombinations.empty()) return "it names no sequence";
    for (const std::string& combination : p_rule.CharacterCombinations)
        if (combination.empty()) return "one of its sequences is empty";
    const auto code = [](std::string_view p_name, const std::string& p_value) -> std::string {
        return CharacterOf(p_value)
                   ? ""
                   : fmt::format("{} \"{}\" is not the code of one character", p_name, p_value);
    };
    // A rule with CharacterHexValue is a plain replacement whose flags are ignored, so no other
    // code needs checking.
    if (!p_rule.CharacterHexValue.empty()) return code("CharacterHexValue", p_rule.CharacterHexValue);
    // With no flag set, CharName is inserted as literal text and any content will do.
    if (!(p_rule.Append || p_rule.AppendBefore || p_rule.AppendFirst || p_rule.AppendStart)) return "";
    if (std::string fault = code("CharacterHexValue2", p_rule.CharacterHexValue2); !fault.empty())
        return fault;
    // The order of tests follows ConvertStringToHindi: Append and AppendBefore win over the other
    // two flags and use CharName literally, so it is checked as a code only when neither is set.
    if (!(p_rule.AppendFirst || p_rule.AppendStart) || p_rule.Append || p_rule.AppendBefore) return "";
    if (std::string fault = code("CharName", p_rule.CharName); !fault.empty()) return fault;
    // Only this form reads CharRetain2, so elsewhere a bad value there does not cost the rule its
    // place.
    if (p_rule.AppendFirst && p_rule.CharName != "006B" && IsSpecial(p_rule.Character))
        return code("CharRetain2", p_rule.CharRetain2);
    return "";
}

// Returns nothing for a rule that cannot run and logs its zero-based position, so one bad entry
// does not discard the others.
std::optional<CharacterAttributesHindi> ReadRule(const Json& p_rule, size_t p_index) {
    CharacterAttributesHindi rule;
    bool typed =
        p_rule.is_object() && ReadString(p_rule, "Character", rule.Character) &&
        ReadBool(p_rule, "Append", rule.Append) && ReadBool(p_rule, "AppendBefore", rule.AppendBefore) &&
        ReadBool(p_rule, "AppendFirst", rule.AppendFirst) &&
        ReadBool(p_rule, "AppendStart", rule.AppendStart) &&
        ReadString(p_rule, "CharacterHexValue", rule.CharacterHexValue) &&
        ReadString(p_rule, "CharacterHexValue2", rule.CharacterHexValue2) &&
        ReadString(p_rule, "CharRetain", rule.CharRetain) &&
        ReadString(p_rule, "CharRetain2", rule.CharRetain2) && ReadString(p_rule, "CharName", rule.CharName);
    if (typed) {
        const auto it = p_rule.find("CharacterCombinations");
        // Unlike the other members the list of sequences is required; a missing one is reported as
        // a wrong type as well.
        typed = it != p_rule.end() && it->is_array() &&
                std::all_of(it->begin(), it->end(), [](const Json& c) { return c.is_string(); });
        if (typed)
            for (const Json& combination : *it)
                rule.CharacterCombinations.push_back(combination.get<std::string>());
    }
    const std::string fault = typed ? Fault(rule) : "a member has the wrong type";
    if (fault.empty()) return rule;
    Log::Warningf("[CharReplacerHindi] Rule {} (\"{}\") is left out: {}", p_index, rule.Character, fault);
    return std::nullopt;
}

}  // namespace

void CharReplacerHindi::Awake() {
    // The stored function holds this object's pointer, so OnDestroy has to clear it before the
    // object goes away.
    LocalizationManager::HindiConverter = [this](std::string_view p_text) {
        return ConvertStringToHindi(p_text);
    };
}

void CharReplacerHindi::OnDestroy() { LocalizationManager::HindiConverter = nullptr; }

void CharReplacerHindi::LoadAttributes() {
    const auto path = platform::Paths::AssetsFolder() / (std::string(_fontFileName) + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;  // the text engine shapes Devanagari itself
    const std::optional<std::string> text = platform::AtomicFile::Read(path);
    if (!text || !SetRules(*text))
        Log::Warningf("[CharReplacerHindi] {} is not a list of rules; Hindi texts show unconverted",
                      path.string());
}

bool CharReplacerHindi::SetRules(std::string_view p_json) {
    // Old rules go first, so text that fails to parse leaves the converter with none rather than
    // with a stale set.
    _characterAttributes.clear();
    const std::optional<Json> json = platform::ParseJson(p_json);
    if (!json || !json->is_array()) return false;
    for (size_t i = 0; i < json->size(); ++i)
        if (std::optional<CharacterAttributesHindi> rule = ReadRule((*json)[i], i))
            _characterAttributes.push_back(std::move(*rule));
    // True means that the text was a list, even if it was empty or some of its rules were left
    // out.
    return true;
}

std::string CharReplacerHindi::ConvertStringToHindi(std::string_view p_text) {
    _hindiValue = p_text;
    _appendString.clear();
    _appendString2.clear();
    for (const CharacterAttributesHindi& rule : _characterAttributes) {
        if (!rule.CharacterHexValue.empty()) {
            const std::string replacement = Char(rule.CharacterHexValue);
            for (const std::string& combination : rule.CharacterCombinations)
                ReplaceAll(_hindiValue, combination, replacement);
            // The flags below are not looked at once a rule has a direct replacement.
            continue;
        }
        for (const std::string& combination : rule.CharacterCombinations) {
            // The test runs against the text as changed so far, so a sequence created by an
            // earlier replacement is found too.
            if (_hindiValue.find(combination) == std::string::npos) continue;
            std::string replacement;
            // The first flag set in this chain decides. With CharName "ka" and CharacterHexValue2
            // "0041", Append gives "kaA" and AppendBefore gives "Aka".
            if (rule.Append) {
                _appendString = Char(rule.CharacterHexValue2);
                replacement = rule.CharName + _appendString;
            } else if (rule.AppendBefore) {
                _appendString = Char(rule.CharacterHexValue2);
                replacement = _appendString + rule.CharName;
            } else if (rule.AppendFirst) {
                _appendString = Char(rule.CharacterHexValue2);
                _appendString2 = Char(rule.CharName);
                // Here the two characters swap places and CharRetain is not used: with
                // CharacterHexValue2 "0041" the result is "Ak", while a CharName of "0062" gives
                // "bA" followed by CharRetain. The comparison is on the code's text, so "6B" does
                // not count as a match.
                if (rule.CharName == "006B") {
                    replacement = _appendString + _appendString2;
                } else if (!IsSpecial(rule.Character)) {
                    replacement = _appendString2 + _appendString + rule.CharRetain;
                } else {
                    const std::string third = Char(rule.CharRetain2);
                    Log::Info("dot " + third);
                    // For iksii the third character comes after CharRetain, for the other special
                    // labels before it.
                    replacement = rule.Character == "iksii"
                                      ? _appendString2 + _appendString + rule.CharRetain + third
                                      : _appendString2 + _appendString + third + rule.CharRetain;
                }
            } else if (rule.AppendStart) {
                _appendString = Char(rule.CharacterHexValue2);
                _appendString2 = Char(rule.CharName);
                // CharRetain sits between the two characters here, whereas AppendFirst puts it
                // after them.
                replacement = _appendString2 + rule.CharRetain + _appendString;
            } else {
                // An empty CharName simply removes the sequence from the text.
                replacement = rule.CharName;
            }
            ReplaceAll(_hindiValue, combination, replacement);
        }
    }
    return _hindiValue;
}

}  // namespace gridlark
