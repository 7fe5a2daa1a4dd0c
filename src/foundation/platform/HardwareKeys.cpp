#include "foundation/platform/HardwareKeys.h"

#include <QKeyEvent>

namespace HardwareKeys {

Key fromKeyEvent(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return Key::Back;
    case Qt::Key_Menu:
        return Key::Menu;
    default:
        return Key::None;
    }
}

} // namespace HardwareKeys
