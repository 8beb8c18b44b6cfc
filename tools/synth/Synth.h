#pragma once
// Small building blocks for synthesised sounds: mono float buffers, oscillators, envelopes, filters.
#include <cstdint>
#include <random>
#include <vector>

namespace synth {

constexpr int kSampleRate = 22050;

using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

float Midi(int note);  // frequency of a MIDI note number (69 = A4 = 440 Hz)

Buffer Silence(float seconds);
int Samples(float seconds);

// A tone whose frequency glides exponentially from f0 to f1, with an attack and an exponential decay.
struct Tone {
    Wave wave = Wave::Sine;
    float f0 = 440, f1 = 440;
    float seconds = 0.2f;
    float attack = 0.005f;
    float decay = 0.1f;  // time constant of the exponential decay
    float gain = 0.5f;
};
Buffer Render(const Tone& tone);

// A bell: a few inharmonic partials decaying at different rates.
Buffer Bell(float frequency, float seconds, float gain);

// White noise shaped by an attack and an exponential decay, then low-passed with a cutoff that can sweep.
struct Noise {
    float seconds = 0.2f;
    float attack = 0.005f;
    float decay = 0.05f;
    float cutoff0 = 4000, cutoff1 = 4000;
    float gain = 0.5f;
};
Buffer Render(const Noise& noise, std::mt19937& random);

void MixInto(Buffer& target, const Buffer& source, float atSeconds, float gain = 1);
void Normalize(Buffer& buffer, float peak);
void FadeEdges(Buffer& buffer, float seconds);   // removes clicks at the start and the end
void TrimTail(Buffer& buffer, float threshold);  // drops the inaudible end

}  // namespace synth
