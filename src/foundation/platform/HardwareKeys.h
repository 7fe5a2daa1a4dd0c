#pragma once

class QKeyEvent;

// The device's hardware BACK and MENU keys, one map on every platform: Escape and the Back
// key (a remote's back key) are BACK, the Menu key (a remote's menu key) is MENU.
namespace HardwareKeys {

enum class Key
{
    None,
    Back,
    Menu
};

Key fromKeyEvent(const QKeyEvent& event);

} // namespace HardwareKeys
