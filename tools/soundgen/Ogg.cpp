/*
 * Encodes float samples as Ogg Vorbis and moves the finished file into place. WriteOggVorbis opens
 * a temporary file and calls Encode, which writes three header packets, then feeds the audio in
 * chunks, with Drain carrying finished packets into pages after each. Encoder owns the libvorbis
 * and libogg state, which is set up in a fixed order and released in reverse.
 */
#include "Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "Wav.h"

namespace soundgen {
namespace {

constexpr int kChunkFrames = 4096;

// The encoder's state, released however the writing ends.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Set only after the matching init calls, so the destructor clears just what exists when Encode
  // returns early.
  bool analysing = false, streaming = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (streaming) ogg_stream_clear(&stream);
    // The block and the analysis state refer to what was set up before them, so they go before the
    // info.
    if (analysing) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  // A copy would release the same library memory twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

void WritePage(std::ofstream& out, const ogg_page& page) {
  out.write(reinterpret_cast<const char*>(page.header), page.header_len);
  out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Hands every finished block to the stream and writes the pages it completes.
void Drain(Encoder& e, std::ofstream& out) {
  ogg_packet packet;
  ogg_page page;
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    // No packet is taken here: the block goes through the bitrate manager, which hands packets out
    // below.
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
      ogg_stream_packetin(&e.stream, &packet);
      while (ogg_stream_pageout(&e.stream, &page)) WritePage(out, page);
    }
  }
}

bool Encode(std::ofstream& out, const std::vector<float>& samples, int channels, float quality) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, channels, kRate, quality) != 0) return false;
  vorbis_comment_add_tag(&e.comment, "ENCODER", "cardorin_soundgen");
  if (vorbis_analysis_init(&e.dsp, &e.info) != 0) return false;
  vorbis_block_init(&e.dsp, &e.block);
  e.analysing = true;
  ogg_stream_init(&e.stream, 0x43617264);  // any serial: the file holds one stream
  e.streaming = true;

  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
  // Vorbis requires the headers in this order, ahead of any audio.
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  ogg_page page;
  // The audio starts on a page of its own, as decoders expect.
  while (ogg_stream_flush(&e.stream, &page)) WritePage(out, page);

  const size_t frames = samples.size() / static_cast<size_t>(channels);
  for (size_t at = 0; at < frames; at += kChunkFrames) {
    // The last chunk may be short: 10000 frames go as 4096, 4096 and 1808.
    const int n = static_cast<int>(std::min<size_t>(kChunkFrames, frames - at));
    // libvorbis wants one array per channel, so the loop below separates the interleaved samples.
    float** buffer = vorbis_analysis_buffer(&e.dsp, n);
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = std::clamp(samples[(at + i) * channels + c], -1.0f, 1.0f);
    vorbis_analysis_wrote(&e.dsp, n);
    Drain(e, out);
  }
  vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
  Drain(e, out);
  while (ogg_stream_flush(&e.stream, &page)) WritePage(out, page);
  return true;
}

}  // namespace

bool WriteOggVorbis(const std::filesystem::path& file, const std::vector<float>& samples,
                    int channels, float quality) {
  if (channels < 1 || samples.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return false;
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    // The enclosing block closes the file before the rename, which Windows can refuse for an open
    // file. An early return leaves an existing target as it was.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !Encode(out, samples, channels, quality)) return false;
    // Pushes out buffered bytes so that a failed write shows in the stream state before the
    // rename.
    out.flush();
    if (!out) return false;
  }
  std::filesystem::rename(temporary, file, error);
  return !error;
}

}  // namespace soundgen
