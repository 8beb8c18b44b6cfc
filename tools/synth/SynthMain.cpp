// gridlark_synth <output folder>: writes the game's sound effects (one WAV per clip type, named after it)
// and its music loop. Everything is synthesised from a fixed seed, so the files are reproducible.
#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "SoundFiles.h"
#include "Synth.h"

namespace {
using namespace synth;

// Shared by all noise in this program, so each sound depends on how many values were drawn before
// it. Adding, removing or moving a noisy effect changes the noise of those that follow.
std::mt19937 random_(20240611);

// A short sine that drops to 70% of its pitch, with a 10 ms noise burst on top for the attack. The
// gain sets both layers, the noise at 60%.
Buffer Click(float frequency, float seconds, float gain) {
    Buffer out = Render(Tone{Wave::Sine, frequency, frequency * 0.7f, seconds, 0.001f, seconds / 4, gain});
    MixInto(out, Render(Noise{0.01f, 0.0005f, 0.003f, 6000, 3000, gain * 0.6f}, random_), 0);
    return out;
}

// Starts a bell every step seconds and lets the earlier ones ring on underneath. Three notes with
// step 0.07 and ring 0.35 last 0.14 + 0.35 = 0.49 s. No notes give an empty buffer.
Buffer Arpeggio(const std::vector<int>& notes, float step, float ring, float gain) {
    Buffer out;
    for (size_t i = 0; i < notes.size(); ++i) MixInto(out, Bell(Midi(notes[i]), ring, gain), step * i);
    return out;
}

// The slow attack makes the noise swell: at 0.5 s it is loudest at 0.225 s, while the cutoff moves
// from one value to the other over the whole length.
Buffer Whoosh(float seconds, float from, float to, float gain) {
    Buffer out = Render(Noise{seconds, seconds * 0.45f, seconds * 0.3f, from, to, gain}, random_);
    return out;
}

Buffer Crackle(float seconds) {
    Buffer out = Silence(seconds);
    // Bursts start within the first 90%, which leaves room for their 0.03 s: in a one-second
    // crackle the last ends by 0.93 s, so the buffer does not grow.
    std::uniform_real_distribution<float> when(0, seconds * 0.9f), level(0.3f, 1);
    for (int i = 0; i < 26; ++i) {
        // The time is drawn before the level and the burst's noise; changing this order would
        // change the sound. A burst at 0.5 s of 1 s is faded to half.
        const float at = when(random_);
        const float fade = 1 - at / seconds;
        MixInto(out, Render(Noise{0.03f, 0.0005f, 0.006f, 7000, 2500, level(random_) * fade}, random_), at);
    }
    // A low thud under the opening, falling an octave from 120 to 60 Hz.
    MixInto(out, Render(Tone{Wave::Sine, 120, 60, 0.3f, 0.002f, 0.08f, 0.5f}), 0);
    return out;
}

Buffer Scribble(float seconds) {
    // The decay of 10 s is far longer than the sound, so the noise stays almost level and the
    // strokes below give it its shape.
    Buffer out = Render(Noise{seconds, 0.01f, 10, 2500, 3500, 1}, random_);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // About 11 strokes a second, made uneven by a 3 Hz wobble of their phase. The value stays
        // between 0 and 1, and squaring it deepens the gaps: 0.5 becomes 0.25.
        const float strokes = 0.5f + 0.5f * std::sin(6.28318f * 11 * t + 2 * std::sin(6.28318f * 3 * t));
        out[i] *= strokes * strokes;
    }
    return out;
}

// Four chords of two seconds with a plucked arpeggio; the tails wrap round so the loop is seamless.
Buffer MusicLoop() {
    const float bar = 2.0f;
    const std::vector<std::vector<int>> chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    Buffer out = Silence(bar * chords.size());
    // Taken before mixing, because MixInto lengthens the buffer when notes ring past the last bar.
    const size_t loopLength = out.size();
    for (size_t c = 0; c < chords.size(); ++c) {
        // The held chord sounds an octave below the written notes. Each tone lasts 2.6 s and so
        // overlaps the next bar by 0.6 s.
        for (int note : chords[c]) {
            MixInto(
                out,
                Render(Tone{Wave::Triangle, Midi(note - 12), Midi(note - 12), bar + 0.6f, 0.3f, 1.2f, 0.12f}),
                bar * c);
        }
        for (int step = 0; step < 8; ++step) {
            // Cycles through the three chord notes, with the last four steps an octave higher. The
            // first chord gives 60, 64, 67, 60, 76, 79, 72, 76.
            const int note = chords[c][step % 3] + (step >= 4 ? 12 : 0);
            MixInto(out, Render(Tone{Wave::Sine, Midi(note), Midi(note), 0.7f, 0.004f, 0.18f, 0.16f}),
                    bar * c + 0.25f * step);
        }
    }
    // Adds what rings past 8 s to the beginning, where it would be heard on a repeat. The overhang
    // must stay shorter than the loop, or the index would run past the part that is kept.
    for (size_t i = loopLength; i < out.size(); ++i) out[i - loopLength] += out[i];
    out.resize(loopLength);
    // Done after the wrap, since the added tails can raise the peak.
    Normalize(out, 0.6f);
    return out;
}

// One entry per output file: name is the file name without its extension, peak the level main
// normalises to, and make renders the sound only when it is called.
struct Effect {
    const char* name;
    float peak;
    std::function<Buffer()> make;
};

std::vector<Effect> Effects() {
    return {
        {"sfx_action_undo_button", 0.6f,
         [] {
             // The gains inside an effect only set the balance between its layers, because main
             // scales the finished mix to the entry's peak.
             Buffer b = Render(Tone{Wave::Sine, 700, 420, 0.14f, 0.003f, 0.05f, 1});
             MixInto(b, Render(Tone{Wave::Sine, 1400, 840, 0.1f, 0.003f, 0.03f, 0.2f}), 0);
             return b;
         }},
        {"sfx_action_erase_button", 0.5f, [] { return Whoosh(0.16f, 5000, 1500, 1); }},
        {"sfx_action_note_button", 0.5f, [] { return Click(1500, 0.06f, 1); }},
        {"sfx_action_hint_button", 0.6f,
         [] {
             return Arpeggio({84, 88, 91}, 0.07f, 0.35f, 1);
         }},
        {"sfx_action_bomb_button", 0.8f,
         [] {
             Buffer b = Render(Tone{Wave::Sine, 110, 38, 0.6f, 0.003f, 0.18f, 1});
             MixInto(b, Render(Noise{0.5f, 0.002f, 0.12f, 2500, 200, 1.6f}, random_), 0);
             return b;
         }},
        {"sfx_tap_button", 0.45f, [] { return Click(1000, 0.05f, 1); }},
        {"sfx_board_completed", 0.65f,
         [] {
             return Arpeggio({72, 76, 79, 84}, 0.09f, 0.6f, 1);
         }},
        {"sfx_number_tap", 0.5f,
         [] {
             return Render(Tone{Wave::Sine, 950, 620, 0.07f, 0.002f, 0.022f, 1});
         }},
        {"sfx_game_won", 0.7f,
         [] {
             Buffer b = Arpeggio({72, 76, 79}, 0.14f, 0.4f, 1);
             // The closing chord enters at 0.42 s, the moment a fourth note of the 0.14 s arpeggio
             // would fall.
             MixInto(b, Bell(Midi(84), 0.9f, 1), 0.42f);
             MixInto(b, Bell(Midi(79), 0.9f, 0.5f), 0.42f);
             MixInto(b, Bell(Midi(76), 0.9f, 0.4f), 0.42f);
             return b;
         }},
        {"sfx_game_lost", 0.55f,
         [] {
             // Starts empty and grows with each note. The notes fall in pitch, start 0.22 s apart,
             // and each also slides 2% flat.
             Buffer b;
             const int notes[] = {67, 63, 60};
             for (int i = 0; i < 3; ++i) {
                 MixInto(b,
                         Render(Tone{Wave::Triangle, Midi(notes[i]), Midi(notes[i]) * 0.98f, 0.45f, 0.01f,
                                     0.2f, 1}),
                         0.22f * i);
             }
             // Runs from 0.5 to 0.85 s, within the last note, which ends at 0.89 s.
             MixInto(b, Render(Tone{Wave::Square, 92, 80, 0.35f, 0.01f, 0.15f, 0.25f}),
                     0.5f);  // the low buzz
             return b;
         }},
        {"sfx_coin_hit_ui", 0.55f,
         [] {
             Buffer b = Bell(Midi(83), 0.12f, 1);
             MixInto(b, Bell(Midi(88), 0.3f, 1), 0.06f);
             return b;
         }},
        {"sfx_offer_dialog_open", 0.6f,
         [] {
             Buffer b = Whoosh(0.3f, 800, 5000, 0.6f);
             // The chimes come in at 0.18 s, just after the whoosh has peaked at 0.135 s.
             MixInto(b, Arpeggio({79, 84}, 0.08f, 0.5f, 1), 0.18f);
             return b;
         }},
        {"sfx_medal_won_flying", 0.55f,
         [] {
             Buffer b = Whoosh(0.6f, 600, 6000, 1);
             MixInto(b, Render(Tone{Wave::Sine, 500, 1500, 0.6f, 0.2f, 0.3f, 0.15f}), 0);
             return b;
         }},
        {"sfx_medal_won_tinkle", 0.55f,
         [] {
             return Arpeggio({91, 96, 93, 98, 100}, 0.08f, 0.4f, 1);
         }},
        {"sfx_reward", 0.65f,
         [] {
             Buffer b = Arpeggio({72, 76, 79, 84, 88}, 0.06f, 0.55f, 1);
             MixInto(b, Whoosh(0.5f, 4000, 9000, 0.12f), 0.1f);
             return b;
         }},
        {"sfx_paper_plane_move", 0.45f, [] { return Whoosh(0.5f, 1200, 2500, 1); }},
        {"sfx_firecracker", 0.7f, [] { return Crackle(1.0f); }},
        {"sfx_scribble", 0.4f, [] { return Scribble(0.5f); }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "usage: gridlark_synth <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Creates missing parent folders too and accepts a folder that already exists.
    std::filesystem::create_directories(folder);
    int failures = 0;
    for (const Effect& effect : Effects()) {
        Buffer sound = effect.make();
        // The order matters: normalising first gives the trim threshold a fixed relation to the
        // peak, and fading last smooths the end that trimming has just cut. The fade covers 44
        // samples on each side.
        Normalize(sound, effect.peak);
        TrimTail(sound, 0.002f);
        FadeEdges(sound, 0.002f);
        const auto file = folder / (std::string(effect.name) + ".wav");
        // A failed file is counted and the loop goes on, so the other sounds are still written;
        // the exit code tells of the failure at the end.
        if (!WriteWav(file, sound)) ++failures, fmt::print(stderr, "could not write {}\n", file.string());
    }
    const auto music = folder / "music_none.ogg";
    // The loop is neither trimmed nor faded, as either would break the join between its end and
    // its start.
    if (!WriteOgg(music, MusicLoop(), 0.1f))
        ++failures, fmt::print(stderr, "could not write {}\n", music.string());
    return failures == 0 ? 0 : 1;
}
