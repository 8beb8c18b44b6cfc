/*
 * Keeps no colour of its own: both methods work on the current UI system's clear colour, so
 * cameras share one value. With no UI system, reading gives black and setting does nothing.
 */
#include "platform/ui/Camera.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace gridlark::platform {

Color Camera::backgroundColor() const {
    const UiSystem* ui = UiSystem::Current();
    return ui ? ui->clearColor : Color::Black();
}

void Camera::SetBackgroundColor(Color color) {
    UiSystem* ui = UiSystem::Current();
    if (!ui || ui->clearColor == color) return;
    ui->clearColor = color;
    if (Engine* engine = Engine::CurrentOrNull()) engine->MarkDirty();
}

}  // namespace gridlark::platform
