/*
 * Sends made-up SDL text and key events, clicks and stretches of time through a test app, and
 * checks how input fields, touch keyboards, toggles and particle effects respond. Typed text
 * reaches whichever keyboard or field was opened last, so the order of opening, clicking and
 * typing decides where it lands. End reasons, change counts and back keys are gathered through
 * subscriptions held by the fixture. The particle test reads counts from the null renderer and the
 * engine instead of looking at pixels.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

// The event holds its text in a fixed array, so the string is copied in; SDL_strlcpy cuts what
// does not fit and still ends it with a zero.
SDL_Event TextEvent(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    return e;
}

// Return and Backspace are sent by keycode alone; the Escape cases fill in the scancode too.
SDL_Event KeyEvent(SDL_Keycode key, SDL_Scancode code = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    return e;
}

class ControlsTest : public ::testing::Test {
  protected:
    testing::TestApp app;
    // Members are initialised in the order they are declared, so the app exists before the canvas
    // is made, and subs is destroyed before both.
    Canvas* canvas = ui::CreateRootCanvas("Canvas");
    Subscriptions subs;

    // The pivot is moved to the middle, so center is the field's centre in canvas units. The text
    // and the hint are children of the background and have to be handed to the field by hand.
    InputField* MakeField(Vector2 center) {
        Image* background = ui::CreateImage(canvas->gameObject(), "Field", Color::White());
        ui::Place(background->gameObject(), {0, 0}, center, {400, 100});
        background->rectTransform().SetPivot({0.5f, 0.5f});
        auto* field = background->gameObject()->AddComponent<InputField>();
        field->textComponent = ui::CreateText(background->gameObject(), "Text", "", 40, Color::Black());
        field->placeholder =
            ui::CreateText(background->gameObject(), "Hint", "Type here", 40, Color::Black());
        return field;
    }
};

TEST_F(ControlsTest, InputFieldTypesSubmitsCancelsAndLosesFocus) {
    InputField* field = MakeField({300, 300});
    field->characterLimit = 5;
    std::vector<std::pair<std::string, InputField::EndReason>> ends;
    subs += field->onEndEdit.Subscribe(
        [&](const std::string& t, InputField::EndReason r) { ends.emplace_back(t, r); });
    ASSERT_TRUE(app.Click(field->gameObject()));
    EXPECT_TRUE(field->isFocused());
    EXPECT_FALSE(field->placeholder->enabled());
    app.events().HandleSdlEvent(TextEvent("<b>"));
    // The limit counts code points, not bytes: "<b>" uses 3 of the 5, leaving room for two of the
    // three characters, although the result is 9 bytes long.
    app.events().HandleSdlEvent(TextEvent("日本語"));  // 6 code points offered, 5 fit
    EXPECT_EQ(field->text(), "<b>日本");
    EXPECT_FALSE(field->textComponent->style().richText) << "typed text is never read as markup";
    // Backspace has to take the whole three-byte character; removing one byte would leave broken
    // UTF-8.
    app.events().HandleSdlEvent(KeyEvent(SDLK_BACKSPACE));
    EXPECT_EQ(field->text(), "<b>日");
    app.events().HandleSdlEvent(KeyEvent(SDLK_RETURN));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], std::make_pair(std::string("<b>日"), InputField::EndReason::Submit));
    EXPECT_FALSE(field->isFocused());

    // Escape while editing restores the text and is not a back key.
    int backs = 0;
    subs += app.events().OnBackKey.Subscribe([&] { ++backs; });
    app.Click(field->gameObject());
    app.events().HandleSdlEvent(TextEvent("x"));
    app.events().HandleSdlEvent(KeyEvent(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    // The text goes back to what it was when this edit began, the submitted "<b>日", not to the
    // empty field of the start.
    EXPECT_EQ(field->text(), "<b>日");
    EXPECT_EQ(ends.back().second, InputField::EndReason::Cancel);
    EXPECT_EQ(backs, 0);

    // A tap elsewhere ends editing and keeps the text.
    app.Click(field->gameObject());
    app.events().HandleSdlEvent(TextEvent("!"));
    app.TapAt(900, 100);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.back(), std::make_pair(std::string("<b>日!"), InputField::EndReason::FocusLost));
    app.events().HandleSdlEvent(TextEvent("ignored"));
    EXPECT_EQ(field->text(), "<b>日!");
}

TEST_F(ControlsTest, TouchKeyboardReportsDoneCancelAndLostFocus) {
    auto keyboard = TouchKeyboard::Open("", 200);
    app.events().HandleSdlEvent(TextEvent("hello"));
    app.events().HandleSdlEvent(KeyEvent(SDLK_RETURN));
    EXPECT_EQ(keyboard->status(), TouchKeyboard::Status::Done);
    EXPECT_EQ(keyboard->text(), "hello");
    app.events().HandleSdlEvent(TextEvent("more"));
    EXPECT_EQ(keyboard->text(), "hello") << "a finished keyboard takes no more text";

    auto second = TouchKeyboard::Open("draft", 200);
    app.events().HandleSdlEvent(KeyEvent(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    EXPECT_EQ(second->status(), TouchKeyboard::Status::Canceled);

    auto third = TouchKeyboard::Open("", 0);
    InputField* field = MakeField({300, 300});
    // Only one keyboard takes input at a time, so focusing the field ends the open one with its
    // own status, distinct from Done and Canceled.
    app.Click(field->gameObject());  // the field takes the keyboard
    EXPECT_EQ(third->status(), TouchKeyboard::Status::LostFocus);
    third.reset();  // a freed keyboard is never called again
    app.events().HandleSdlEvent(TextEvent("z"));
    EXPECT_EQ(field->text(), "z");
}

TEST_F(ControlsTest, TogglesFlipAndGroupsKeepOneOn) {
    auto* groupObject = ui::CreateObject(canvas->gameObject(), "Group");
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3);
    for (int i = 0; i < 3; ++i) {
        Image* box = ui::CreateImage(groupObject, "Toggle", Color::White());
        ui::Place(box->gameObject(), {0, 0}, {100.0f + 200 * i, 100}, {100, 100});
        auto* t = box->gameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        subs += t->onValueChanged.Subscribe([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    app.Click(toggles[1]->gameObject());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    app.Click(toggles[1]->gameObject());  // the only one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    // The first toggle changed twice, on by code and off when the second was clicked. The second
    // changed once, because the refused click on it reports nothing, and the third was never
    // touched.
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
    group->allowSwitchOff = true;
    app.Click(toggles[1]->gameObject());
    EXPECT_FALSE(toggles[1]->isOn());
    // The following frame carries out the destruction, so the next click makes the group walk its
    // members without this one.
    Destroy(toggles[2]->gameObject());
    app.RunFrames(1);
    app.Click(toggles[0]->gameObject());  // the group no longer knows the destroyed toggle
    EXPECT_TRUE(toggles[0]->isOn());
}

TEST_F(ControlsTest, ParticleBurstsLiveTheirLifetimeThenStopDrawing) {
    auto* holder = ui::CreateObject(canvas->gameObject(), "Confetti");
    auto* particles = holder->AddComponent<ParticleSystem>();
    particles->settings.burstCount = 40;
    particles->settings.lifetimeMin = 0.5f;
    particles->settings.lifetimeMax = 1.0f;
    particles->settings.duration = 0.2f;
    particles->Play();
    app.RunFrames(1);
    EXPECT_EQ(particles->particleCount(), 40u);
    // Each live particle is one draw command, and nothing else on the canvas draws.
    EXPECT_EQ(app.nullRenderer().lastCommandCount(), 40u);
    app.Advance(0.3);
    // After 0.3 s the 0.2 s duration is over, yet particles live at least 0.5 s, so playing ends
    // before the last of them is gone. A further 1.0 s passes the longest lifetime.
    EXPECT_FALSE(particles->isPlaying());
    app.Advance(1.0);
    EXPECT_EQ(particles->particleCount(), 0u);
    const auto frames = app.engine().RenderedFrames();
    app.RunFrames(10);
    EXPECT_EQ(app.engine().RenderedFrames(), frames) << "a finished effect costs no frames";
}

}  // namespace
}  // namespace gridlark::platform
