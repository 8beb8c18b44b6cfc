/*
 * Reads JSON through simdjson while keeping that library's types out of the header. Parse fills
 * the parser's buffers and returns the root as a two-word reference; Children and Find turn a
 * reference into a cursor, whose Value gives a reference again. Accessors cast the two words back
 * to the library's type, so values and cursors own nothing and depend on the parser inside the
 * JsonDocument.
 */
#include "platform/storage/JsonDocument.h"

#include <simdjson.h>

#include <bit>
#include <type_traits>

#include "platform/core/BoundedJson.h"
#include "platform/storage/JsonFields.h"

namespace gridlark::platform {
namespace {

using simdjson::dom::element;
using ArrayIt = simdjson::dom::array::iterator;
using ObjectIt = simdjson::dom::object::iterator;
using Ref = JsonDocRef;

// The library's references are plain (document, index) pairs.
static_assert(std::is_trivially_copyable_v<element> && sizeof(element) == sizeof(Ref));
static_assert(std::is_trivially_copyable_v<ArrayIt> && sizeof(ArrayIt) == sizeof(Ref));
static_assert(std::is_trivially_copyable_v<ObjectIt> && sizeof(ObjectIt) == sizeof(Ref));

template <class T>
T From(const Ref& p_bytes) {
    return std::bit_cast<T>(p_bytes);
}
template <class T>
Ref Into(const T& p_value) {
    return std::bit_cast<Ref>(p_value);
}

// Leaves o_value as it was when the element has another type or is out of range.
template <class T>
bool Get(const Ref& p_element, T& o_value) {
    return From<element>(p_element).get(o_value) == simdjson::SUCCESS;
}

}  // namespace

struct JsonDocument::Parser {
    simdjson::dom::parser parser;
};

JsonDocument::JsonDocument() : _parser(std::make_unique<Parser>()) {}
// Defined here because the unique_ptr needs the complete Parser to delete it.
JsonDocument::~JsonDocument() = default;

std::optional<JsonDocValue> JsonDocument::Parse(std::string_view p_text) {
    if (!JsonDepthAllowed(p_text)) return std::nullopt;
    element root;
    // The library copies the text into its own padded buffer, so p_text needs no padding and may
    // go away after the call.
    if (_parser->parser.parse(p_text.data(), p_text.size()).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    JsonDocValue value;
    value._element = Into(root);
    return value;
}

bool JsonDocValue::GetBool(bool& o_value) const { return Get(_element, o_value); }

bool JsonDocValue::GetUnsigned(uint64_t& o_value) const {
    const auto type = From<element>(_element).type();
    // The library tags an integer UINT64 only when it is too large for INT64, so 5 arrives as
    // INT64 and both tags must pass. -5 passes here too and is refused by Get; 5.0 is refused
    // here.
    if (type != simdjson::dom::element_type::INT64 && type != simdjson::dom::element_type::UINT64)
        return false;
    return Get(_element, o_value);
}

bool JsonDocValue::GetSigned(int64_t& o_value) const {
    if (From<element>(_element).type() != simdjson::dom::element_type::INT64) return false;
    return Get(_element, o_value);
}

bool JsonDocValue::GetNumber(double& o_value) const { return Get(_element, o_value); }

bool JsonDocValue::GetString(std::string_view& o_value) const { return Get(_element, o_value); }

bool JsonDocValue::IsArray() const { return From<element>(_element).is_array(); }

bool JsonDocValue::IsObject() const { return From<element>(_element).is_object(); }

size_t JsonDocValue::Size() const {
    const element value = From<element>(_element);
    simdjson::dom::array array;
    if (value.get(array) == simdjson::SUCCESS) return array.size();
    simdjson::dom::object object;
    if (value.get(object) == simdjson::SUCCESS) return object.size();
    return 0;
}

// A scalar leaves both ends zeroed, so its cursor is at the end from the start.
JsonDocCursor JsonDocValue::Children() const {
    const element value = From<element>(_element);
    JsonDocCursor cursor;
    simdjson::dom::array array;
    simdjson::dom::object object;
    if (value.get(array) == simdjson::SUCCESS) {
        cursor._at = Into(array.begin());
        cursor._end = Into(array.end());
    } else if (value.get(object) == simdjson::SUCCESS) {
        cursor._isObject = true;
        cursor._at = Into(object.begin());
        cursor._end = Into(object.end());
    }
    return cursor;
}

// A linear scan: the first of duplicate names wins, and a miss stops at the end, so check AtEnd
// before Value.
JsonDocCursor JsonDocValue::Find(std::string_view p_key) const {
    JsonDocCursor cursor = Children();
    if (!cursor._isObject) {
        cursor._at = cursor._end;  // an array's items have no names to find
        return cursor;
    }
    while (!cursor.AtEnd() && cursor.Key() != p_key) cursor.Advance();
    return cursor;
}

// Goes through text and a second parse, which costs far more than the other accessors; if that
// parse fails, the result is JSON null.
nlohmann::ordered_json JsonDocValue::ToTree() const {
    return ParseJson(simdjson::minify(From<element>(_element))).value_or(nullptr);
}

std::string_view JsonDocValue::TypeName() const {
    switch (From<element>(_element).type()) {
        case simdjson::dom::element_type::ARRAY:
            return "array";
        case simdjson::dom::element_type::OBJECT:
            return "object";
        case simdjson::dom::element_type::STRING:
            return "string";
        case simdjson::dom::element_type::BOOL:
            return "boolean";
        case simdjson::dom::element_type::NULL_VALUE:
            return "null";
        default:
            return "number";
    }
}

std::string_view JsonDocCursor::Key() const {
    return _isObject ? From<ObjectIt>(_at).key() : std::string_view();
}

// Must not be called at the end, where there is no element to dereference.
JsonDocValue JsonDocCursor::Value() const {
    JsonDocValue value;
    value._element = _isObject ? Into(From<ObjectIt>(_at).value()) : Into(*From<ArrayIt>(_at));
    return value;
}

// The library's iterator steps over a nested array or object as a whole, so the cursor stays on
// one level.
void JsonDocCursor::Advance() {
    if (_isObject) {
        auto at = From<ObjectIt>(_at);
        _at = Into(++at);
    } else {
        auto at = From<ArrayIt>(_at);
        _at = Into(++at);
    }
}

}  // namespace gridlark::platform
