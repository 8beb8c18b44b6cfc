// The Hindi glyph rules on small rule sets made for the tests, the rules refused because they would
// loop or read a character that is not there, and the shipped game, which has no rules: Hindi passes
// unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/CharReplacerHindi.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Paths.h"
#include "support/LogCapture.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark::testing {
namespace {

// Gives each test a replacer on a game object of its own. Convert loads a rule set in place of the
// previous one and then converts a text with it. SetRules returns true even when it leaves out
// single rules, so Convert also serves the tests with refused rules.
class CharReplacerHindiTest : public TempDataDir {
  protected:
    CharReplacerHindiTest() { replacer = object->AddComponent<CharReplacerHindi>(); }
    // The component belongs to the object and goes with it, so replacer must not be used after
    // this.
    ~CharReplacerHindiTest() override { platform::Destroy(object); }
    std::string Convert(const std::string& p_rules, const std::string& p_text) {
        EXPECT_TRUE(replacer->SetRules(p_rules));
        return replacer->ConvertStringToHindi(p_text);
    }

    platform::GameObject* object = platform::GameObject::Create("Localization");
    CharReplacerHindi* replacer = nullptr;
};

// The input holds ab twice, once before a c and once at the very end, so a rule must replace
// repeated matches and one that closes the text. CharName is plain text in the Append,
// AppendBefore and literal forms but a character code in the AppendFirst and AppendStart forms.
// With AppendFirst, 0051 puts Q before the Y, while 006B puts k after it. The label in Character
// decides where CharRetain2 goes: after r for iksii, before r for ravi.
TEST_F(CharReplacerHindiTest, EachReplacementFormWritesItsCharacters) {
    struct Case {
        const char* name;
        const char* rule;
        const char* expected;
    };
    // Codes: 0059 "Y", 0051 "Q", 005A "Z", 006B "k", 093F the vowel sign i.
    const Case cases[] = {
        {"one character", R"({"CharacterCombinations":["ab","c"],"CharacterHexValue":"093F"})", "-िि-ि"},
        {"name then character",
         R"({"Append":true,"CharacterCombinations":["ab"],"CharacterHexValue2":"0059","CharName":"N"})",
         "-NYc-NY"},
        {"character then name",
         R"({"AppendBefore":true,"CharacterCombinations":["ab"],"CharacterHexValue2":"0059","CharName":"N"})",
         "-YNc-YN"},
        {"first, the k code",
         R"({"AppendFirst":true,"CharacterCombinations":["ab"],"CharacterHexValue2":"0059","CharName":"006B"})",
         "-Ykc-Yk"},
        {"first, plain label",
         R"({"Character":"x","AppendFirst":true,"CharacterCombinations":["ab"],"CharacterHexValue2":"0059","CharName":"0051","CharRetain":"r"})",
         "-QYrc-QYr"},
        {"first, iksii",
         R"({"Character":"iksii","AppendFirst":true,"CharacterCombinations":["ab"],"CharacterHexValue2":"0059","CharName":"0051","CharRetain":"r","CharRetain2":"005A"})",
         "-QYrZc-QYrZ"},
        {"first, another special label",
         R"({"Character":"ravi","AppendFirst":true,"CharacterCombinations":["ab"],"CharacterHexValue2":"0059","CharName":"0051","CharRetain":"r","CharRetain2":"005A"})",
         "-QYZrc-QYZr"},
        {"start",
         R"({"AppendStart":true,"CharacterCombinations":["ab"],"CharacterHexValue2":"0059","CharName":"0051","CharRetain":"r"})",
         "-QrYc-QrY"},
        {"literal", R"({"CharacterCombinations":["ab"],"CharName":"lit"})", "-litc-lit"},
    };
    for (const Case& c : cases) {
        // SetRules takes a JSON array, so the single rule is wrapped in brackets.
        EXPECT_EQ(Convert(std::string("[") + c.rule + "]", "-abc-ab"), c.expected) << c.name;
    }
    EXPECT_EQ(Convert(std::string("[") + cases[1].rule + "]", "no match"), "no match");
}

// Each rule runs over the whole text before the next one starts. With a to b first, ab becomes bb
// and then cc. With b to c first, ab becomes ac and then bc, and the new b is not looked at again.
TEST_F(CharReplacerHindiTest, ALaterRuleWorksOnAnEarlierOnesResultButNeverTheReverse) {
    const std::string aToB = R"({"CharacterCombinations":["a"],"CharName":"b"})";
    const std::string bToC = R"({"CharacterCombinations":["b"],"CharName":"c"})";
    EXPECT_EQ(Convert("[" + aToB + "," + bToC + "]", "ab"), "cc");
    EXPECT_EQ(Convert("[" + bToC + "," + aToB + "]", "ab"), "bc");
    // A replacement that holds its own sequence is written once, not again and again.
    EXPECT_EQ(Convert(R"([{"CharacterCombinations":["a"],"CharName":"aa"}])", "a-a"), "aa-aa");
}

// One bad rule costs just itself, not the set. The codes fail for different reasons: XYZ1 is not
// hexadecimal, 00041 has five digits, and D800 is a surrogate, which is no character by itself. A
// text where a list or a boolean belongs is refused as a wrong type.
TEST_F(CharReplacerHindiTest, RulesThatWouldLoopOrReadPastTheirInputAreLeftOutWithALogLine) {
    const struct {
        const char* rule;
        const char* why;
    } refused[] = {
        {R"({"Character":"e","CharacterCombinations":["a",""],"CharName":"b"})",
         "one of its sequences is empty"},
        {R"({"Character":"n","CharacterCombinations":[],"CharName":"b"})", "it names no sequence"},
        {R"({"Character":"h","CharacterCombinations":["a"],"CharacterHexValue":"XYZ1"})",
         "is not the code of one character"},
        {R"({"Character":"l","CharacterCombinations":["a"],"CharacterHexValue":"00041"})",
         "is not the code of one character"},
        {R"({"Character":"s","CharacterCombinations":["a"],"CharacterHexValue":"D800"})",
         "is not the code of one character"},
        {R"({"Character":"2","Append":true,"CharacterCombinations":["a"],"CharName":"b"})",
         "CharacterHexValue2"},
        {R"({"Character":"t","CharacterCombinations":"a","CharName":"b"})", "a member has the wrong type"},
        {R"({"Character":"b","Append":"yes","CharacterCombinations":["a"],"CharName":"b"})",
         "a member has the wrong type"},
    };
    // Follows the refused rule in the set to show that loading goes on: aq becomes aw, where the
    // untouched a proves the first rule is gone and the w proves this one works.
    const std::string kept = R"({"Character":"ok","CharacterCombinations":["q"],"CharName":"w"})";
    for (const auto& c : refused) {
        LogCapture log;
        EXPECT_EQ(Convert(std::string("[") + c.rule + "," + kept + "]", "aq"), "aw") << c.rule;
        EXPECT_EQ(replacer->Rules().size(), 1u) << c.rule;
        EXPECT_TRUE(log.Contains("[CharReplacerHindi] Rule 0")) << c.rule;
        EXPECT_TRUE(log.Contains(c.why)) << c.rule;
    }
    // Here the set as a whole is unusable: empty, an object, cut short or a bare text. SetRules
    // then returns false and also drops the rule left from the loop above, so conversion hands the
    // text back unchanged.
    for (const char* notRules : {"", "{}", "[1", "\"text\""}) {
        EXPECT_FALSE(replacer->SetRules(notRules)) << notRules;
        EXPECT_TRUE(replacer->Rules().empty());
    }
    EXPECT_EQ(replacer->ConvertStringToHindi("any text"), "any text");
}

class ShippedHindiTest : public GameScreenFixture {};

TEST_F(ShippedHindiTest, TheGameShipsNoRulesSoHindiTextsPassUnchanged) {
    EXPECT_FALSE(std::filesystem::exists(platform::Paths::AssetsFolder() / "HindiReplacement.json"));
    // The game object and its components exist only after the app has started, so the lookup below
    // has to follow this.
    StartApp();
    auto* replacer = Find("GameManager")->GetComponent<CharReplacerHindi>();
    ASSERT_NE(replacer, nullptr) << "beside the localization manager";
    EXPECT_TRUE(replacer->Rules().empty());
    // The language is static and shared by the whole test process, so it is kept here and put back
    // at the end; otherwise later tests would run in Hindi.
    const E_GameLanguage before = LocalizationManager::currentLanguageType;
    LocalizationManager::currentLanguageType = E_GameLanguage::Hindi;
    EXPECT_EQ(LocalizationManager::GetKeyValue("language_hi"), "हिन्दी");
    LocalizationManager::currentLanguageType = before;
}

}  // namespace
}  // namespace gridlark::testing
