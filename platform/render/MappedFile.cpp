/*
 * Maps a whole file read-only for the object's lifetime; if a step fails, the pointer stays null
 * and the destructor has nothing to unmap.
 */
#include "platform/render/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gridlark::platform {

MappedFile::MappedFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // mmap refuses a length of zero, so an empty file is left unmapped.
    if (fstat(fd, &info) == 0 && info.st_size > 0) {
        void* data = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            _data = data;
            _size = size_t(info.st_size);
        }
    }
    close(fd);  // the mapping stays
}

MappedFile::~MappedFile() {
    if (_data) munmap(_data, _size);
}

}  // namespace gridlark::platform
