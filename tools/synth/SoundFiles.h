#pragma once
// Writes mono sound buffers as 16-bit PCM WAV or as Ogg Vorbis.
#include <filesystem>

#include "Synth.h"

namespace synth {

bool WriteWav(const std::filesystem::path& file, const Buffer& samples);
bool WriteOgg(const std::filesystem::path& file, const Buffer& samples, float quality);

}  // namespace synth
