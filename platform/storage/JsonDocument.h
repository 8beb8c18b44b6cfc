#pragma once
// A parsed JSON text read in place, for the data files: a store's file is read about twenty times
// faster this way than through the JSON tree, since no node of a tree is built or freed (simdjson).
//
// JsonDocValue and its cursors look at the values of one JsonDocument; they are valid while the
// document lives and until its next Parse. Their members mirror JsonTreeValue's (JsonFields.h), so
// that one reader serves both.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace gridlark::platform {

class JsonDocCursor;

// A reference of the library into its parsed document, kept as two words so that this header stays
// free of the library's.
using JsonDocRef = std::array<uint64_t, 2>;

class JsonDocValue {
  public:
    bool GetBool(bool& o_value) const;
    // Integers: a non-negative one as unsigned, any one that fits as signed.
    bool GetUnsigned(uint64_t& o_value) const;
    bool GetSigned(int64_t& o_value) const;
    // Any number.
    bool GetNumber(double& o_value) const;
    bool GetString(std::string_view& o_value) const;
    bool IsArray() const;
    bool IsObject() const;
    // The items of an array, or the fields of an object.
    size_t Size() const;
    JsonDocCursor Children() const;
    // The field named p_key of an object (the cursor ends there when there is none).
    JsonDocCursor Find(std::string_view p_key) const;
    // The value as a JSON tree (fields that keep raw JSON).
    nlohmann::ordered_json ToTree() const;
    // "null", "boolean", "number", "string", "array" or "object", as the tree names them.
    std::string_view TypeName() const;

  private:
    friend class JsonDocument;
    friend class JsonDocCursor;

    // A reference of the library into its parsed document, kept as two words so that this header stays
    // free of the library's.
    using JsonDocRef = std::array<uint64_t, 2>;
    JsonDocRef _element{};  // simdjson's element, a reference into the document
};

// Walks the items of an array or the fields of an object.
class JsonDocCursor {
  public:
    bool AtEnd() const { return _at == _end; }
    // The current field's name; empty for an array item.
    std::string_view Key() const;
    JsonDocValue Value() const;
    void Advance();

  private:
    friend class JsonDocValue;
    bool _isObject = false;
    JsonDocRef _at{};
    JsonDocRef _end{};
};

class JsonDocument {
  public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // The root of p_text, or nothing when p_text is not valid UTF8 JSON or nests deeper than kDeepestJson
    // (BoundedJson.h; with a log line); never throws.
    std::optional<JsonDocValue> Parse(std::string_view p_text);

  private:
    struct Parser;
    std::unique_ptr<Parser> _parser;
};

}  // namespace gridlark::platform
