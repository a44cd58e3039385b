/*
 * Renders the background loop from note tables. Comp, Walk, Sing and Brush each mix their notes
 * into a mono track at times given by At; Music has them play the score twice, pans the tracks
 * into two channels, adds reverb and keeps the second pass. kChords feeds both piano and bass, so
 * a change of harmony moves them together, while the melody in kTune has to be matched to it by
 * hand.
 */
#include "Music.h"

#include <cmath>
#include <numbers>

#include "Buffer.h"
#include "Instruments.h"
#include "Noise.h"
#include "Reverb.h"

namespace soundgen {
namespace {

constexpr double kBeat = 60.0 / 90;
constexpr int kBars = 12;
// Twelve bars of 4 * 2/3 s make 32 s, which must equal kMusicSeconds: At spaces the loops by that
// constant, so a new tempo or bar count has to change it too.
constexpr double kBar = 4 * kBeat;

struct Chord {
  int root;      // bass note
  int voice[4];  // the piano's voicing
};

// F major: Fmaj7 Dm7 Gm7 C7 | Am7 Dm9 Bbmaj7 C9sus | Fmaj7 Am7 Gm7 C7, back to the top.
const Chord kChords[kBars] = {
    {41, {53, 57, 60, 64}}, {38, {53, 57, 60, 62}}, {43, {53, 55, 58, 62}}, {36, {52, 55, 58, 62}},
    {45, {55, 57, 60, 64}}, {38, {53, 57, 60, 64}}, {46, {53, 57, 58, 62}}, {36, {53, 55, 58, 62}},
    {41, {53, 57, 60, 64}}, {45, {55, 57, 60, 64}}, {43, {53, 55, 58, 62}}, {36, {52, 55, 58, 62}},
};

struct Note {
  int bar;
  double beat;
  int pitch;
  double beats;
};

const Note kTune[] = {
    {0, 0, 72, 1.5},    {0, 1.5, 74, 0.5}, {0, 2, 76, 2},     {1, 0, 77, 1},      {1, 1, 76, 0.5},
    {1, 1.5, 74, 0.5},  {1, 2, 72, 2},     {2, 0, 70, 1.5},   {2, 1.5, 72, 0.5},  {2, 2, 74, 1},
    {2, 3, 77, 1},      {3, 0, 76, 3},     {3, 3.5, 72, 0.5}, {4, 0, 76, 1.5},    {4, 1.5, 79, 0.5},
    {4, 2, 81, 2},      {5, 0, 79, 1},     {5, 1, 77, 1},     {5, 2, 76, 1},      {5, 3, 74, 1},
    {6, 0, 77, 2},      {6, 2, 74, 1},     {6, 3, 70, 1},     {7, 0, 72, 3.5},    {8, 0.5, 69, 0.5},
    {8, 1, 72, 0.5},    {8, 1.5, 76, 1.5}, {8, 3, 74, 1},     {9, 0, 72, 1},      {9, 1, 76, 1},
    {9, 2, 79, 2},      {10, 0, 77, 1},    {10, 1, 74, 0.5},  {10, 1.5, 70, 0.5}, {10, 2, 74, 1.5},
    {10, 3.5, 72, 0.5}, {11, 0, 70, 1},    {11, 1, 67, 1},    {11, 2, 64, 2},
};

// One instrument's track, placed in the stereo field by `pan` (-1 left .. 1 right).
struct Track {
  Buffer signal;
  double pan;
  float gain;
};

// Start time in seconds, with loop, bar and beat counted from 0: loop 0, bar 1, beat 1.5 gives
// 2.667 + 1 = 3.667.
double At(int loop, int bar, double beat) {
  return loop * kMusicSeconds + bar * kBar + beat * kBeat;
}

void Comp(Buffer& piano, int loop) {
  for (int bar = 0; bar < kBars; ++bar) {
    for (int pitch : kChords[bar].voice) {
      MixInto(piano, EPiano(Midi(pitch), 1.4 * kBeat, 0.45), At(loop, bar, 0), 0.22f);
      MixInto(piano, EPiano(Midi(pitch), 1.2 * kBeat, 0.35), At(loop, bar, 2.5), 0.16f);
    }
  }
}

void Walk(Buffer& bass, int loop) {
  for (int bar = 0; bar < kBars; ++bar) {
    const int root = kChords[bar].root;
    // The wrap lets the last bar lead into the first chord, as the loop needs.
    const int next = kChords[(bar + 1) % kBars].root;
    MixInto(bass, Bass(Midi(root), 1.5 * kBeat), At(loop, bar, 0), 0.55f);
    MixInto(bass, Bass(Midi(root + 7), 0.9 * kBeat), At(loop, bar, 2), 0.45f);
    // A semitone step into the next root, from below if that root is higher, otherwise from above:
    // from 41 to 38 it plays 39.
    MixInto(bass, Bass(Midi(next + (next > root ? -1 : 1)), 0.4 * kBeat), At(loop, bar, 3.5),
            0.35f);
  }
}

void Sing(Buffer& vibes, int loop) {
  for (const Note& n : kTune) {
    MixInto(vibes, Vibes(Midi(n.pitch), n.beats * kBeat * 0.95), At(loop, n.bar, n.beat), 0.3f);
  }
}

void Brush(Buffer& brushes, Noise& noise, int loop) {
  for (int bar = 0; bar < kBars; ++bar) {
    for (int beat = 0; beat < 4; ++beat) {
      // Odd indices are the second and fourth beats, brushed louder.
      const float level = beat % 2 ? 0.09f : 0.05f;
      MixInto(brushes, Swish(noise, 5000, 8500, 0.012, 0.05, 0.7), At(loop, bar, beat), level);
    }
    MixInto(brushes, Swish(noise, 6000, 9000, 0.006, 0.025, 0.7), At(loop, bar, 3.66), 0.04f);
  }
}

}  // namespace

std::vector<float> Music() {
  // Two loops are played into a room; the second, which already carries the reverb and note
  // tails of the first, is the loop: its end leads into its start with nothing cut off.
  Track piano{{}, -0.3, 1}, bass{{}, 0, 1}, vibes{{}, 0.35, 1}, brushes{{}, 0.2, 1};
  // One generator runs through both passes, so the brush strokes of the second differ in detail
  // from those of the first.
  Noise noise(5);
  for (int loop = 0; loop < 2; ++loop) {
    Comp(piano.signal, loop);
    Walk(bass.signal, loop);
    Sing(vibes.signal, loop);
    Brush(brushes.signal, noise, loop);
  }
  const std::size_t length = Samples(kMusicSeconds), total = 2 * length;
  std::vector<float> mix[2] = {Buffer(total, 0.0f), Buffer(total, 0.0f)};
  for (const Track* t : {&piano, &bass, &vibes, &brushes}) {
    // Maps pan to 0..pi/2, so the squares of the two gains add up to 1 and a track keeps its power
    // wherever it sits; the centre gets 0.707 on each side.
    const double angle = (t->pan + 1) * std::numbers::pi / 4;
    const float sides[2] = {static_cast<float>(std::cos(angle)),
                            static_cast<float>(std::sin(angle))};
    // Notes ringing past the second pass are cut here; their counterparts from the first pass
    // already sound at the start of the kept half.
    for (std::size_t i = 0; i < total && i < t->signal.size(); ++i)
      for (int ch = 0; ch < 2; ++ch) mix[ch][i] += t->signal[i] * t->gain * sides[ch];
  }
  std::vector<float> out(2 * length);
  for (int ch = 0; ch < 2; ++ch) {
    Reverb room(0.82, 0.4, ch * 23);
    // The first pass must go through the reverb too, though it is not stored, because it fills the
    // delay lines.
    for (std::size_t i = 0; i < total; ++i) {
      const float wet = room.Run(mix[ch][i]);
      if (i >= length) out[2 * (i - length) + ch] = mix[ch][i] * 0.8f + wet * 0.6f;
    }
  }
  Normalise(out, 0.5f);
  return out;
}

}  // namespace soundgen
