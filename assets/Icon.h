#pragma once

#include <QIcon>
#include <QString>

namespace tarnok {

// The application icon from the resources of tarnok_assets, in every size it
// is drawn at; Qt picks the nearest one for a title bar, a task bar or a label.
inline QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/tarnok-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace tarnok
