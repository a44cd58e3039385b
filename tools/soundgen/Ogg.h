#pragma once
// Ogg Vorbis files (libvorbis), the compressed form of the music and of the longer sounds.
#include <filesystem>
#include <vector>

namespace soundgen {

// Writes interleaved samples (-1..1, clipped) with `channels` channels at `quality` (-0.1..1,
// libvorbis's variable-bit-rate scale), through a temporary file renamed into place; false on
// any failure.
bool WriteOggVorbis(const std::filesystem::path& file, const std::vector<float>& samples,
                    int channels, float quality = 0.4f);

}  // namespace soundgen
