#pragma once
// 16-bit PCM WAV files, the form the game's sound players read.
#include <filesystem>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;

// Writes interleaved samples (-1..1, clipped) with `channels` channels, through a temporary file
// renamed into place; false on any failure.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int channels);

}  // namespace soundgen
