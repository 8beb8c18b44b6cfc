/*
 * Tests the mapping between C++ structs and JSON text. A struct has one Fields method that hands
 * each key and member to a visitor, and the same method serves writing and reading. WriteFields
 * builds a tree that DumpJson turns into text, AppendJsonText writes the text directly, and
 * ReadFields fills a struct from either a tree or a parsed document. Tests written with TEST_P run
 * once for each reader. Many compare the dumped text of whole structs, so a change in one field is
 * enough to fail them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/storage/JsonFields.h"
#include "support/TempDataDir.h"

namespace gridlark::platform {
namespace {

using gridlark::testing::LogCapture;

enum class E_Kind : int32_t { None = 0, Big = 7 };

struct Inner {
    int32_t count = 1;
    std::string label = "in";
    void Fields(auto& v) {
        v("count", count);
        v("label", label);
    }
};

// The members are declared out of alphabetical order, so sorted keys would show up in the text,
// and their defaults are distinct from zero, so a field that was wrongly cleared would too.
struct Record {
    int32_t _zulu = 3;
    bool _alpha = true;
    float _ratio = 0.1f;
    double _precise = 2.5;
    E_Kind _kind = E_Kind::Big;
    std::string _name = "n";
    Inner _inner;
    std::vector<Inner> _list = {Inner{}, Inner{2, "two"}};
    std::vector<int32_t> _numbers = {1, 2};
    // A std::map is sorted by key, so a is written before b although it comes second here.
    std::map<std::string, int32_t> _byName = {{"b", 2}, {"a", 1}};
    std::map<int32_t, std::string> _byId = {{10, "ten"}};
    int64_t _ticks = 638'000'000'000'000'000;
    uint8_t _small = 200;

    void Fields(auto& v) {
        v("_zulu", _zulu);
        v("_alpha", _alpha);
        v("_ratio", _ratio);
        v("_precise", _precise);
        v("_kind", _kind);
        v("_name", _name);
        v("_inner", _inner);
        v("_list", _list);
        v("_numbers", _numbers);
        v("_byName", _byName);
        v("_byId", _byId);
        v("_ticks", _ticks);
        v("_small", _small);
    }
};

constexpr const char* kRecordText =
    R"({"_zulu":3,"_alpha":true,"_ratio":0.1,"_precise":2.5,"_kind":7,"_name":"n",)"
    R"("_inner":{"count":1,"label":"in"},"_list":[{"count":1,"label":"in"},{"count":2,"label":"two"}],)"
    R"("_numbers":[1,2],"_byName":{"a":1,"b":2},"_byId":{"10":"ten"},)"
    R"("_ticks":638000000000000000,"_small":200})";

// The two readers: the JSON tree (server replies, settings) and the parsed document (data files).
enum class E_Reader { Tree, Document };

class JsonReadTest : public ::testing::TestWithParam<E_Reader> {
  protected:
    // Parses p_text and reads it into o_record; false when the text is no JSON or no object.
    template <class T>
    bool Read(T& o_record, std::string_view p_text, std::string_view p_path = "R") {
        if (GetParam() == E_Reader::Tree) {
            auto json = ParseJson(p_text);
            return json && ReadFields(o_record, *json, p_path);
        }
        auto root = _document.Parse(p_text);
        return root && ReadFields(o_record, *root, JsonPath(p_path));
    }

  private:
    // One document serves each Read of a test, so a later parse runs on the state that an earlier
    // one left.
    JsonDocument _document;
};

INSTANTIATE_TEST_SUITE_P(BothReaders, JsonReadTest, ::testing::Values(E_Reader::Tree, E_Reader::Document),
                         [](const auto& p_info) {
                             return p_info.param == E_Reader::Tree ? "Tree" : "Document";
                         });

TEST(JsonFieldsTest, WritesCompactJsonInDeclarationOrder) {
    EXPECT_EQ(DumpJson(WriteFields(Record{})), kRecordText);
}

TEST_P(JsonReadTest, FloatsRoundTripInTheirShortestForm) {
    // The values include a third, which has no exact binary form, the largest finite float, and
    // 16777217, which a float rounds to 16777216.
    for (float value : {0.1f, 1.0f / 3.0f, 123456.79f, -0.0f, 1e-7f, 3.4028235e38f, 16777217.0f}) {
        Record r;
        r._ratio = value;
        const std::string text = DumpJson(WriteFields(r));
        Record back;
        ASSERT_TRUE(Read(back, text));
        EXPECT_EQ(back._ratio, value) << text;
    }
    Record r;
    r._ratio = 0.3f;
    // Widened to a double, 0.3f would print as 0.30000001192092896; the comma after 0.3 rules such
    // digits out.
    EXPECT_NE(DumpJson(WriteFields(r)).find("\"_ratio\":0.3,"), std::string::npos);
}

TEST_P(JsonReadTest, ReadingOverwritesOnlyThePresentKeysAndIgnoresUnknownOnes) {
    Record r;
    r._zulu = 99;
    r._inner.label = "kept";
    ASSERT_TRUE(Read(r, R"({"_name":"new","_inner":{"count":5},"_unknown":[1],"_kind":0})"));
    EXPECT_EQ(r._name, "new");
    EXPECT_EQ(r._zulu, 99);
    EXPECT_EQ(r._inner.count, 5);
    EXPECT_EQ(r._inner.label, "kept") << "a nested record is overwritten key by key";
    EXPECT_EQ(r._kind, E_Kind::None);
}

TEST_P(JsonReadTest, WrongTypesKeepTheCurrentValueWithALogLine) {
    struct Case {
        const char* json;
        const char* path;
    };
    // 3.5 is not cut to 3, 4294967296 is 2 to the 32nd and too big for int32_t, and -1 and 256 lie
    // outside uint8_t. One bad element, as in [1,"two",3], rejects the whole list, which then
    // keeps 1 and 2.
    const Case cases[] = {
        {R"({"_zulu":"3"})", "R._zulu"},         {R"({"_zulu":3.5})", "R._zulu"},
        {R"({"_zulu":4294967296})", "R._zulu"},  {R"({"_small":-1})", "R._small"},
        {R"({"_small":256})", "R._small"},       {R"({"_alpha":1})", "R._alpha"},
        {R"({"_ratio":"0.5"})", "R._ratio"},     {R"({"_name":null})", "R._name"},
        {R"({"_inner":[1]})", "R._inner"},       {R"({"_inner":{"count":"x"}})", "R._inner.count"},
        {R"({"_list":{"count":1}})", "R._list"}, {R"({"_numbers":[1,"two",3]})", "R._numbers"},
        {R"({"_byId":{"ten":"x"}})", "R._byId"}, {R"({"_kind":"Big"})", "R._kind"},
    };
    const std::string defaults = DumpJson(WriteFields(Record{}));
    for (const Case& c : cases) {
        LogCapture log;
        Record r;
        ASSERT_TRUE(Read(r, c.json)) << c.json;
        EXPECT_EQ(DumpJson(WriteFields(r)), defaults) << c.json;
        EXPECT_TRUE(log.Contains(c.path)) << c.json << "\n" << log.Joined();
    }
}

TEST_P(JsonReadTest, HostileTextsNeverThrowAndReadNothing) {
    // A parser that recursed for each bracket without a limit could run out of stack at this
    // depth.
    const std::string deep(100000, '[');
    // The length 15 is given because the text has a nul byte inside, where a plain C string would
    // end. 1e999 is beyond the range of a double.
    const std::string texts[] = {"",
                                 "{",
                                 "nul",
                                 "[1,2]",
                                 "\"text\"",
                                 "{\"_name\":\"\xff\xfe\"}",
                                 deep,
                                 std::string("{\"_name\":\"a\0b\"}", 15),
                                 "{\"_zulu\":1e999}"};
    const std::string defaults = DumpJson(WriteFields(Record{}));
    for (const std::string& text : texts) {
        Record r;
        EXPECT_NO_THROW(Read(r, text));
        EXPECT_EQ(DumpJson(WriteFields(r)), defaults) << text;
    }
    Record r;
    r._name = "bad \xff utf8";
    EXPECT_NO_THROW(DumpJson(WriteFields(r)));
}

struct Placed {
    Vector2 _position{1.5f, -2};
    Color _tint = Color::White().WithAlpha(0.2f);
    void Fields(auto& v) {
        v("_position", _position);
        v("_tint", _tint);
    }
};

TEST_P(JsonReadTest, EngineValueTypesAreRecords) {
    const std::string text = DumpJson(WriteFields(Placed{}));
    // Whole numbers keep a .0, so -2 is written as -2.0, and 0.2f has its short form here too.
    EXPECT_EQ(text, R"({"_position":{"x":1.5,"y":-2.0},"_tint":{"r":1.0,"g":1.0,"b":1.0,"a":0.2}})");
    Placed back;
    // The defaults equal what was written, so both are changed first; otherwise a read that did
    // nothing would pass.
    back._position = {};
    back._tint = Color::Black();
    ASSERT_TRUE(Read(back, text, "Placed"));
    EXPECT_EQ(back._position, (Vector2{1.5f, -2}));
    EXPECT_EQ(back._tint, Placed{}._tint);
}

// Records of every kind of field, with values that test the text forms at their edges.
struct Edges {
    std::string text;
    float single = 0;
    double twice = 0;
    std::vector<std::shared_ptr<Inner>> shared = {std::make_shared<Inner>(), nullptr};
    std::map<std::string, std::vector<float>> byName;
    // With one entry the text does not depend on the unspecified order of an unordered_map.
    std::unordered_map<E_Kind, Inner> byKind = {{E_Kind::Big, Inner{}}};
    std::vector<Record> records = {Record{}};
    std::vector<bool> flags = {true, false};
    int64_t lowest = std::numeric_limits<int64_t>::min();
    uint64_t highest = std::numeric_limits<uint64_t>::max();
    Placed placed;
    Json raw = Json::parse(R"({"z":[1,"\u00e9",null],"a":{}})");
    std::vector<Inner> none;

    void Fields(auto& v) {
        // The key depends on the current value of text, so a reader finds the escaped key only if
        // text is non-empty before the read begins.
        v(text.empty() ? "text" : "t\"e\nxt", text);  // a key with escapes when the text is set
        v("single", single);
        v("twice", twice);
        v("shared", shared);
        v("byName", byName);
        v("byKind", byKind);
        v("records", records);
        v("flags", flags);
        v("lowest", lowest);
        v("highest", highest);
        v("placed", placed);
        v("raw", raw);
        v("none", none);
    }
};

struct Empty {
    void Fields(auto&) {}
};

TEST(JsonFieldsTest, TheDirectWriterGivesTheTreeWritersText) {
    const float inf = std::numeric_limits<float>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The nul is added as a separate character, because inside the literal it would end the
    // string. The last texts are malformed UTF-8: bytes that cannot occur, sequences cut short, an
    // encoded surrogate and an overlong slash.
    const std::vector<std::string> texts = {
        "",
        "plain ASCII ~ 0123",
        "quotes \" and \\ backslash / slash",
        std::string("controls \x01\b\f\n\r\t\x1f\x7f and ") + '\0' + " nul",
        "non-ASCII \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xe2\x80\xa8",
        "invalid \xff\xfe, \xc3 cut, \xed\xa0\x80 surrogate, \xe2\x82 end \xf0\x9f",
        "\xc0\xaf overlong",
    };
    // Infinity and NaN have no JSON number form; the two writers must still agree on what they
    // put.
    const std::vector<std::pair<float, double>> numbers = {
        {0.1f, 0.1},
        {1e-7f, 1e-7},
        {-0.0f, -0.0},
        {1.0f, 1e21},
        {-2.0f, 123456789.0},
        {3.4028235e38f, 5e-324},
        {16777217.0f, 1.7976931348623157e308},
        {inf, nan},
        {-inf, -inf},
        {1.0f / 3.0f, 1.0 / 3.0},
        {123456.79f, 1e15},
        {0.3f, 1e16},
    };
    for (const std::string& text : texts) {
        for (const auto& [single, twice] : numbers) {
            Edges e;
            e.text = text;
            e.single = single;
            e.twice = twice;
            e.byName = {{text, {single, 2.5f}}, {"b", {}}};
            e.records[0]._name = text;
            e.records[0]._ratio = single;
            e.records[0]._precise = twice;
            e.placed._position = {single, -single};
            std::string direct = "left over";
            AppendJsonText(direct, e);
            EXPECT_EQ(direct, "left over" + DumpJson(WriteFields(e)))
                << text << " " << single << " " << twice;
        }
    }
    std::string empty;
    AppendJsonText(empty, Empty{});
    EXPECT_EQ(empty, DumpJson(WriteFields(Empty{})));
    EXPECT_EQ(empty, "{}");
}

TEST_P(JsonReadTest, EveryKindOfFieldReadsBackAsWritten) {
    Edges e;
    e.text = "quotes \" \\ and \xc3\xa9 \xf0\x9f\x98\x80";
    e.single = 1.0f / 3.0f;
    e.twice = 1e-300;
    e.shared = {std::make_shared<Inner>(Inner{9, "nine"})};
    e.byName = {{"b", {2.5f}}, {"a", {}}};
    e.byKind = {{E_Kind::None, Inner{4, "four"}}};
    e.records = {Record{}, Record{}};
    e.records[1]._byId = {{-3, "minus three"}};
    e.flags = {false, true, true};
    e.placed._position = {-1, 0.25f};
    e.raw = Json::parse(R"({"list":[1,2.5,"x",null,true],"nested":{"k":{}}})");
    e.none = {Inner{}};
    const std::string text = DumpJson(WriteFields(e));

    Edges back;
    back.text = "x";  // reads the key with escapes
    // Both limits are Edges defaults too, so they are zeroed; if the read skipped them, the texts
    // would differ.
    back.lowest = back.highest = 0;
    ASSERT_TRUE(Read(back, text, "Edges"));
    // Comparing text also covers the containers: byKind starts with a Big entry in back, and only
    // None may remain after the read.
    EXPECT_EQ(DumpJson(WriteFields(back)), text);
}

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(JsonFieldsTest, TextIsTheSameUnderALocaleWithADecimalComma) {
    // This facet changes C++ streams, which would print 1234.5 as 1.234,5. The locale object
    // counts references to the facet and deletes it, so there is no delete here.
    const std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // setlocale covers the C functions such as strtod and printf. The German locale may not be
    // installed, so the result is only reported in the failure message.
    const bool deInstalled = std::setlocale(LC_ALL, "de_DE.utf8") != nullptr;
    Record r;
    r._precise = 1234.5;
    const std::string text = DumpJson(WriteFields(r));
    Record back;
    back._precise = 0;
    ReadFields(back, *ParseJson(text), "R");
    // Both locales are put back before the checks, because they are global to the process and
    // would reach later tests.
    std::setlocale(LC_ALL, "C");
    std::locale::global(old);
    EXPECT_NE(text.find("\"_precise\":1234.5,"), std::string::npos)
        << text << " (de_DE " << deInstalled << ")";
    EXPECT_EQ(back._precise, 1234.5);
    EXPECT_EQ(back._ratio, 0.1f);
}

}  // namespace
}  // namespace gridlark::platform
