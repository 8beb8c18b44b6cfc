#pragma once
// Rewrites Hindi texts for a font that needs some Devanagari sequences reordered or replaced by its own
// characters, with an ordered list of replacement rules from a packaged resource ("HindiReplacement").
// The game's text engine shapes Devanagari itself, so the game ships no such resource and every text
// passes unchanged; the converter stays for a font that needs it. Rules that would make the rewriting
// loop or read a character that is not there (an empty sequence, a code that is not 1 to 4 hex digits of
// one character) are left out with a log line.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

// One rule; the field names are the resource's member names.
struct CharacterAttributesHindi {
    std::string Character;
    bool Append = false;
    bool AppendBefore = false;
    bool AppendFirst = false;
    bool AppendStart = false;
    std::vector<std::string> CharacterCombinations;
    std::string CharacterHexValue;
    std::string CharacterHexValue2;
    std::string CharRetain;
    std::string CharRetain2;
    std::string CharName;
};

class CharReplacerHindi final : public platform::Component {
  public:
    static constexpr std::string_view _fontFileName = "HindiReplacement";

    // The localization manager's Hindi lookups go through this converter while it exists.
    void Awake() override;
    void OnDestroy() override;
    void Start() override { LoadAttributes(); }
    // Reads the packaged resource; without one the rule list stays empty.
    void LoadAttributes();
    // Takes the rules of a resource's text (a JSON array of rule objects); a rule the converter cannot
    // run safely is left out with a log line. False, with no rules, when the text is no such array.
    bool SetRules(std::string_view p_json);
    const std::vector<CharacterAttributesHindi>& Rules() const { return _characterAttributes; }

    std::string ConvertStringToHindi(std::string_view p_text);

  private:
    std::vector<CharacterAttributesHindi> _characterAttributes;
    std::string _hindiValue;
    std::string _appendString;
    std::string _appendString2;
};

}  // namespace gridlark
