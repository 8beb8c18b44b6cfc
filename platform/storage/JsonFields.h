#pragma once
// JSON field serialization of data stores and their nested records.
//
// A serializable type lists its fields once, in declaration order, in one member template used for
// both directions:
//     void Fields(auto& v) { v("_coins", _coins); v("_history", _history); }
// Writing gives one compact JSON object with the keys in that order: enums as integers, floats in
// their shortest round-trip form, nested records as objects, vectors as arrays, maps as objects.
// Reading overwrites only the keys present, ignores unknown keys and keeps the current value (with a
// log line) when a value has the wrong type. Nothing here throws on bad input.
// Store files are written straight into text (AppendJsonText, WriteJsonText); the JSON tree of the same
// fields (WriteFields, ToJson) gives exactly that text, byte for byte. They are read back through a
// parsed document (JsonDocument.h, OverwriteFromDocument); one reader serves it and the tree alike.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/BoundedJson.h"
#include "platform/geometry/Color.h"
#include "platform/geometry/Vector2.h"
#include "platform/storage/JsonDocument.h"

namespace gridlark::platform {

using Json = nlohmann::ordered_json;

class JsonWriter;

// A read-only look at one value of the JSON tree; JsonDocValue (JsonDocument.h) has the same members,
// so that the reader below reads a tree and a parsed file alike.
class JsonTreeCursor;
class JsonTreeValue {
  public:
    explicit JsonTreeValue(const Json& p_json) : _json(&p_json) {}

    bool GetBool(bool& o_value) const {
        if (!_json->is_boolean()) return false;
        o_value = _json->get<bool>();
        return true;
    }
    bool GetUnsigned(uint64_t& o_value) const {
        if (!_json->is_number_unsigned()) return false;
        o_value = _json->get<uint64_t>();
        return true;
    }
    bool GetSigned(int64_t& o_value) const {
        if (!_json->is_number_integer()) return false;
        if (_json->is_number_unsigned() &&
            _json->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return false;
        o_value = _json->get<int64_t>();
        return true;
    }
    bool GetNumber(double& o_value) const {
        if (!_json->is_number()) return false;
        o_value = _json->get<double>();
        return true;
    }
    bool GetString(std::string_view& o_value) const {
        if (!_json->is_string()) return false;
        o_value = _json->get_ref<const std::string&>();
        return true;
    }
    bool IsArray() const { return _json->is_array(); }
    bool IsObject() const { return _json->is_object(); }
    size_t Size() const { return _json->is_array() || _json->is_object() ? _json->size() : 0; }
    inline JsonTreeCursor Children() const;
    inline JsonTreeCursor Find(std::string_view p_key) const;
    const Json& ToTree() const { return *_json; }
    std::string_view TypeName() const { return _json->type_name(); }

  private:
    const Json* _json;
};

class JsonTreeCursor {
  public:
    JsonTreeCursor(Json::const_iterator p_at, Json::const_iterator p_end, bool p_isObject)
        : _at(p_at), _end(p_end), _isObject(p_isObject) {}
    bool AtEnd() const { return _at == _end; }
    std::string_view Key() const { return _isObject ? std::string_view(_at.key()) : std::string_view(); }
    JsonTreeValue Value() const { return JsonTreeValue(*_at); }
    void Advance() { ++_at; }

  private:
    Json::const_iterator _at, _end;
    bool _isObject;
};

JsonTreeCursor JsonTreeValue::Children() const {
    if (!_json->is_array() && !_json->is_object()) return JsonTreeCursor(_json->end(), _json->end(), false);
    return JsonTreeCursor(_json->begin(), _json->end(), _json->is_object());
}
JsonTreeCursor JsonTreeValue::Find(std::string_view p_key) const {
    if (!_json->is_object()) return JsonTreeCursor(_json->end(), _json->end(), false);
    return JsonTreeCursor(_json->find(p_key), _json->end(), true);
}

// What the reader reads: the tree, or a parsed file.
template <class V>
concept JsonValueView = std::same_as<V, JsonTreeValue> || std::same_as<V, JsonDocValue>;

// The compact text of a JSON value; invalid UTF8 in texts is replaced, never thrown.
std::string DumpJson(const Json& p_json);

// A record lists its fields in a member Fields(v), or, for a type that cannot have one, in a free
// function JsonFields(record, v) found next to the type.
template <class T>
concept JsonRecord = requires(T& t, JsonWriter& w) {
    t.Fields(w);
}
|| requires(T& t, JsonWriter& w) { JsonFields(t, w); };

template <class T, class V>
void VisitFields(T& p_record, V& p_visitor) {
    if constexpr (requires { p_record.Fields(p_visitor); }) {
        p_record.Fields(p_visitor);
    } else {
        JsonFields(p_record, p_visitor);
    }
}

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

// Appends p_text as a quoted JSON string, escaped exactly as DumpJson escapes it (invalid UTF8 replaced).
void AppendString(std::string& o_text, std::string_view p_text);
// Appends a finite double as DumpJson writes it ("0.1", "-2.0", "1e-07"), anything else as null.
void AppendDouble(std::string& o_text, double p_value);

template <class N>
void AppendInteger(std::string& o_text, N p_value) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), p_value);
    o_text.append(digits, end);
}

// Logs that a value kept its current content because the file held another type.
void LogWrongType(std::string_view p_path, std::string_view p_typeName);
// A float as the double that prints as its shortest round-trip text (0.1f is written 0.1).
double ShortestFloat(float p_value);

template <class K>
std::string KeyText(const K& p_key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(p_key));
    } else {
        static_assert(std::is_integral_v<K> || std::is_enum_v<K>, "map keys are texts, integers or enums");
        if constexpr (std::is_enum_v<K>) {
            return std::to_string(static_cast<std::underlying_type_t<K>>(p_key));
        } else {
            return std::to_string(p_key);
        }
    }
}

template <class K>
bool KeyFromText(std::string_view p_text, K& o_key) {
    if constexpr (std::is_same_v<K, std::string>) {
        o_key = std::string(p_text);
        return true;
    } else {
        using N = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>,
                                              std::type_identity<K>>::type;
        N n{};
        auto [end, ec] = std::from_chars(p_text.data(), p_text.data() + p_text.size(), n);
        if (ec != std::errc() || end != p_text.data() + p_text.size()) return false;
        o_key = static_cast<K>(n);
        return true;
    }
}

template <class N, class V>
bool IntegerFrom(const V& p_value, N& o_value) {
    if (uint64_t v = 0; p_value.GetUnsigned(v)) {
        if (v > static_cast<uint64_t>(std::numeric_limits<N>::max())) return false;
        o_value = static_cast<N>(v);
        return true;
    }
    if (int64_t v = 0; p_value.GetSigned(v)) {
        if constexpr (std::is_unsigned_v<N>) {
            if (v < 0 || static_cast<uint64_t>(v) > std::numeric_limits<N>::max()) return false;
        } else {
            if (v < std::numeric_limits<N>::min() || v > std::numeric_limits<N>::max()) return false;
        }
        o_value = static_cast<N>(v);
        return true;
    }
    return false;
}

}  // namespace json_detail

// The dotted name of a value in log lines ("SettingsSO._sound"), put together only when a line needs it:
// a long list of records is read without building a name for each of its fields.
class JsonPath {
  public:
    explicit JsonPath(std::string_view p_name) : _name(p_name) {}
    JsonPath(const JsonPath& p_parent, std::string_view p_name) : _parent(&p_parent), _name(p_name) {}
    std::string Text() const;

  private:
    const JsonPath* _parent = nullptr;
    std::string_view _name;
};

template <class T>
Json ToJsonValue(const T& p_value);
// Appends the compact JSON text of p_value: the same text as DumpJson(ToJsonValue(p_value)), written
// without building the tree first.
template <class T>
void AppendJsonText(std::string& o_text, const T& p_value);
// Reads p_json into o_value; false (o_value untouched) when p_json holds another type. p_path names
// the value in log lines ("SettingsSO._sound").
template <class T, JsonValueView V>
bool FromJsonValue(const V& p_value, T& o_value, const JsonPath& p_path);
template <class T>
bool FromJsonValue(const Json& p_json, T& o_value, const JsonPath& p_path) {
    return FromJsonValue(JsonTreeValue(p_json), o_value, p_path);
}
template <class T>
bool FromJsonValue(const Json& p_json, T& o_value, std::string_view p_path) {
    return FromJsonValue(JsonTreeValue(p_json), o_value, JsonPath(p_path));
}

class JsonWriter {
  public:
    template <class T>
    void operator()(const char* p_key, const T& p_value) {
        _json[p_key] = ToJsonValue(p_value);
    }
    Json Take() { return std::move(_json); }

  private:
    Json _json = Json::object();
};

// Writes a record's fields straight into text; AppendJsonText puts the braces around them.
class JsonTextWriter {
  public:
    explicit JsonTextWriter(std::string& o_text) : _text(o_text) {}

    template <class T>
    void operator()(const char* p_key, const T& p_value) {
        if (_hasField) _text += ',';
        _hasField = true;
        json_detail::AppendString(_text, p_key);
        _text += ':';
        AppendJsonText(_text, p_value);
    }

  private:
    std::string& _text;
    bool _hasField = false;
};

template <JsonValueView V>
class JsonReader {
  public:
    JsonReader(const V& p_object, const JsonPath& p_path)
        : _object(p_object), _path(p_path), _next(p_object.Children()) {}

    template <class T>
    void operator()(const char* p_key, T& o_value) {
        // A file written by this game holds the keys in field order: the next key is tried first.
        auto at = !_next.AtEnd() && IsKey(_next.Key(), p_key) ? _next : _object.Find(p_key);
        if (at.AtEnd()) return;
        const auto value = at.Value();
        at.Advance();
        _next = at;
        const JsonPath path(_path, p_key);
        if (!FromJsonValue(value, o_value, path)) json_detail::LogWrongType(path.Text(), value.TypeName());
    }

  private:
    // A name read from the text against a field's name, without measuring the name first: a long list
    // of records compares a name for each of its fields.
    static bool IsKey(std::string_view p_name, const char* p_key) {
        for (char c : p_name) {
            if (*p_key == '\0' || *p_key != c) return false;
            ++p_key;
        }
        return *p_key == '\0';
    }

    const V& _object;
    const JsonPath& _path;
    decltype(std::declval<const V&>().Children()) _next;
};

template <JsonRecord T>
Json WriteFields(const T& p_record) {
    JsonWriter writer;
    VisitFields(const_cast<T&>(p_record), writer);  // the fields are only read through a writer
    return writer.Take();
}

// Overwrites the fields named in p_object; false when p_object is not a JSON object.
template <JsonRecord T, JsonValueView V>
bool ReadFields(T& o_record, const V& p_object, const JsonPath& p_path) {
    if (!p_object.IsObject()) return false;
    JsonReader<V> reader(p_object, p_path);
    VisitFields(o_record, reader);
    return true;
}
template <JsonRecord T>
bool ReadFields(T& o_record, const Json& p_object, const JsonPath& p_path) {
    return ReadFields(o_record, JsonTreeValue(p_object), p_path);
}
template <JsonRecord T>
bool ReadFields(T& o_record, const Json& p_object, std::string_view p_path) {
    return ReadFields(o_record, JsonTreeValue(p_object), JsonPath(p_path));
}

template <class T>
Json ToJsonValue(const T& p_value) {
    if constexpr (std::is_same_v<T, bool>) {
        return p_value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(p_value);
    } else if constexpr (std::is_integral_v<T>) {
        return p_value;
    } else if constexpr (std::is_same_v<T, float>) {
        if (!std::isfinite(p_value)) return nullptr;
        return json_detail::ShortestFloat(p_value);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!std::isfinite(p_value)) return nullptr;
        return p_value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return p_value;
    } else if constexpr (json_detail::IsSharedPtr<T>::value) {
        // A shared record is written as its content; an empty reference as null.
        return p_value ? ToJsonValue(*p_value) : Json(nullptr);
    } else if constexpr (json_detail::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : p_value) array.push_back(ToJsonValue(item));
        return array;
    } else if constexpr (json_detail::IsMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, item] : p_value) object[json_detail::KeyText(key)] = ToJsonValue(item);
        return object;
    } else if constexpr (std::is_same_v<T, Json>) {
        return p_value;
    } else {
        static_assert(JsonRecord<T>, "a serialized field needs a supported type or a Fields function");
        return WriteFields(p_value);
    }
}

// The branches follow ToJsonValue one for one, so that both give the same text.
template <class T>
void AppendJsonText(std::string& o_text, const T& p_value) {
    if constexpr (std::is_same_v<T, bool>) {
        o_text += p_value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        json_detail::AppendInteger(o_text, static_cast<std::underlying_type_t<T>>(p_value));
    } else if constexpr (std::is_integral_v<T>) {
        json_detail::AppendInteger(o_text, p_value);
    } else if constexpr (std::is_same_v<T, float>) {
        if (std::isfinite(p_value)) {
            json_detail::AppendDouble(o_text, json_detail::ShortestFloat(p_value));
        } else {
            o_text += "null";
        }
    } else if constexpr (std::is_same_v<T, double>) {
        json_detail::AppendDouble(o_text, p_value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        json_detail::AppendString(o_text, p_value);
    } else if constexpr (json_detail::IsSharedPtr<T>::value) {
        if (p_value) {
            AppendJsonText(o_text, *p_value);
        } else {
            o_text += "null";
        }
    } else if constexpr (json_detail::IsVector<T>::value) {
        o_text += '[';
        for (size_t i = 0; i < p_value.size(); ++i) {
            if (i > 0) o_text += ',';
            AppendJsonText(o_text, p_value[i]);
        }
        o_text += ']';
    } else if constexpr (json_detail::IsMap<T>::value) {
        o_text += '{';
        bool first = true;
        for (const auto& [key, item] : p_value) {
            if (!first) o_text += ',';
            first = false;
            json_detail::AppendString(o_text, json_detail::KeyText(key));
            o_text += ':';
            AppendJsonText(o_text, item);
        }
        o_text += '}';
    } else if constexpr (std::is_same_v<T, Json>) {
        o_text += DumpJson(p_value);
    } else {
        static_assert(JsonRecord<T>, "a serialized field needs a supported type or a Fields function");
        o_text += '{';
        JsonTextWriter writer(o_text);
        VisitFields(const_cast<T&>(p_value), writer);  // the fields are only read through a writer
        o_text += '}';
    }
}

template <class T, JsonValueView V>
bool FromJsonValue(const V& p_value, T& o_value, const JsonPath& p_path) {
    if constexpr (std::is_same_v<T, bool>) {
        return p_value.GetBool(o_value);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> n{};
        if (!json_detail::IntegerFrom(p_value, n)) return false;
        o_value = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return json_detail::IntegerFrom(p_value, o_value);
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = 0;
        if (!p_value.GetNumber(number)) return false;
        o_value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::string_view text;
        if (!p_value.GetString(text)) return false;
        o_value = text;
        return true;
    } else if constexpr (json_detail::IsSharedPtr<T>::value) {
        // Read into a fresh record, so that a record shared with another owner is never changed.
        auto record = std::make_shared<typename T::element_type>();
        if (!FromJsonValue(p_value, *record, p_path)) return false;
        o_value = std::move(record);
        return true;
    } else if constexpr (json_detail::IsVector<T>::value) {
        // A list is replaced as a whole, or kept as a whole when one of its items has the wrong type.
        if (!p_value.IsArray()) return false;
        T items;
        items.reserve(p_value.Size());
        for (auto at = p_value.Children(); !at.AtEnd(); at.Advance()) {
            typename T::value_type item{};
            if (!FromJsonValue(at.Value(), item, p_path)) return false;
            items.push_back(std::move(item));
        }
        o_value = std::move(items);
        return true;
    } else if constexpr (json_detail::IsMap<T>::value) {
        if (!p_value.IsObject()) return false;
        T items;
        for (auto at = p_value.Children(); !at.AtEnd(); at.Advance()) {
            typename T::key_type key{};
            typename T::mapped_type item{};
            const JsonPath path(p_path, at.Key());
            if (!json_detail::KeyFromText(at.Key(), key) || !FromJsonValue(at.Value(), item, path))
                return false;
            items.emplace(std::move(key), std::move(item));
        }
        o_value = std::move(items);
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        o_value = p_value.ToTree();
        return true;
    } else {
        static_assert(JsonRecord<T>, "a serialized field needs a supported type or a Fields function");
        return ReadFields(o_value, p_value, p_path);
    }
}

// The engine's value types, written as {"x","y"} and {"r","g","b","a"}.
inline void JsonFields(Vector2& p_value, auto& v) {
    v("x", p_value.x);
    v("y", p_value.y);
}
inline void JsonFields(Color& p_value, auto& v) {
    v("r", p_value.r);
    v("g", p_value.g);
    v("b", p_value.b);
    v("a", p_value.a);
}

// Something the serializer can write and overwrite through a pointer to its base: the data stores.
class JsonSerializable {
  public:
    virtual ~JsonSerializable() = default;
    // The short name of the type, used in file names and log lines.
    virtual std::string_view TypeName() const = 0;
    virtual Json ToJson() const = 0;
    // Replaces o_text with DumpJson(ToJson()), written straight from the fields (what the files hold).
    virtual void WriteJsonText(std::string& o_text) const = 0;
    // Overwrites the fields named in the object; false when p_object is not a JSON object.
    virtual bool OverwriteFromJson(const Json& p_object) = 0;
    // The same, from a parsed data file.
    virtual bool OverwriteFromDocument(const JsonDocValue& p_object) = 0;
};

}  // namespace gridlark::platform

// Implements JsonSerializable for a class with a Fields function.
#define GRIDLARK_SERIALIZABLE(TypeName_)                                                                    \
    std::string_view TypeName() const override { return #TypeName_; }                                       \
    ::gridlark::platform::Json ToJson() const override { return ::gridlark::platform::WriteFields(*this); } \
    void WriteJsonText(std::string& o_text) const override {                                                \
        o_text.clear();                                                                                     \
        ::gridlark::platform::AppendJsonText(o_text, *this);                                                \
    }                                                                                                       \
    bool OverwriteFromJson(const ::gridlark::platform::Json& p_object) override {                           \
        return ::gridlark::platform::ReadFields(*this, p_object, #TypeName_);                               \
    }                                                                                                       \
    bool OverwriteFromDocument(const ::gridlark::platform::JsonDocValue& p_object) override {               \
        return ::gridlark::platform::ReadFields(*this, p_object,                                            \
                                                ::gridlark::platform::JsonPath(#TypeName_));                \
    }
