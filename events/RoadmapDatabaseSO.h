#pragma once
// The roadmap events' pictures: a background and a medal per event, fetched from the content host the
// first time they are needed, kept in the private data folder and, decoded, for the rest of the run.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/RoadmapEventsYearData.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"

namespace gridlark {

namespace platform {
struct Sprite;
class HttpClient;
}  // namespace platform

struct RoadmapLocalData {
    E_RoadmapEvent eventName = E_RoadmapEvent::none;
    float heightOffset = 0;  // how far the background is moved down in the dashboard's box
};

class RoadmapDatabaseSO final : public platform::DataAsset {
  public:
    // The folder and file extension of one kind of picture.
    struct Kind;
    using SpriteCallback = std::function<void(std::shared_ptr<const platform::Sprite>)>;

    RoadmapDatabaseSO();
    ~RoadmapDatabaseSO() override;

    // The content host's address (the settings' by default); the art lies under "Event_Roadmap" there.
    void SetContentHost(std::string p_host) { _contentHost = std::move(p_host); }
    std::string CDN_URL() const;

    // Whether both pictures of the event are in memory; when not, they are loaded from the cache or
    // downloaded (without callbacks). False for none.
    bool HaveLoadedEventImages(E_RoadmapEvent p_event);
    // Whether both pictures are in memory, without loading anything.
    bool AreEventImagesLoaded(E_RoadmapEvent p_event) const;
    // When the second of an event's two pictures has arrived in memory.
    platform::Event<E_RoadmapEvent> OnEventImagesLoaded;
    // Delivers the picture (at once from memory or the cache, or in a later frame after a download);
    // a failed download calls nothing. The callback may be empty.
    void LoadLocalBackground(E_RoadmapEvent p_event, SpriteCallback p_callback);
    void LoadLocalMedal(E_RoadmapEvent p_event, SpriteCallback p_callback);
    // The authored settings of a running event.
    RoadmapLocalData GetEventData(E_RoadmapEvent p_event) const;
    // Shown while a medal is not loaded.
    std::shared_ptr<const platform::Sprite> placeholderMedal() const;

    // "08_spring": the event's number with two digits and its value name.
    static std::string GetFileName(E_RoadmapEvent p_event);
    static std::filesystem::path LocalBackgroundsPath();
    static std::filesystem::path LocalMedalsPath();

  protected:
    void OnEnable() override;

  private:
    void LoadLocal(const Kind& p_kind, E_RoadmapEvent p_event, SpriteCallback p_callback);
    void Download(const Kind& p_kind, E_RoadmapEvent p_event, SpriteCallback p_callback);
    std::map<E_RoadmapEvent, std::shared_ptr<const platform::Sprite>>& Loaded(const Kind& p_kind);
    void Keep(const Kind& p_kind, E_RoadmapEvent p_event, std::shared_ptr<const platform::Sprite> p_sprite);

    std::string _contentHost;
    std::vector<RoadmapLocalData> _dataList;
    std::map<E_RoadmapEvent, std::shared_ptr<const platform::Sprite>> _loadedBackgrounds;
    std::map<E_RoadmapEvent, std::shared_ptr<const platform::Sprite>> _loadedMedals;
    std::unique_ptr<platform::HttpClient> _http;
};

}  // namespace gridlark
