#pragma once
// The voices the sounds are played on. Each returns one note, `seconds` long before its release
// (the tail after it is part of the returned buffer).
#include <initializer_list>

#include "Buffer.h"
#include "Noise.h"

namespace soundgen {

double Midi(int note);  // equal-tempered frequency, 69 = A 440

struct Partial {
  double ratio;  // of the fundamental
  double level;
  double decay;  // time constant in seconds
};

// A sum of exponentially decaying sine partials.
Buffer Additive(double frequency, double seconds, std::initializer_list<Partial> partials,
                double attack = 0.002);

Buffer Bell(double frequency, double seconds);     // bright and ringing: coins, sparkles
Buffer Marimba(double frequency, double seconds);  // woody and short: jingles
Buffer Vibes(double frequency, double seconds);    // soft, with tremolo: the tune
Buffer EPiano(double frequency, double seconds, double velocity);  // FM tine piano: chords
Buffer Bass(double frequency, double seconds);                     // round upright-like bass

// The hard, short knock of two clay chips meeting, ringing near `frequency`.
Buffer Knock(Noise& noise, double frequency, double level);
// Filtered noise whose band-pass centre glides from `from` to `to` Hz; rises over `attack`
// seconds and dies away over `decay`.
Buffer Swish(Noise& noise, double from, double to, double attack, double decay, double q);

}  // namespace soundgen
