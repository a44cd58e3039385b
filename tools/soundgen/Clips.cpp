#include "Clips.h"

#include <cmath>

#include "Biquad.h"
#include "Instruments.h"
#include "Noise.h"
#include "Reverb.h"

namespace soundgen {
namespace {

// Rounds off the top of a sound so nothing in it is shrill.
void Soften(Buffer& signal, double cutoff) {
  Biquad filter(Biquad::Kind::LowPass, cutoff, 0.7);
  for (float& s : signal) s = filter.Run(s);
}

}  // namespace

Buffer Click() {
  Noise noise(11);
  Buffer out = Additive(1850, 0.03, {{1, 1, 0.006}, {2.6, 0.35, 0.003}}, 0.0004);
  MixInto(out, Knock(noise, 3400, 0.25), 0);
  Soften(out, 6500);
  Declick(out, 0.0004, 0.005);
  Normalise(out, 0.4f);
  return out;
}

Buffer Coin() {
  Buffer out;
  MixInto(out, Bell(Midi(83), 0.09), 0, 0.8f);  // B5, cut short by the next note
  MixInto(out, Bell(Midi(88), 0.6), 0.075);     // E6
  Soften(out, 9000);
  Declick(out, 0.0005, 0.05);
  Normalise(out, 0.55f);
  return WithRoom(out, 0.12);
}

Buffer Chips(int which) {
  Noise noise(100 + which);
  // Two to four chips settling: each knock softer and a little sooner than the one before.
  const int knocks = 1 + which;
  Buffer out;
  double at = 0, level = 1, gap = 0.05 + 0.01 * which;
  for (int i = 0; i < knocks; ++i) {
    const double pitch = noise.Between(2600, 4200);
    MixInto(out, Knock(noise, pitch, level), at);
    at += gap * noise.Between(0.7, 1.2);
    gap *= 0.8;
    level *= noise.Between(0.5, 0.8);
  }
  Soften(out, 7000);
  Declick(out, 0.0003, 0.02);
  Normalise(out, 0.55f);
  return out;
}

Buffer Flip() {
  Noise noise(7);
  Buffer out = Swish(noise, 1200, 5200, 0.035, 0.03, 1.1);
  for (float& s : out) s *= 0.8f;
  MixInto(out, Knock(noise, 1900, 0.45), 0.055);
  Declick(out, 0.001, 0.02);
  Normalise(out, 0.45f);
  return out;
}

Buffer Win() {
  // C major rising, then the octave held a moment.
  Buffer out;
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) MixInto(out, Marimba(Midi(notes[i]), 0.4), i * 0.085);
  MixInto(out, Bell(Midi(84), 0.55), 3 * 0.085, 0.45f);
  MixInto(out, Bell(Midi(91), 0.45), 3 * 0.085 + 0.02, 0.2f);
  Soften(out, 9000);
  Declick(out, 0.0005, 0.08);
  Normalise(out, 0.6f);
  return WithRoom(out, 0.18);
}

Buffer Lose() {
  // Three falling notes on the tine piano, quiet and round.
  Buffer out;
  const int notes[] = {67, 63, 60};
  for (int i = 0; i < 3; ++i)
    MixInto(out, EPiano(Midi(notes[i]), i == 2 ? 0.6 : 0.22, 0.5), i * 0.19);
  MixInto(out, EPiano(Midi(48), 0.6, 0.3), 0.38, 0.5f);
  Soften(out, 2600);
  Declick(out, 0.001, 0.1);
  Normalise(out, 0.5f);
  return WithRoom(out, 0.2);
}

Buffer Blackjack() {
  Buffer out;
  const int run[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) MixInto(out, Marimba(Midi(run[i]), 0.3), i * 0.065);
  const double chordAt = 5 * 0.065;
  for (int note : {60, 64, 67, 72, 76}) MixInto(out, EPiano(Midi(note), 1.1, 0.7), chordAt, 0.32f);
  MixInto(out, Bell(Midi(84), 1.0), chordAt, 0.45f);
  // Sparkles: high bell taps scattered over the held chord.
  Noise noise(21);
  const int sparkle[] = {88, 91, 96, 100, 103};
  for (int i = 0; i < 9; ++i) {
    const int note = sparkle[static_cast<int>(noise.Between(0, 4.999))];
    MixInto(out, Bell(Midi(note), 0.2), chordAt + 0.05 + i * 0.1 * noise.Between(0.7, 1.3),
            static_cast<float>(0.16 * (1 - i / 12.0)));
  }
  Soften(out, 8000);
  Declick(out, 0.0005, 0.15);
  Normalise(out, 0.65f);
  return WithRoom(out, 0.22);
}

Buffer WithRoom(const Buffer& dry, double wet) {
  Reverb room(0.78, 0.35, 0);
  Buffer out = dry;
  out.resize(dry.size() + Samples(0.6), 0.0f);
  float peakDry = 0;
  for (float s : dry) peakDry = std::fmax(peakDry, std::fabs(s));
  for (float& s : out)
    s = s * static_cast<float>(1 - wet) + room.Run(s) * static_cast<float>(wet * 3);
  Declick(out, 0, 0.2);
  Normalise(out, peakDry);
  return out;
}

}  // namespace soundgen
