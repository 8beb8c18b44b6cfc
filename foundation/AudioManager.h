#pragma once
// Sound effects by name, reached through the scene singleton. This is the part the game rules use.
#include <cstdint>

#include "platform/core/Component.h"

namespace gridlark {

enum class E_AudioClipType : int32_t {
    none = 0,
    sfx_action_undo_button = 1,
    sfx_action_erase_button = 2,
    sfx_action_note_button = 3,
    sfx_action_hint_button = 4,
    sfx_action_bomb_button = 5,
    sfx_tap_button = 6,
    sfx_board_completed = 7,
    sfx_number_tap = 8,
    sfx_game_won = 9,
    sfx_game_lost = 10,
};

class AudioManager final : public platform::Component {
public:
    static inline AudioManager* Instance = nullptr;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // Plays a sound effect; with p_stopWhilePlaying a sound already playing plays on instead.
    // The clips and their sources arrive with the audio of the app.
    void PlaySound(E_AudioClipType p_audioClipType, bool p_stopWhilePlaying = false) {
        (void)p_audioClipType;
        (void)p_stopWhilePlaying;
    }
};

}  // namespace gridlark
