#include "Sounds.h"

#include "Synth.h"

#include <cstdint>

namespace resgen {
namespace {

// Per-sample factors in Q16, worked out once from the glide's start, end and length.
constexpr std::int64_t kFirePitchFall = 65512;   // 1800 Hz to 350 Hz over the effect
constexpr std::int64_t kFireDecay = 65492;       // to a twentieth over the effect
constexpr std::int64_t kZapPitchFall = 65519;    // 1400 Hz to 90 Hz over the effect
constexpr std::int64_t kZapDecay = 65476;        // to a hundredth in 0.11 s
constexpr std::int64_t kBurstDecay = 65512;      // to a fiftieth over the effect
constexpr std::int64_t kBurstDarken = 65522;     // the burst's low-pass closes to a tenth
constexpr std::int64_t kThudPitchFall = 65520;   // 90 Hz sinking
constexpr std::int64_t kThudDecay = 65490;       // gone in about 0.1 s

// Envelopes glide in Q31, so that the truncation of each step does not cut a slow decay short.
constexpr std::int64_t kFull = std::int64_t{1} << 31;

std::int32_t Scale(std::int64_t sample, std::int64_t amplitudeQ31, std::int64_t gainQ15)
{
    return static_cast<std::int32_t>(((sample * (amplitudeQ31 >> 16)) >> 15) * gainQ15 >> 15);
}

} // namespace

std::vector<std::int16_t> FireSound()
{
    std::vector<std::int32_t> mix(kFireSamples);
    std::int64_t frequency = Hz(1800);
    std::int64_t amplitude = kFull;
    std::uint32_t phase = 0;
    LowPass tone(30000);
    for (std::int32_t& s : mix) {
        s = Scale(tone.Next(SoftSquare(phase)), amplitude, 20000);
        phase += PhaseStep(frequency);
        frequency = Glide(frequency, kFirePitchFall);
        amplitude = Glide(amplitude, kFireDecay);
    }
    return Finish(mix, 40, 200);
}

std::vector<std::int16_t> HitSound()
{
    std::vector<std::int32_t> mix(kHitSamples);
    std::int64_t zapFrequency = Hz(1400);
    std::int64_t zapAmplitude = kFull;
    std::uint32_t zapPhase = 0;
    std::int64_t burstAmplitude = kFull;
    std::int64_t burstBrightness = kFull / 2; // Q32
    Noise noise(0x5EED1010u);
    LowPass burst(32768);
    std::int32_t held = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
        // Holding each noise value longer as the burst dies gives it a coarse, crackling tail.
        const size_t hold = 2 + i / 1000;
        if (i % hold == 0)
            held = noise.Next();
        burst.SetAmount(static_cast<std::int32_t>(burstBrightness >> 16));
        const std::int32_t zap = Scale(SoftSquare(zapPhase), zapAmplitude, 11000);
        const std::int32_t crackle = Scale(burst.Next(held), burstAmplitude, 26000);
        mix[i] = zap + crackle;
        zapPhase += PhaseStep(zapFrequency);
        zapFrequency = Glide(zapFrequency, kZapPitchFall);
        zapAmplitude = Glide(zapAmplitude, kZapDecay);
        burstAmplitude = Glide(burstAmplitude, kBurstDecay);
        burstBrightness = Glide(burstBrightness, kBurstDarken);
    }
    return Finish(mix, 24, 400);
}

std::vector<std::int16_t> LandingSound()
{
    struct Note {
        std::int64_t frequency;
        size_t length;
    };
    // G, F sharp, F, then a long E that sags and wavers.
    constexpr Note notes[] = {{Hz(392), 5292}, {Hz(370), 5292}, {Hz(349), 5292}, {Hz(330), 9338}};
    constexpr size_t kAttack = 220;
    constexpr size_t kRelease = 600;

    std::vector<std::int32_t> mix;
    mix.reserve(kLandingSamples);
    std::uint32_t phase = 0;
    std::uint32_t vibratoPhase = 0;
    LowPass brass(12000);
    for (size_t n = 0; n < 4; ++n) {
        const bool last = n == 3;
        std::int64_t frequency = notes[n].frequency;
        std::int64_t wah = 30000; // each note opens bright and mellows
        for (size_t i = 0; i < notes[n].length; ++i) {
            std::int64_t envelope = 32767;
            if (i < kAttack)
                envelope = envelope * static_cast<std::int64_t>(i) / kAttack;
            const size_t release = last ? notes[n].length : kRelease;
            const size_t left = notes[n].length - i;
            if (left < release)
                envelope = envelope * static_cast<std::int64_t>(left) / static_cast<std::int64_t>(release);
            std::int64_t pitch = frequency;
            if (last) {
                // Sag by about 10 % and waver 6 times a second, deeper as the note goes on.
                pitch = frequency - frequency * static_cast<std::int64_t>(i) / static_cast<std::int64_t>(notes[n].length * 10);
                pitch += Sine(vibratoPhase) * Hz(9) / 32767 * static_cast<std::int64_t>(i) / static_cast<std::int64_t>(notes[n].length);
                vibratoPhase += PhaseStep(Hz(6));
            }
            brass.SetAmount(static_cast<std::int32_t>(wah));
            wah = 9000 + Glide(wah - 9000, 65500);
            const std::int32_t tone = brass.Next(Saw(phase) * 3 / 4 + SoftSquare(phase) / 2);
            mix.push_back(Scale(tone, envelope << 16, 30000));
            phase += PhaseStep(pitch);
        }
    }

    // The formation hitting the ground: a sinking low thump under the first note.
    std::int64_t thudFrequency = Hz(90);
    std::int64_t thudAmplitude = kFull;
    std::uint32_t thudPhase = 0;
    Noise noise(0x1A9D1009u);
    LowPass rumble(2500);
    for (size_t i = 0; i < mix.size() && thudAmplitude > (std::int64_t{16} << 16); ++i) {
        mix[i] += Scale(Sine(thudPhase), thudAmplitude, 14000);
        mix[i] += Scale(rumble.Next(noise.Next()), thudAmplitude, 16000);
        thudPhase += PhaseStep(thudFrequency);
        thudFrequency = Glide(thudFrequency, kThudPitchFall);
        thudAmplitude = Glide(thudAmplitude, kThudDecay);
    }
    return Finish(mix, 16, 300);
}

} // namespace resgen
