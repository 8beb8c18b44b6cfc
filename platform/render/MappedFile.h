#pragma once
// A file's bytes mapped read-only into memory. Its pages are read in as they are first touched and shared
// with the system's file cache: a font that FreeType reads glyph by glyph then costs a copy from memory
// per read, where a font opened by its path costs a seek and a read call each.
#include <cstddef>
#include <string>

namespace gridlark::platform {

class MappedFile {
  public:
    // Holds no bytes when the file cannot be opened or mapped (or is empty).
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* data() const { return _data; }
    size_t size() const { return _size; }
    bool mapped() const { return _data != nullptr; }

  private:
    void* _data = nullptr;
    size_t _size = 0;
};

}  // namespace gridlark::platform
