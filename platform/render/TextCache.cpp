/*
 * Keeps texts in a list ordered by last use, with a hash index whose keys are views into the
 * list's own strings. A hit moves its node to the front, which leaves iterators and views valid.
 * An insert adds at the front, then drops from the back until both limits hold.
 */
#include "platform/render/TextCache.h"

namespace gridlark::platform {

size_t TextCache::Pixels(const TextBlock& block) {
    return block.surface ? static_cast<size_t>(block.surface->w) * static_cast<size_t>(block.surface->h) : 0;
}

std::shared_ptr<const TextBlock> TextCache::Find(const std::string& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return nullptr;
    _entries.splice(_entries.begin(), _entries, it->second);
    return it->second->second;
}

void TextCache::Insert(std::string key, std::shared_ptr<const TextBlock> block) {
    if (auto it = _index.find(key); it != _index.end()) {
        _pixels -= Pixels(*it->second->second);
        _entries.erase(it->second);
        _index.erase(it);
    }
    _pixels += Pixels(*block);
    _entries.emplace_front(std::move(key), std::move(block));
    _index.emplace(_entries.front().first, _entries.begin());
    // The newest entry stays even when it alone exceeds the pixel limit. The index entry goes
    // first, since its key points into the node.
    while (_entries.size() > 1 && (_entries.size() > _maxEntries || _pixels > _maxPixels)) {
        _pixels -= Pixels(*_entries.back().second);
        _index.erase(_entries.back().first);
        _entries.pop_back();
    }
}

void TextCache::Clear() {
    _index.clear();
    _entries.clear();
    _pixels = 0;
}

}  // namespace gridlark::platform
