/*
 * Drives the keyboard controller with made-up SDL events and checks when a typed text reaches its
 * listener. A test opens the keyboard, feeds text and keys straight to the app's event system, and
 * lets frames run so that the controller can notice the outcome. A confirmation hands the text
 * over once, while a cancel or a loss of focus hands over nothing. After any of these three
 * endings no handler is left registered, so a listener has to be added again with the next
 * opening.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/TouchKeyboardController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "support/LogCapture.h"
#include "support/TestApp.h"

namespace gridlark {
namespace {

using namespace platform;

class TouchKeyboardControllerTest : public ::testing::Test {
  protected:
    TouchKeyboardControllerTest() {
        controller = GameObject::Create("Keyboard")->AddComponent<TouchKeyboardController>();
    }
    // Opens the keyboard the way the club chat does, with a handler that collects the texts.
    void Open() {
        // Opening comes first and the listener second, on each call, because the tests expect the
        // handler count to be zero after the previous keyboard ended.
        controller->OpenKeyboard("", 200);
        controller->OnTouchKeyboardFinishEdit.AddListener(
            [this](const std::string& p_text) { delivered.push_back(p_text); });
    }
    void Type(const char* p_utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The text of an SDL text event is a small fixed array, so a longer string would be cut to
        // fit.
        SDL_strlcpy(e.text.text, p_utf8, sizeof(e.text.text));
        app.events().HandleSdlEvent(e);
    }
    void Press(SDL_Keycode p_key, SDL_Scancode p_code = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = p_key;
        e.key.keysym.scancode = p_code;
        app.events().HandleSdlEvent(e);
        // The frame lets the controller see the key's effect. Type runs none, so a test that
        // checks typed text alone runs its own.
        app.RunFrames(1);
    }
    // Declared before the app, so the capture is in place while the app starts and outlives its
    // teardown.
    testing::LogCapture log;
    testing::TestApp app;
    TouchKeyboardController* controller = nullptr;
    std::vector<std::string> delivered;
};

TEST_F(TouchKeyboardControllerTest, ConfirmingDeliversTheTextOnce) {
    Open();
    Type("hi there");
    app.RunFrames(2);
    EXPECT_TRUE(delivered.empty()) << "nothing while the keyboard is up";
    EXPECT_EQ(controller->GetKeyboardInput(), "hi there");
    Press(SDLK_RETURN);
    EXPECT_EQ(delivered, std::vector<std::string>{"hi there"});
    EXPECT_EQ(log.Count("<color=green>[TouchKeyboardController] [DONE]</color>"), 1u);
    EXPECT_EQ(controller->OnTouchKeyboardFinishEdit.HandlerCount(), 0u);
    EXPECT_EQ(controller->keyboard, nullptr);
    EXPECT_EQ(controller->GetKeyboardInput(), "");

    // No keyboard is open here, so neither the text nor the key may reach the old listener.
    Type("again");
    Press(SDLK_RETURN);
    EXPECT_EQ(delivered.size(), 1u) << "a second confirmation needs a new keyboard";

    Open();
    Type("second");
    Press(SDLK_RETURN);
    EXPECT_EQ(delivered, (std::vector<std::string>{"hi there", "second"}));
}

TEST_F(TouchKeyboardControllerTest, CancelingOrLosingFocusDeliversNothing) {
    Open();
    Type("draft");
    Press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(log.Count("<color=red>[TouchKeyboardController] [CANCELED]</color>"), 1u);
    EXPECT_EQ(controller->OnTouchKeyboardFinishEdit.HandlerCount(), 0u);

    Open();
    // Opened past the controller, this keyboard takes the focus from the controller's own, which
    // the next frame notices.
    auto other = TouchKeyboard::Open("", 0);  // another text field takes the keyboard
    app.RunFrames(1);
    EXPECT_EQ(log.Count("<color=orange>[TouchKeyboardController] [LostFocus]</color>"), 1u);
    EXPECT_EQ(controller->OnTouchKeyboardFinishEdit.HandlerCount(), 0u);
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(controller->enabled()) << "no check runs without a keyboard";
}

}  // namespace
}  // namespace gridlark
