#pragma once
// Least-recently-used store of laid-out texts, bounded by entry count and by surface pixels.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/TextEngine.h"

namespace gridlark::platform {

class TextCache {
  public:
    TextCache(size_t maxEntries, size_t maxPixels) : _maxEntries(maxEntries), _maxPixels(maxPixels) {}

    std::shared_ptr<const TextBlock> Find(const std::string& key);
    void Insert(std::string key, std::shared_ptr<const TextBlock> block);
    void Clear();
    size_t size() const { return _entries.size(); }
    size_t pixels() const { return _pixels; }

  private:
    using Entry = std::pair<std::string, std::shared_ptr<const TextBlock>>;
    static size_t Pixels(const TextBlock& block);

    size_t _maxEntries, _maxPixels, _pixels = 0;
    std::list<Entry> _entries;                                                // most recent first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> _index;  // views into the list's keys
};

}  // namespace gridlark::platform
