#pragma once

class QKeyEvent;

// The device's hardware BACK and MENU keys. On a desktop Escape and the Back key stand for
// BACK and the Menu key for MENU.
namespace HardwareKeys {

enum class Key
{
    None,
    Back,
    Menu
};

Key fromKeyEvent(const QKeyEvent& event);
// The keys are handled only where the processor architecture text is "ARM".
bool handled();

} // namespace HardwareKeys
