/*
 * Passes word of an opened menu on to the received joystick, which must be set.
 */
#include "game/ui/UIManager.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Joystick.h"

void UIManager::Describe(engine::scene::FieldsOf<UIManager>& f) {
    f.Receive("joystick", &UIManager::joystick);
}

void UIManager::OnSomeMenuOpen() {
    joystick->OnMenuOpened();
}
