/*
 * Synthesises the game's sound clips from a handful of simple instruments. Each instrument returns
 * a Signal of doubles at RATE with no fixed peak, and mixInto() layers these into longer phrases,
 * so gains matter only relative to each other. makers() ties a file name to the function that
 * builds its Signal, and finish() scales the result to 16-bit samples. soundClips() looks up every
 * catalogue entry there, but synthesis waits until a clip's make is called. Noise comes from fixed
 * seeds, one per sound.
 */
#include "tools/makedata/Sounds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "game/config/SoundCues.h"

#include "tools/makedata/Random.h"
#include "tools/makedata/Vec.h"

namespace Tools::MakeData {

namespace {

using Signal = std::vector<double>;

// Held as a double so that i / RATE gives fractional seconds; dividing by the integer SOUND_RATE
// would truncate to whole seconds.
constexpr double RATE = SOUND_RATE;

std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(seconds * RATE + 0.5); }

// Adds rather than overwrites, so overlapping sounds ring together. The target grows with silence
// as needed, which lets callers start from an empty Signal and leave gaps between sounds.
void mixInto(Signal& into, const Signal& sound, double at, double gain = 1.0) {
    const std::size_t start = samplesFor(at);
    if (into.size() < start + sound.size())
        into.resize(start + sound.size(), 0.0);
    for (std::size_t i = 0; i < sound.size(); ++i)
        into[start + i] += gain * sound[i];
}

// Note frequencies by semitone from A4.
double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }
// C4 = -9 gives 440 * 2^(-9/12), about 261.6 Hz. As plain semitone counts these can be shifted by
// adding: G4 - 12 is an octave lower.
constexpr int C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, C5 = 3, E5 = 7, G5 = 10, C6 = 15,
              E6 = 19, G6 = 22, C7 = 27;

// A struck bell: a few inharmonic partials, the high ones dying first.
Signal bell(double frequency, double seconds = 1.2) {
    // Each row holds a frequency ratio, a level and a ring time as a share of seconds. The decay
    // below falls to e^-3, about 5 %, at that time: for a 1.2 s bell the first partial gets there
    // at 1.2 s, the last at 0.18 s.
    const double partials[][3] = {{1.0, 1.0, 1.0},
                                  {2.0, 0.45, 0.6},
                                  {2.76, 0.3, 0.45},
                                  {5.4, 0.15, 0.25},
                                  {8.93, 0.06, 0.15}};
    Signal s(samplesFor(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / RATE;
        double v = 0;
        for (const auto& p : partials)
            v += p[1] * std::sin(2 * PI * frequency * p[0] * t) *
                 std::exp(-t * 3.0 / (p[2] * seconds));
        // The 2 ms ramp starts the wave from zero, since an abrupt full-level start would be heard
        // as a click.
        s[i] = v * std::min(1.0, t / 0.002);
    }
    return s;
}

// A steel bar hit by steel: inharmonic modes with long rings and a sharp click.
Signal clang(double base, std::uint64_t seed) {
    Random random(seed);
    // Frequency ratio, level and ring time, here in seconds rather than as a share of the length.
    // The loops over m count to 6, so they must change along with the rows.
    const double modes[][3] = {{1.0, 1.0, 1.1},  {2.32, 0.7, 0.9},   {3.73, 0.5, 0.7},
                               {5.1, 0.35, 0.5}, {6.94, 0.25, 0.35}, {9.2, 0.15, 0.25}};
    Signal s(samplesFor(1.3));
    std::vector<double> phase;
    // The phases are drawn before the click's noise from the same generator, so adding a mode also
    // changes the click.
    for (std::size_t m = 0; m < 6; ++m)
        phase.push_back(random.range(0, 2 * PI));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / RATE;
        double v = 0;
        for (std::size_t m = 0; m < 6; ++m) {
            const double f = base * modes[m][0] * (1.0 + 0.002 * std::sin(2 * PI * 5 * t));
            v += modes[m][1] * std::sin(2 * PI * f * t + phase[m]) *
                 std::exp(-t * 3.5 / modes[m][2]);
        }
        // The noise fades to nothing over the first 4 ms and skips the ramp applied to the modes,
        // so the strike begins hard.
        const double click = t < 0.004 ? random.range(-1, 1) * (1 - t / 0.004) : 0;
        s[i] = 0.8 * v * std::min(1.0, t / 0.0008) + 0.6 * click;
    }
    return s;
}

// A heavy object landing on earth: a low knock falling in pitch and a burst of dull noise.
Signal thud(double frequency, std::uint64_t seed) {
    Random random(seed);
    Signal s(samplesFor(0.35));
    double phase = 0, low = 0, lower = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / RATE;
        const double f = frequency * (1.0 + 0.9 * std::exp(-t / 0.03));
        // Summing the phase step by step keeps the wave continuous while the pitch drops. For
        // frequency 70 it starts at 70 * 1.9 = 133 Hz and settles towards 70 within a few times 30
        // ms.
        phase += 2 * PI * f / RATE;
        const double knock = std::sin(phase) * std::exp(-t / 0.07);
        // Two one-pole low-passes make the noise a dull crunch of dirt.
        low += 0.12 * (random.range(-1, 1) - low);
        lower += 0.2 * (low - lower);
        const double dirt = lower * 3.0 * std::exp(-t / 0.05);
        s[i] = (knock + dirt) * std::min(1.0, t / 0.001);
    }
    return s;
}

// Air rushing past: noise through a band-pass whose centre sweeps down, swelling and fading.
Signal whoosh(double seconds, double fromHz, double toHz, std::uint64_t seed) {
    Random random(seed);
    Signal s(samplesFor(seconds));
    double low = 0, band = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / s.size();
        // Here t is the fraction of the clip played, not seconds. The sweep moves by equal ratios,
        // so from 1500 to 550 Hz it passes about 908 Hz halfway.
        const double centre = fromHz * std::pow(toHz / fromHz, t);
        const double f = 2 * std::sin(PI * centre / RATE);
        const double q = 0.35;
        const double in = random.range(-1, 1);
        // A state-variable filter, band-pass output.
        low += f * band;
        // The order of the three updates matters: high needs the low just computed but the band of
        // the previous sample. A smaller q damps less and narrows the band.
        const double high = in - low - q * band;
        band += f * high;
        // The swell is zero at the start and peaks where t^0.7 = 0.5, about 37 % of the way
        // through, so it rises faster than it fades.
        const double swell = std::pow(std::sin(PI * std::pow(t, 0.7)), 2);
        s[i] = band * swell;
    }
    return s;
}

// A brass note: a sawtooth's harmonics whose brightness follows the swell, with vibrato.
Signal brass(double frequency, double seconds, double vibrato = 0, double wah = 0) {
    Signal s(samplesFor(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / RATE;
        const double attack = std::min(1.0, t / 0.04);
        const double release = std::min(1.0, (seconds - t) / 0.08);
        const double envelope = attack * std::max(0.0, release);
        // Vibrato deepens over the first 0.3 s, so short notes hardly waver.
        const double f =
            frequency * (1.0 + vibrato * std::sin(2 * PI * 5.5 * t) * std::min(1.0, t / 0.3));
        phase += 2 * PI * f / RATE;
        // The mute opening and closing: brightness rises and falls once per note when wah is set.
        const double brightness =
            2.0 + 6.0 * envelope * (1.0 - wah * (0.5 + 0.5 * std::cos(2 * PI * t / seconds)));
        double v = 0;
        // The highest brass note used here is C5, whose 14th harmonic, near 7.3 kHz, stays below
        // half the sample rate. More harmonics or higher notes could fold back as false tones.
        for (int k = 1; k <= 14; ++k)
            v += std::sin(k * phase) / k * std::exp(-k / brightness);
        s[i] = v * envelope;
    }
    return s;
}

// A slide whistle gliding from one pitch to another with a wobble.
Signal slide(double fromHz, double toHz, double seconds) {
    Signal s(samplesFor(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / s.size();
        // The wobble multiplies t by seconds to get real time back, keeping it at 7 Hz whatever
        // the length of the glide.
        const double f =
            fromHz * std::pow(toHz / fromHz, t) * (1.0 + 0.03 * std::sin(2 * PI * 7 * t * seconds));
        phase += 2 * PI * f / RATE;
        s[i] = (std::sin(phase) + 0.2 * std::sin(2 * phase)) * std::min(1.0, t * 20) *
               std::min(1.0, (1 - t) * 8);
    }
    return s;
}

// Bells one after another.
Signal arpeggio(std::initializer_list<int> notes, double step, double ring = 1.0) {
    Signal s;
    double at = 0;
    for (int n : notes) {
        // With ring longer than step the bells overlap. The whole lasts ring plus one step for
        // each note after the first.
        mixInto(s, bell(note(n), ring), at);
        at += step;
    }
    return s;
}

Signal chord(std::initializer_list<int> notes, double seconds) {
    Signal s;
    for (int n : notes)
        mixInto(s, brass(note(n), seconds), 0, 0.5);
    return s;
}

// Peak at 80 % of full scale, ends faded, rounded to 16 bits.
std::vector<std::int16_t> finish(Signal s) {
    double peak = 0;
    for (double v : s)
        peak = std::max(peak, std::fabs(v));
    // A silent signal gets gain 0 instead of a division by zero.
    const double gain = peak > 0 ? 0.8 / peak : 0;
    // Only the tail is ramped, down to zero at the last sample. Half the length caps the fade for
    // very short signals, and an empty one skips the loop.
    const std::size_t fade = std::min<std::size_t>(s.size() / 2, samplesFor(0.01));
    for (std::size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= static_cast<double>(i) / fade;
    std::vector<std::int16_t> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<std::int16_t>(
            std::lround(std::max(-1.0, std::min(1.0, s[i] * gain)) * 32767.0));
    return out;
}

using Maker = std::function<Signal()>;

// A round's opening strikes: n clangs of the stake, then what follows.
Signal ringers(int n, const Signal& then, double gap = 0.28) {
    // Strikes fall gap seconds apart, each 6 % of 620 Hz higher than the last and with its own
    // seed. For n = 2 and the default gap they start at 0 and 0.28 s, and then enters at 0.71 s.
    Signal s;
    for (int i = 0; i < n; ++i)
        mixInto(s, clang(620.0 * (1.0 + 0.06 * i), 300 + i), i * gap);
    mixInto(s, then, n * gap + 0.15, 0.9);
    return s;
}

Signal noScore() {
    Signal s;
    mixInto(s, brass(note(G4 - 12), 0.32), 0.0, 0.8);
    // Starts 0.04 s after the first note has ended, so the two are heard apart.
    mixInto(s, brass(note(D4 - 12), 0.5), 0.36, 0.8);
    return s;
}

// Lift is in semitones: the callers' 5 and 7 raise the burst by a fourth and a fifth.
Signal yayBurst(int lift) {
    return arpeggio({C5 + lift, E5 + lift, G5 + lift, C6 + lift}, 0.08, 0.9);
}

// How each clip of the game's cue catalogue sounds, by its file in "Sounds".
const std::map<std::string, Maker>& makers() {
    // Keys must match the catalogue's file names letter for letter, odd spellings included, or
    // soundClips() throws.
    static const std::map<std::string, Maker> byFile = {
        {"DoubleYay.wav",
         [] {
             Signal s;
             mixInto(s, yayBurst(0), 0);
             mixInto(s, yayBurst(5), 0.45);
             return s;
         }},
        {"Eh.wav",
         [] {
             Signal s;
             mixInto(s, brass(note(E4), 0.3, 0.0, 0.6), 0);
             mixInto(s, brass(note(E4 - 1), 0.45, 0.01, 0.6), 0.32);
             return s;
         }},
        {"EveryonesaWinner.wav",
         [] {
             Signal s = arpeggio({G5, C6, E6, G6}, 0.1, 1.2);
             mixInto(s, chord({C4, E4, G4, C5}, 0.9), 0.45, 0.7);
             mixInto(s, bell(note(C7), 1.0), 0.5, 0.5);
             return s;
         }},
        {"FourDead.wav",
         [] {
             return ringers(4, chord({D4 - 12, F4 - 12, A4 - 12}, 0.7), 0.2);
         }},
        {"HitGround1.wav", [] { return thud(70, 11); }},
        {"HitGround2.wav", [] { return thud(84, 12); }},
        {"HitGround3.wav", [] { return thud(62, 13); }},
        {"HitStake1.wav", [] { return clang(640, 21); }},
        {"HitStake2.wav", [] { return clang(575, 22); }},
        {"MessedUp.wav", [] { return slide(1300, 260, 0.9); }},
        {"NoScore.wav", [] { return noScore(); }},
        {"OnePoint.wav", [] { return bell(note(C6), 1.2); }},
        {"OneRingerEachNoScore.wav", [] { return ringers(2, noScore()); }},
        {"OneRingerEachOnePoint.wav", [] { return ringers(2, bell(note(C6), 1.2)); }},
        {"OneRingerFourPoints.wav",
         [] {
             return ringers(1, arpeggio({C6, E6, G6, C7}, 0.14));
         }},
        {"OneRingerThreePoints.wav",
         [] {
             return ringers(1, arpeggio({C6, E6, G6}, 0.14));
         }},
        {"Quitter.wav",
         [] {
             Signal s;
             mixInto(s, brass(note(A4), 0.22), 0);
             mixInto(s, brass(note(F4), 0.22), 0.22);
             mixInto(s, brass(note(D4), 0.55, 0.012), 0.44);
             return s;
         }},
        {"ThanksForAsking.wav",
         [] {
             Signal s;
             mixInto(s, bell(note(E5), 1.4), 0);
             mixInto(s, bell(note(C5), 1.6), 0.4);
             return s;
         }},
        {"ThreeRingersThreePoints.wav",
         [] {
             return ringers(3, arpeggio({C6, E6, G6}, 0.14));
         }},
        {"TripleYay.wav",
         [] {
             Signal s;
             mixInto(s, yayBurst(0), 0);
             mixInto(s, yayBurst(5), 0.42);
             mixInto(s, yayBurst(7), 0.84);
             return s;
         }},
        {"TwoPoints.wav",
         [] {
             return arpeggio({C6, E6}, 0.16);
         }},
        {"TwoRingersSixPoints.wav",
         [] {
             Signal s = arpeggio({C5, E5, G5, C6, E6, G6}, 0.09);
             // The chord enters at 0.55 s, after the last bell has started at 0.45 s. ringers()
             // then delays both by 0.71 s.
             mixInto(s, chord({C4, E4, G4}, 0.6), 0.55, 0.6);
             return ringers(2, s);
         }},
        {"Unbelieveable.wav",
         [] {
             Signal s;
             mixInto(s, brass(note(C4), 0.16), 0);
             mixInto(s, brass(note(E4), 0.16), 0.16);
             mixInto(s, brass(note(G4), 0.16), 0.32);
             mixInto(s, chord({C4, E4, G4, C5}, 1.2), 0.5);
             mixInto(s, arpeggio({C6, E6, G6, C7, E6, G6, C7}, 0.07, 0.8), 0.55, 0.5);
             return s;
         }},
        {"WahWah.wav",
         [] {
             Signal s;
             // Three notes fall by a semitone each, starting every 0.45 s and lasting 0.42 s,
             // before the long last one.
             mixInto(s, brass(note(D4 + 1), 0.42, 0.0, 0.8), 0.0);
             mixInto(s, brass(note(D4), 0.42, 0.0, 0.8), 0.45);
             mixInto(s, brass(note(D4 - 1), 0.42, 0.0, 0.8), 0.9);
             mixInto(s, brass(note(C4), 1.1, 0.025, 0.8), 1.35);
             return s;
         }},
        {"Whoosh1.wav", [] { return whoosh(0.45, 1500, 550, 31); }},
        {"Whoosh2.wav", [] { return whoosh(0.55, 1900, 650, 32); }},
        {"Yay.wav", [] { return yayBurst(0); }},
    };
    return byFile;
}

} // namespace

std::vector<SoundClip> soundClips() {
    std::vector<SoundClip> clips;
    for (const Vantor::Config::SoundCues::Cue& cue : Vantor::Config::SoundCues::catalogue())
        for (const std::string& file : cue.clips) {
            // For a name without a slash, find_last_of returns npos and adding 1 wraps to 0, so
            // the whole name is looked up.
            const auto maker = makers().find(file.substr(file.find_last_of('/') + 1));
            if (maker == makers().end())
                throw std::runtime_error("no sound is made for " + file);
            // The lambda keeps its own copy of the maker and runs it anew on each call, so listing
            // the clips costs no synthesis.
            const Maker make = maker->second;
            clips.push_back({cue.name, file, [make] { return finish(make()); }});
        }
    return clips;
}

} // namespace Tools::MakeData
