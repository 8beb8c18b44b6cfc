/*
 * Turns text with markup into runs, each holding text of one look or a sprite. Parser::Parse scans
 * for tags, hands the text between them to Append and each tag's body to Apply, which changes the
 * open colours, sizes, styles and bold count that Look reads for the next run. A style's markup
 * goes back through Parse on that same state, so what it opens stays in force for the text after
 * it. EscapeForNoParse and AppendLiteral are a pair: what the first inserts, the second takes out
 * again.
 */
#include "platform/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace gridlark::platform {
namespace {

constexpr std::string_view kWordJoiner = "\u2060";
constexpr std::string_view kNoParseClose = "</noparse>";
// Counted from '<' to '>', so a body may have up to 255 bytes; a longer one is shown as text.
constexpr size_t kMaxTagLength = 256;
constexpr int kMaxStyleDepth = 4;  // styles may open styles, to this depth

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

size_t FindNoCase(std::string_view text, std::string_view needle, size_t from) {
    for (size_t i = from; i + needle.size() <= text.size(); ++i) {
        if (EqualsNoCase(text.substr(i, needle.size()), needle)) return i;
    }
    return std::string_view::npos;
}

std::string_view Unquote(std::string_view value) {
    // The length check keeps a lone quote from counting as both ends. Quotes that do not match
    // stay in the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<float> ParseNumber(std::string_view text) {
    // from_chars takes no leading plus, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12px" is refused, and so are the infinities and NaN that
    // from_chars accepts.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Splits "name=value" (or "name value=..") into the lower-case name and the text after '='.
struct Tag {
    std::string name;
    // Both views point into the parsed text, which must outlive the tag. "size=50%" gives the
    // value "50%" and the rest "=50%"; a name followed by a space leaves the value empty.
    std::string_view value;
    std::string_view rest;  // everything after the name
};

Tag ReadTag(std::string_view body) {
    Tag tag;
    size_t end = 0;
    while (end < body.size() && body[end] != '=' && body[end] != ' ') ++end;
    tag.name.resize(end);
    std::transform(body.begin(), body.begin() + end, tag.name.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    tag.rest = body.substr(end);
    if (end < body.size() && body[end] == '=') tag.value = Unquote(body.substr(end + 1));
    return tag;
}

class Parser {
  public:
    explicit Parser(const RichTextTables& tables) : _tables(tables) {}

    void Parse(std::string_view text, int depth) {
        size_t i = 0;
        while (i < text.size()) {
            const size_t lt = text.find('<', i);
            if (lt == std::string_view::npos) {
                Append(text.substr(i));
                return;
            }
            Append(text.substr(i, lt - i));
            const size_t gt = text.find('>', lt + 1);
            const size_t nextLt = text.find('<', lt + 1);
            // Such a '<' is plain text, and the scan goes on right after it: in "a < b <b>c</b>"
            // the first one is shown and the bold tag still works.
            if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt) ||
                gt - lt > kMaxTagLength) {
                Append("<");
                i = lt + 1;
                continue;
            }
            const std::string_view body = text.substr(lt + 1, gt - lt - 1);
            // Handled here and not in Apply, because it moves the scan past everything up to the
            // closing tag, tags included.
            if (EqualsNoCase(body, "noparse")) {
                i = AppendNoParse(text, gt + 1);
                continue;
            }
            // A tag that Apply refuses shows as typed, brackets and all.
            if (!Apply(body, depth)) Append(text.substr(lt, gt - lt + 1));
            i = gt + 1;
        }
    }

    std::vector<RichRun> Take() { return std::move(_runs); }

  private:
    struct Size {
        // An absolute size has scale 0 and the number as its offset; relative sizes change the
        // parts of the size around them.
        float scale = 1, offset = 0;
    };

    // Returns the position after the closing tag; an unclosed run lasts to the end.
    size_t AppendNoParse(std::string_view text, size_t from) {
        // An escaped closing tag in the text does not match, as the word joiner parts its '<' from
        // the rest.
        const size_t close = FindNoCase(text, kNoParseClose, from);
        const size_t end = close == std::string_view::npos ? text.size() : close;
        AppendLiteral(text.substr(from, end - from));
        return close == std::string_view::npos ? text.size() : close + kNoParseClose.size();
    }

    // Undoes the escape of closing tags in player text, so that it shows exactly as typed.
    void AppendLiteral(std::string_view text) {
        std::string escaped = std::string("<").append(kWordJoiner);
        size_t i = 0;
        while (true) {
            size_t hit = text.find(escaped, i);
            if (hit == std::string_view::npos) break;
            // Keeps the '<' and skips the joiner after it. The search resumes beyond both, so a
            // second joiner, one the player typed, is kept.
            Append(text.substr(i, hit + 1 - i));
            i = hit + escaped.size();
        }
        Append(text.substr(i));
    }

    bool Apply(std::string_view body, int depth) {
        const Tag tag = ReadTag(body);
        // Bold is a count, so nested tags need as many closing ones. A closing tag too many leaves
        // it at zero, or the next opening one would have no effect.
        if (tag.name == "b" && tag.rest.empty()) return ++_bold, true;
        if (tag.name == "/b") return _bold = std::max(0, _bold - 1), true;
        if (tag.name == "/color") return PopBack(_colors), true;
        if (tag.name == "/size") return PopBack(_sizes), true;
        if (tag.name == "/noparse") return true;  // a stray closing tag
        if (tag.name == "color") return OpenColor(tag.value);
        if (tag.name == "size") return OpenSize(tag.value);
        if (tag.name == "sprite") return AddSprite(tag);
        if (tag.name == "style") return OpenStyle(tag.value, depth);
        if (tag.name == "/style") {
            if (_styles.empty()) return true;
            // Moved out before the pop because Parse reads it through a view while the closing
            // markup may itself push or pop styles.
            const std::string close = std::move(_styles.back());
            _styles.pop_back();
            if (depth < kMaxStyleDepth) Parse(close, depth + 1);
            return true;
        }
        return false;
    }

    template <class T>
    static void PopBack(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
    }

    bool OpenColor(std::string_view value) {
        // An unknown colour opens nothing and makes the tag show as text.
        std::optional<Color> color = value.starts_with("#") ? Color::FromHex(value) : NamedTextColor(value);
        if (!color) return false;
        _colors.push_back(*color);
        return true;
    }

    bool OpenSize(std::string_view value) {
        const Size current = _sizes.empty() ? Size{} : _sizes.back();
        if (value.ends_with("%")) {
            auto percent = ParseNumber(value.substr(0, value.size() - 1));
            if (!percent || *percent < 0) return false;
            // A percentage scales both parts: 50% inside {1, 10} gives {0.5, 5}. Zero is allowed,
            // a negative one is not.
            _sizes.push_back({current.scale * *percent / 100, current.offset * *percent / 100});
            return true;
        }
        auto number = ParseNumber(value);
        if (!number) return false;
        // The sign is read from the tag's own text, since ParseNumber drops a plus. Inside a size
        // of 20, which is {0, 20}, "+4" gives {0, 24}, while "4" gives {0, 4}.
        if (value.starts_with("+") || value.starts_with("-")) {
            _sizes.push_back({current.scale, current.offset + *number});
        } else if (*number > 0) {
            _sizes.push_back({0, *number});
        } else {
            return false;
        }
        return true;
    }

    bool AddSprite(const Tag& tag) {
        std::string_view name = tag.value;
        // The form with a name attribute: all that follows "name=" is taken as the name, so
        // nothing else may come after it.
        if (name.empty()) {
            const size_t at = FindNoCase(tag.rest, "name=", 0);
            if (at == std::string_view::npos) return false;
            name = Unquote(tag.rest.substr(at + 5));
        }
        if (name.empty()) return false;
        auto sprite = _tables.sprites.find(name);
        if (sprite == _tables.sprites.end()) {
            // An unknown sprite is reported if a callback is set, and its tag is swallowed instead
            // of shown.
            if (_tables.onUnknownName) _tables.onUnknownName("sprite", name);
            return true;
        }
        RichRun run = Look();
        run.text = sprite->second.glyphs;
        run.spriteName = std::string(name);
        if (sprite->second.color) run.color = sprite->second.color;
        // Both parts are scaled, so the sprite keeps its proportion to the text around it: {1, 10}
        // at a scale of 1.5 becomes {1.5, 15}.
        run.sizeScale *= sprite->second.scale;
        run.sizeOffset *= sprite->second.scale;
        _runs.push_back(std::move(run));
        return true;
    }

    bool OpenStyle(std::string_view name, int depth) {
        if (name.empty()) return false;
        auto style = _tables.styles.find(name);
        if (style == _tables.styles.end()) {
            if (_tables.onUnknownName) _tables.onUnknownName("style", name);
            // An empty entry, so that the closing tag of an unknown style ends this one and not
            // the style around it.
            _styles.emplace_back();
            return true;
        }
        // Pushed before the opening markup is parsed, so that styles opened in there lie above
        // this one and close first.
        _styles.push_back(style->second.close);
        // A style that opens itself ends here: at the depth limit its entry is pushed but its
        // markup is not parsed.
        if (depth < kMaxStyleDepth) Parse(style->second.open, depth + 1);
        return true;
    }

    // Only the innermost colour and size count; closing one brings back the one below it, or the
    // run's defaults when none is left.
    RichRun Look() const {
        RichRun run;
        run.bold = _bold > 0;
        if (!_colors.empty()) run.color = _colors.back();
        if (!_sizes.empty()) run.sizeScale = _sizes.back().scale, run.sizeOffset = _sizes.back().offset;
        return run;
    }

    void Append(std::string_view text) {
        if (text.empty()) return;
        RichRun look = Look();
        // Text of an unchanged look joins the run before it, so a '<' shown as text does not split
        // its sentence. A sprite's run is never extended.
        if (!_runs.empty() && !_runs.back().IsSprite()) {
            RichRun& last = _runs.back();
            if (last.bold == look.bold && last.color == look.color && last.sizeScale == look.sizeScale &&
                last.sizeOffset == look.sizeOffset) {
                last.text.append(text);
                return;
            }
        }
        look.text = std::string(text);
        _runs.push_back(std::move(look));
    }

    // Held by reference: the tables must outlive the parser.
    const RichTextTables& _tables;
    std::vector<RichRun> _runs;
    int _bold = 0;
    std::vector<Color> _colors;
    std::vector<Size> _sizes;
    std::vector<std::string> _styles;  // the closing markup of each open style
};

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view text, const RichTextTables& tables, bool richText) {
    // With markup off, tags are plain characters in a single run of the default look; empty text
    // gives no run.
    if (!richText) {
        if (text.empty()) return {};
        RichRun run;
        run.text = std::string(text);
        return {std::move(run)};
    }
    Parser parser(tables);
    parser.Parse(text, 0);
    return parser.Take();
}

std::string EscapeForNoParse(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The character goes in first, so the joiner lands just after the '<'. A typed '<' and
        // joiner become '<' and two joiners, of which AppendLiteral removes one.
        out.push_back(text[i]);
        // Break every closing no-parse tag, and keep a typed "<" + word joiner from reading as our escape.
        const bool closesRun =
            text[i] == '<' && EqualsNoCase(text.substr(i, kNoParseClose.size()), kNoParseClose);
        const bool looksEscaped = text[i] == '<' && text.substr(i + 1).starts_with(kWordJoiner);
        if (closesRun || looksEscaped) out.append(kWordJoiner);
    }
    return out;
}

std::string LiteralText(std::string_view text) {
    // The only closing tag left unescaped is the one added here, so a tag within the text cannot
    // end the run early.
    return std::string("<noparse>").append(EscapeForNoParse(text)).append(kNoParseClose);
}

std::optional<Color> NamedTextColor(std::string_view name) {
    static const std::pair<std::string_view, Color> kNames[] = {
        {"black", Color::Rgba8(0, 0, 0)},      {"white", Color::Rgba8(255, 255, 255)},
        {"red", Color::Rgba8(255, 0, 0)},      {"green", Color::Rgba8(0, 255, 0)},
        {"blue", Color::Rgba8(0, 0, 255)},     {"yellow", Color::Rgba8(255, 255, 0)},
        {"orange", Color::Rgba8(255, 128, 0)}, {"purple", Color::Rgba8(160, 32, 240)},
        {"grey", Color::Rgba8(128, 128, 128)}, {"gray", Color::Rgba8(128, 128, 128)},
    };
    // Case does not matter, and a quoted name is accepted too.
    for (const auto& [known, color] : kNames) {
        if (EqualsNoCase(known, Unquote(name))) return color;
    }
    return std::nullopt;
}

}  // namespace gridlark::platform
