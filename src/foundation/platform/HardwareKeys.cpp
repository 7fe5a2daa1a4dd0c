#include "foundation/platform/HardwareKeys.h"

#include "foundation/platform/Platform.h"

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

bool handled()
{
    return Platform::cpuArchitecture() == QLatin1String("ARM");
}

} // namespace HardwareKeys
