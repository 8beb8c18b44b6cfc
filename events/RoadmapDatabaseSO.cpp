/*
 * Fetches and keeps two pictures for a roadmap event, a background and a medal. A request goes
 * through LoadLocal, which takes the picture from memory or from the cache folder and otherwise
 * passes it to Download. Both paths store the sprite with Keep, which raises OnEventImagesLoaded
 * once the pair is complete. OnEnable must run before requests, since it sets the content host and
 * makes the folders. Kind carries the folder, the extension and the choice of map, so both
 * pictures share the same code.
 */
#include "events/RoadmapDatabaseSO.h"

#include <fmt/format.h>

#include <system_error>

#include "foundation/AppSettings.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/RoadmapEventNames.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Paths.h"

namespace gridlark {

namespace fs = std::filesystem;
using platform::Log;
using platform::Sprite;

struct RoadmapDatabaseSO::Kind {
    const char* folder;     // "Backgrounds" or "Medals", locally and on the host
    const char* extension;  // ".jpg" or ".png"
    bool background;
};

namespace {

constexpr int32_t kEvents = 26;
// A function static, as is the medal's, so the reference to a Kind that Download captures for its
// reply stays valid.
const RoadmapDatabaseSO::Kind* Background() {
    static const RoadmapDatabaseSO::Kind kind{"Backgrounds", ".jpg", true};
    return &kind;
}
const RoadmapDatabaseSO::Kind* Medal() {
    static const RoadmapDatabaseSO::Kind kind{"Medals", ".png", false};
    return &kind;
}

fs::path LocalFolder(const char* p_folder) {
    return platform::Paths::PersistentDataFolder() / "Data" / "Roadmap_Event" / p_folder;
}

// A null result means the bytes are no readable picture; both callers test for it.
std::shared_ptr<const Sprite> Decode(const std::string& p_name, const std::string& p_bytes) {
    const std::vector<uint8_t> bytes(p_bytes.begin(), p_bytes.end());
    return platform::SpriteRegistry::Shared().DecodePicture("roadmap/" + p_name, bytes);
}

}  // namespace

RoadmapDatabaseSO::RoadmapDatabaseSO() = default;
// Destroying _http needs the complete HttpClient type, which is included here.
RoadmapDatabaseSO::~RoadmapDatabaseSO() = default;

void RoadmapDatabaseSO::OnEnable() {
    // The event art lies on the content host that serves the language tables.
    _contentHost = AppSettings::TranslationHost();
    // Cleared first, so enabling again does not double the list. Entry i holds event i + 1, the
    // order GetEventData relies on.
    _dataList.clear();
    for (int32_t event = 1; event <= kEvents; ++event)
        _dataList.push_back({static_cast<E_RoadmapEvent>(event), 0});
    std::error_code error;
    for (const fs::path& folder : {LocalBackgroundsPath(), LocalMedalsPath()}) {
        fs::create_directories(folder, error);
        if (error)
            Log::Warningf("[RoadmapDatabase] The art folder {} cannot be made: {}", folder.string(),
                          error.message());
    }
}

std::string RoadmapDatabaseSO::CDN_URL() const {
    std::string url = _contentHost;
    if (!url.empty() && url.back() != '/') url += '/';
    return url + "Event_Roadmap";
}

// Event 7 gives "07_" followed by its name. The same text names the cached file and the file on
// the host, so after a change here the pictures already cached are no longer found.
std::string RoadmapDatabaseSO::GetFileName(E_RoadmapEvent p_event) {
    return fmt::format("{:02}_{}", static_cast<int32_t>(p_event), RoadmapEventName(p_event));
}

fs::path RoadmapDatabaseSO::LocalBackgroundsPath() { return LocalFolder(Background()->folder); }
fs::path RoadmapDatabaseSO::LocalMedalsPath() { return LocalFolder(Medal()->folder); }

RoadmapLocalData RoadmapDatabaseSO::GetEventData(E_RoadmapEvent p_event) const {
    // Event 1 maps to index 0. A value of 0 wraps round to the largest size_t and fails the range
    // check, as 27 does, so both get the plain fallback.
    const auto index = static_cast<size_t>(p_event) - 1;
    return index < _dataList.size() ? _dataList[index] : RoadmapLocalData{p_event, 0};
}

std::shared_ptr<const Sprite> RoadmapDatabaseSO::placeholderMedal() const {
    return LoadArtSprite("art/roadmap/medal_placeholder.png");
}

bool RoadmapDatabaseSO::AreEventImagesLoaded(E_RoadmapEvent p_event) const {
    return _loadedBackgrounds.contains(p_event) && _loadedMedals.contains(p_event);
}

// The event is raised only by the insert that completes the pair, whichever picture comes second;
// a repeated picture raises nothing.
void RoadmapDatabaseSO::Keep(const Kind& p_kind, E_RoadmapEvent p_event,
                             std::shared_ptr<const Sprite> p_sprite) {
    // A picture asked for twice keeps the first copy.
    if (Loaded(p_kind).try_emplace(p_event, std::move(p_sprite)).second && AreEventImagesLoaded(p_event))
        OnEventImagesLoaded.Raise(p_event);
}

// For a real event, false means the pair was not in memory at the call. When both pictures can be
// read from disk, OnEventImagesLoaded is raised inside this very call, so a listener has to be
// attached beforehand.
bool RoadmapDatabaseSO::HaveLoadedEventImages(E_RoadmapEvent p_event) {
    if (p_event == E_RoadmapEvent::none) return false;
    if (AreEventImagesLoaded(p_event)) return true;
    Log::Infof("[RoadmapDatabase] Loading the pictures of the event {}", GetFileName(p_event));
    LoadLocalBackground(p_event, nullptr);
    LoadLocalMedal(p_event, nullptr);
    return false;
}

void RoadmapDatabaseSO::LoadLocalBackground(E_RoadmapEvent p_event, SpriteCallback p_callback) {
    LoadLocal(*Background(), p_event, std::move(p_callback));
}

void RoadmapDatabaseSO::LoadLocalMedal(E_RoadmapEvent p_event, SpriteCallback p_callback) {
    LoadLocal(*Medal(), p_event, std::move(p_callback));
}

std::map<E_RoadmapEvent, std::shared_ptr<const Sprite>>& RoadmapDatabaseSO::Loaded(const Kind& p_kind) {
    return p_kind.background ? _loadedBackgrounds : _loadedMedals;
}

// The callback runs before the return when the picture comes from memory or disk, and otherwise
// only from a successful download. It does not run for none or when the download fails.
void RoadmapDatabaseSO::LoadLocal(const Kind& p_kind, E_RoadmapEvent p_event, SpriteCallback p_callback) {
    if (p_event == E_RoadmapEvent::none) return;
    const std::string name = GetFileName(p_event);
    const fs::path file = LocalFolder(p_kind.folder) / (name + p_kind.extension);
    std::error_code error;
    // An error while looking counts as a missing file and leads to the download.
    if (!fs::exists(file, error)) return Download(p_kind, p_event, std::move(p_callback));
    auto& loaded = Loaded(p_kind);
    if (auto it = loaded.find(p_event); it != loaded.end()) {
        if (p_callback) p_callback(it->second);
        return;
    }
    const std::optional<std::string> bytes = platform::AtomicFile::Read(file);
    std::shared_ptr<const Sprite> sprite = bytes ? Decode(name, *bytes) : nullptr;
    if (!sprite) {
        // A damaged copy is dropped and fetched again rather than shown broken for ever.
        Log::Warningf("[RoadmapDatabase] The cached picture {} cannot be read; it is downloaded again",
                      file.string());
        fs::remove(file, error);
        return Download(p_kind, p_event, std::move(p_callback));
    }
    Keep(p_kind, p_event, sprite);
    if (p_callback) p_callback(sprite);
}

void RoadmapDatabaseSO::Download(const Kind& p_kind, E_RoadmapEvent p_event, SpriteCallback p_callback) {
    if (!_http) _http = std::make_unique<platform::HttpClient>();
    const std::string name = GetFileName(p_event);
    std::string url = fmt::format("{}/{}/{}{}", CDN_URL(), p_kind.folder, name, p_kind.extension);
    const platform::LifeToken alive = Lifetime();
    _http->Get(url, [this, alive, &p_kind, p_event, name, url,
                     callback = std::move(p_callback)](const platform::HttpResponse& p_reply) {
        // The reply may arrive after this object is gone, so the token is tested before any member
        // is touched.
        if (!platform::IsAlive(alive)) return;
        if (!p_reply.Succeeded()) {
            Log::Warningf(
                "[RoadmapDatabase] The picture {} was not downloaded: {}", url,
                p_reply.error.empty() ? fmt::format("HTTP status {}", p_reply.status) : p_reply.error);
            return;
        }
        std::shared_ptr<const Sprite> sprite = Decode(name, p_reply.body);
        if (!sprite) {
            Log::Warningf("[RoadmapDatabase] The picture {} that was downloaded is no image", url);
            return;
        }
        Keep(p_kind, p_event, sprite);
        // Hands out the map's copy, not the new one: when a second request for the same picture
        // finishes, Keep has not stored its sprite.
        if (callback) callback(Loaded(p_kind)[p_event]);
        const fs::path file = LocalFolder(p_kind.folder) / (name + p_kind.extension);
        std::string error;
        // Written last, because the picture is already usable from memory; a failed write is only
        // logged, and a later request downloads it again.
        if (!platform::AtomicFile::Write(file, p_reply.body, error))
            Log::Warningf("[RoadmapDatabase] The picture {} could not be cached: {}", file.string(), error);
    });
}

}  // namespace gridlark
