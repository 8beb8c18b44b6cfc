/*
 * Generates and edits mono sample buffers. The two Render functions compute a sound sample by
 * sample, as an oscillator or filtered noise multiplied by a shared envelope, and Bell layers
 * several such tones. MixInto combines buffers on a common timeline, while the remaining editing
 * functions change one finished buffer in place. Durations are given in seconds and converted
 * through Samples, which never returns less than one.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// The phase counts cycles, not radians, and only its fraction matters: 3.25 is a quarter of the
// way through a cycle. The triangle starts at its peak, with 1 at t = 0 and -1 at t = 0.5.
float Oscillator(Wave wave, float phase) {
    const float t = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * t);
        case Wave::Triangle:
            return 4 * std::abs(t - 0.5f) - 1;
        case Wave::Square:
            return t < 0.5f ? 0.7f : -0.7f;
        case Wave::Saw:
            return 2 * t - 1;
    }
    return 0;
}

// Rises linearly to 1 over the attack, then decays: one decay time after the peak the level is
// about 0.37. An attack of 0 starts at full level, and the lower bound on decay prevents a
// division by zero.
float Envelope(float time, float attack, float decay) {
    const float rise = attack > 0 ? std::min(time / attack, 1.0f) : 1.0f;
    return rise * std::exp(-std::max(time - attack, 0.0f) / std::max(decay, 1e-4f));
}

}  // namespace

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// The minimum of one sample keeps buffers from Silence non-empty, so the renderers can divide by
// their size.
int Samples(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * kSampleRate))); }

Buffer Silence(float seconds) { return Buffer(static_cast<size_t>(Samples(seconds)), 0.0f); }

Buffer Render(const Tone& tone) {
    Buffer out = Silence(tone.seconds);
    double phase = 0;
    const float n = static_cast<float>(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const float progress = static_cast<float>(i) / n;
        // Equal steps in time give equal ratios in pitch: halfway from 400 to 100 Hz the tone is
        // at 200 Hz. Both frequencies must be above zero.
        const float frequency = tone.f0 * std::pow(tone.f1 / tone.f0, progress);
        // Adding up the phase per sample keeps the wave continuous while the frequency moves. The
        // sum is a double so that rounding errors stay small over long tones.
        phase += frequency / kSampleRate;
        const float time = static_cast<float>(i) / kSampleRate;
        out[i] = tone.gain * Envelope(time, tone.attack, tone.decay) *
                 Oscillator(tone.wave, static_cast<float>(phase));
    }
    return out;
}

Buffer Bell(float frequency, float seconds, float gain) {
    Buffer out = Silence(seconds);
    struct Partial {
        float ratio, level, decay;
    };
    // Each row is the frequency ratio, the level and the decay as a share of the bell's length.
    // Higher partials are weaker and die sooner.
    const Partial partials[] = {
        {1, 1, 0.45f}, {2.0f, 0.35f, 0.25f}, {2.76f, 0.2f, 0.15f}, {5.4f, 0.08f, 0.06f}};
    for (const Partial& p : partials) {
        // The limit is 9922.5 Hz. A 2000 Hz bell loses its 5.4 partial at 10800 Hz but keeps the
        // one at 5520 Hz.
        if (frequency * p.ratio > 0.45f * kSampleRate) continue;  // above what the rate can carry
        MixInto(out,
                Render(Tone{Wave::Sine, frequency * p.ratio, frequency * p.ratio, seconds, 0.002f,
                            p.decay * seconds, gain * p.level}),
                0);
    }
    return out;
}

Buffer Render(const Noise& noise, std::mt19937& random) {
    Buffer out = Silence(noise.seconds);
    std::uniform_real_distribution<float> white(-1, 1);
    float low = 0;
    const float n = static_cast<float>(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const float progress = static_cast<float>(i) / n;
        const float cutoff = noise.cutoff0 * std::pow(noise.cutoff1 / noise.cutoff0, progress);
        // Coefficient of a one-pole low-pass, recomputed per sample because the cutoff may sweep.
        // At 4000 Hz it is about 0.68, so the filter moves 68% of the way to each new noise value.
        const float alpha = 1 - std::exp(-kTwoPi * cutoff / kSampleRate);
        low += alpha * (white(random) - low);
        const float time = static_cast<float>(i) / kSampleRate;
        // The envelope scales the filter's output and not its state, so low carries on unaffected
        // by the fade.
        out[i] = noise.gain * Envelope(time, noise.attack, noise.decay) * low;
    }
    return out;
}

// A negative start is moved to 0 and the target grows with silence when the source reaches past
// its end. The two must be different buffers: a resize would otherwise lengthen the source as
// well.
void MixInto(Buffer& target, const Buffer& source, float atSeconds, float gain) {
    const size_t start =
        static_cast<size_t>(std::max(0, static_cast<int>(std::lround(atSeconds * kSampleRate))));
    if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[start + i] += gain * source[i];
}

void Normalize(Buffer& buffer, float peak) {
    float max = 0;
    for (float v : buffer) max = std::max(max, std::abs(v));
    // A silent or empty buffer is left alone, as there is no peak to divide by. Other buffers are
    // scaled up as well as down.
    if (max <= 0) return;
    for (float& v : buffer) v *= peak / max;
}

void FadeEdges(Buffer& buffer, float seconds) {
    // Limited to half the buffer so that the two fades never overlap. A single sample gives n = 0
    // and stays as it is.
    const size_t n = std::min(buffer.size() / 2, static_cast<size_t>(Samples(seconds)));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        buffer[i] *= g;
        buffer[buffer.size() - 1 - i] *= g;
    }
}

void TrimTail(Buffer& buffer, float threshold) {
    // Stops at one sample, so a buffer that is quiet throughout is not emptied; an empty one stays
    // empty.
    size_t end = buffer.size();
    while (end > 1 && std::abs(buffer[end - 1]) < threshold) --end;
    buffer.resize(end);
}

}  // namespace synth
