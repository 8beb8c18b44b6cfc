// gridlark_art <output folder>: draws the pictures of the art tables and writes ArtTables.json beside
// them. Avatars, club icons, trophies and flags are glyphs of the system's colour emoji font (flags from
// regional-indicator pairs); club emblems are filled shield shapes. Same font, same files.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ArtCanvas.h"

namespace {

using art::Rgb;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The tool stops with exit code 1 when this font cannot be opened. The pictures depend on the
// installed font, so a different font release may change them.
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kEmojiStrike = 109;  // the font's one bitmap size

// Ten pages of twelve for the profile editor.
const std::vector<std::string> kAvatars = {
    "🐶",    "🐱",    "🐭",    "🐹",    "🐰",    "🦊", "🐻",    "🐼",    "🐨",    "🐯",    "🦁", "🐮",
    "🐷",    "🐸",    "🐵",    "🐔",    "🐧",    "🐦",    "🐤",    "🦆", "🦅", "🦉", "🦇", "🐺",
    "🐗",    "🐴",    "🦄", "🐝",    "🐛",    "🦋", "🐌",    "🐞",    "🐢",    "🐍",    "🦎", "🐙",
    "🦑", "🦀", "🐡",    "🐠",    "🐟",    "🐬",    "🐳",    "🦈", "🐊",    "🦓", "🦒", "🦘",
    "🐘",    "🦏", "🦛", "🐪",    "🦙", "🐿", "🦔", "🦥", "🦦", "🦨", "🦩", "🦚",
    "🦜", "🐲",    "🦕", "🦖", "😀",    "😃",    "😄",    "😁",    "😆",    "😅",    "😂",    "🙂",
    "😉",    "😊",    "😇",    "🥰", "😍",    "🤩", "😋",    "😛",    "🤪", "😎",    "🤓", "🧐",
    "🤠", "🥳", "😺",    "🤖", "👽",    "👻",    "🎃",    "🤡", "🐵",    "🙈",    "🙉",    "🙊",
    "🍎",    "🍊",    "🍋",    "🍉",    "🍇",    "🍓",    "🍒",    "🍑",    "🍍",    "🥝", "🥑", "🍄",
    "🌵",    "🌻",    "🌈",    "⭐",    "🌙",    "☀",    "⚡",    "🔥",    "❄",    "🎈",    "🎲",    "🧩"};

// Written to the table unchanged, in the same #RRGGBB form that Hex produces for the emblems.
const std::vector<std::string> kBackgroundColors = {
    "#F28B82", "#F7A072", "#FBBC04", "#FFD966", "#CCFF90", "#A7E3A1", "#81C995",
    "#4DB6AC", "#A7FFEB", "#80DEEA", "#4FC3F7", "#8AB4F8", "#7E9CD8", "#9FA8DA",
    "#B39DDB", "#D7AEFB", "#F8BBD0", "#FDCFE8", "#F48FB1", "#E6C9A8", "#BCAAA4",
    "#CFD8DC", "#90A4AE", "#FFAB91", "#FFE082", "#C5E1A5", "#B2DFDB", "#B3E5FC"};

// January first.
const std::vector<std::string> kMonthBadges = {"❄", "💝", "🍀", "🌷", "🌼", "☀", "🏖", "🍉", "🍂", "🎃", "🍁", "🎄"};

// The position of an icon becomes the number in its file name, so inserting one in the middle
// renumbers all that follow.
const std::vector<std::string> kClubIcons = {"⚽", "🏆", "⭐", "🦁", "🐉", "🔥", "⚡", "🌙",
                                             "🌸", "🍀", "🎯", "🎲",    "🚀", "👑", "💎", "🧩"};

// The colours of one shield: color fills it and band is the vertical stripe down the middle. Only
// color also goes into the table; band is seen only in the picture.
struct Emblem {
    Rgb color;
    Rgb band;
};
const std::vector<Emblem> kEmblems = {
    {{0xE5, 0x39, 0x35}, {0xFF, 0xCD, 0xD2}}, {{0xFB, 0x8C, 0x00}, {0xFF, 0xE0, 0xB2}},
    {{0xFD, 0xD8, 0x35}, {0xFF, 0xF9, 0xC4}}, {{0x43, 0xA0, 0x47}, {0xC8, 0xE6, 0xC9}},
    {{0x00, 0x89, 0x7B}, {0xB2, 0xDF, 0xDB}}, {{0x1E, 0x88, 0xE5}, {0xBB, 0xDE, 0xFB}},
    {{0x39, 0x49, 0xAB}, {0xC5, 0xCA, 0xE9}}, {{0x8E, 0x24, 0xAA}, {0xE1, 0xBE, 0xE7}},
    {{0xD8, 0x1B, 0x60}, {0xF8, 0xBB, 0xD0}}, {{0x6D, 0x4C, 0x41}, {0xD7, 0xCC, 0xC8}},
    {{0x54, 0x6E, 0x7A}, {0xCF, 0xD8, 0xDC}}, {{0x21, 0x21, 0x21}, {0xBD, 0xBD, 0xBD}}};

// The required-experience steps of the club forms (the founding form starts at the first) and the
// auto-leave day counts of the edit form (0: never; new clubs get 7).
const std::vector<int> kExperienceRequired = {0, 250, 500, 1000, 2500, 5000, 10000, 25000};
const std::vector<int> kAutoLeave = {0, 3, 7, 14, 30};

// Each code is two capital letters followed by one space, and the pieces join into one string. The
// loop in main steps three characters at a time, so one missing or extra space would garble every
// code after it. FlagOf counts from 'A', so lower case would give wrong symbols.
const char* kCountries =
    "AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ BR BS BT BV "
    "BW "
    "BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET "
    "FI "
    "FJ FK FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM "
    "IN "
    "IO IQ IR IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD "
    "ME "
    "MF MG MH MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE "
    "PF "
    "PG PH PK PL PM PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SS ST "
    "SV "
    "SX SY SZ TC TD TF TG TH TJ TK TL TM TN TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI VN VU WF WS "
    "XK "
    "YE YT ZA ZM ZW";

// Writes the four-byte UTF-8 form, which is right only for code points from U+10000 to U+10FFFF.
// U+1F1E6 becomes F0 9F 87 A6.
std::string Utf8(char32_t p_codepoint) {
    std::string out;
    out += static_cast<char>(0xF0 | (p_codepoint >> 18));
    out += static_cast<char>(0x80 | ((p_codepoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((p_codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (p_codepoint & 0x3F));
    return out;
}

// The flag of a two-letter code: its two regional-indicator letters.
std::string FlagOf(const std::string& p_code) {
    // The letter A maps to U+1F1E6 and the others follow in order, so "FR" becomes U+1F1EB and
    // U+1F1F7. A font that knows the flag draws the pair as one picture; otherwise two letters
    // appear and art::Emoji turns them down for their width.
    return Utf8(0x1F1E6 + static_cast<char32_t>(p_code[0] - 'A')) +
           Utf8(0x1F1E6 + static_cast<char32_t>(p_code[1] - 'A'));
}

// Each channel is padded to two digits, so 00, 89, 7B gives "#00897B".
std::string Hex(Rgb p_color) { return fmt::format("#{:02X}{:02X}{:02X}", p_color.r, p_color.g, p_color.b); }

// A heraldic shield in unit coordinates: straight sides, a flat top, a pointed round bottom.
bool InShield(float x, float y, float inset) {
    // The inset pulls in the sides, the top and the tip but leaves the waist in place. With 0.04
    // the half width is 0.36, the top 0.14 and the tip 0.88.
    const float half = 0.40f - inset, top = 0.10f + inset, waist = 0.55f, tip = 0.92f - inset;
    const float dx = std::fabs(x - 0.5f);
    if (y < top || y > tip) return false;
    if (y <= waist) return dx <= half;
    // Runs from 0 at the waist to 1 at the tip. The half width then shrinks along a quarter
    // ellipse: at t = 0.6 it is 0.8 of the full half width, or 0.32 without inset. It starts at
    // full width, so there is no step where the sides end.
    const float t = (y - waist) / (tip - waist);
    return dx <= half * std::sqrt(std::max(0.0f, 1 - t * t));
}

// Draws each kind of picture, saves it below the output folder and returns the relative path that
// main puts into the tables. It borrows the font without owning it, so the font must stay open as
// long as pictures are drawn.
class Writer {
  public:
    Writer(fs::path p_out, TTF_Font* p_font) : _out(std::move(p_out)) { _font = p_font; }

    // Saves one emoji picture; the path under assets/, or empty when the font lacks it.
    std::string EmojiFile(const std::string& p_glyph, const std::string& p_file, int p_size) {
        art::Surface glyph = art::Emoji(_font, p_glyph);
        // Nothing is saved in this case. The callers see the empty path and decide whether to keep
        // an empty entry or leave the entry out.
        if (!glyph) return {};
        art::Surface canvas = art::Canvas(p_size);
        art::Paste(canvas.get(), glyph.get(), 0, 0, p_size);
        return Store(canvas.get(), p_file);
    }

    std::string Trophy(int p_month, const std::string& p_badge) {
        art::Surface cup = art::Emoji(_font, "🏆"), badge = art::Emoji(_font, p_badge);
        art::Surface canvas = art::Canvas(128);
        art::Paste(canvas.get(), cup.get(), 4, 0, 112);
        // The layers depend on this order: the white disc covers the lower right of the cup, and
        // the badge goes on the disc. On 128 pixels the disc has its centre near 93 and a radius
        // of 32, while the badge spans 66 to 122, so it sits in the middle of the disc.
        art::FillShape(canvas.get(),
                       [](float x, float y) { return std::hypot(x - 0.73f, y - 0.73f) < 0.25f; },
                       {0xFF, 0xFF, 0xFF});
        art::Paste(canvas.get(), badge.get(), 66, 66, 56);
        return Store(canvas.get(), fmt::format("art/trophies/trophy_{:02}.png", p_month));
    }

    std::string Shield(size_t p_index, const Emblem& p_emblem) {
        art::Surface canvas = art::Canvas(128);
        // The white shield is drawn at full size and the coloured one 0.04 smaller on top, which
        // leaves a white border of about 5 pixels along the sides.
        art::FillShape(canvas.get(), [](float x, float y) { return InShield(x, y, 0); }, {0xFF, 0xFF, 0xFF});
        art::FillShape(
            canvas.get(), [](float x, float y) { return InShield(x, y, 0.04f); }, p_emblem.color);
        // The stripe is 0.14 of the canvas wide, about 18 pixels. It is tested against the inset
        // shield as well, so it ends at the border and does not cut through it.
        art::FillShape(
            canvas.get(),
            [](float x, float y) { return InShield(x, y, 0.04f) && std::fabs(x - 0.5f) < 0.07f; },
            p_emblem.band);
        return Store(canvas.get(), fmt::format("art/emblems/emblem_{:02}.png", p_index));
    }

  private:
    std::string Store(SDL_Surface* p_canvas, const std::string& p_file) {
        if (!art::Save(p_canvas, _out / p_file)) std::fprintf(stderr, "cannot write %s\n", p_file.c_str());
        // The path stays relative to the output folder, so the tables do not depend on where that
        // folder lies.
        return p_file;
    }

    fs::path _out;
    TTF_Font* _font = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gridlark_art <assets folder>\n");
        return 2;
    }
    // No SDL subsystem is started, as drawing happens on surfaces in memory and needs no display.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont(kEmojiFont, kEmojiStrike);
    if (!font) {
        std::fprintf(stderr, "the colour emoji font %s is missing (fonts-noto-color-emoji)\n", kEmojiFont);
        return 1;
    }
    const fs::path out = argv[1];
    // Removes the pictures of an earlier run, so entries dropped from the lists leave no stale
    // files. It comes after the font has opened, so a missing font leaves the old output intact,
    // and before the first picture is written.
    fs::remove_all(out / "art");
    Writer writer(out, font);
    // The ordered JSON type keeps keys in the order they are added, so the order of the statements
    // below is the order in the file.
    Json tables = Json::object();

    Json avatars = Json::array();
    for (size_t i = 0; i < kAvatars.size(); ++i) {
        std::string file = writer.EmojiFile(kAvatars[i], fmt::format("art/avatars/avatar_{:03}.png", i), 128);
        if (file.empty()) std::fprintf(stderr, "avatar %zu has no glyph\n", i);
        // An avatar without a glyph still gets an empty entry, which keeps the position in the
        // table equal to the number in the file name.
        avatars.push_back(file);
    }
    tables["avatarsList"] = avatars;
    tables["backgroundColorsList"] = kBackgroundColors;
    Json trophies = Json::array();
    for (size_t m = 0; m < kMonthBadges.size(); ++m)
        trophies.push_back(writer.Trophy(static_cast<int>(m + 1), kMonthBadges[m]));
    tables["trophiesList"] = trophies;
    Json emblems = Json::array();
    // Shield numbers its files from 0, whereas the trophies above are numbered from 1 by month.
    for (size_t i = 0; i < kEmblems.size(); ++i)
        emblems.push_back(
            {{"emblemColor", Hex(kEmblems[i].color)}, {"emblemSprite", writer.Shield(i, kEmblems[i])}});
    tables["clubEmblemDataList"] = emblems;
    Json icons = Json::array();
    for (size_t i = 0; i < kClubIcons.size(); ++i)
        icons.push_back(
            writer.EmojiFile(kClubIcons[i], fmt::format("art/club_icons/club_icon_{:02}.png", i), 128));
    tables["clubIconList"] = icons;
    tables["clubExperienceRequiredList"] = kExperienceRequired;
    tables["clubAutoLeaveList"] = kAutoLeave;

    Json flags = Json::array();
    std::string codes = kCountries;
    // The last code has no space after it, so the test asks only for two remaining characters. For
    // "AD AE", of length 5, the loop reads at 0 and 3 and stops at 6.
    for (size_t at = 0; at + 2 <= codes.size(); at += 3) {
        const std::string code = codes.substr(at, 2);
        const std::string file = writer.EmojiFile(FlagOf(code), "art/flags/" + code + ".png", 64);
        if (file.empty()) {
            std::fprintf(stderr, "no flag for %s: it shows the unknown flag\n", code.c_str());
            // Leaving the country out shifts nothing, since each entry names its own code and the
            // file is named after it too.
            continue;
        }
        flags.push_back({{"countryISO", code}, {"flagSprite", file}});
    }
    tables["countryFlagsList"] = flags;
    tables["unknownFlagSprite"] = writer.EmojiFile("🏳", "art/flags/unknown.png", 64);

    // Nothing here creates the art folder: it exists because saving the pictures above made it.
    // The tables are written last, when all paths are known.
    FILE* file = std::fopen((out / "art" / "ArtTables.json").string().c_str(), "w");
    if (!file) return 1;
    std::fputs((tables.dump(1) + "\n").c_str(), file);
    std::fclose(file);
    // The font has to be closed before TTF_Quit shuts the library down.
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
