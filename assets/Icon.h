#pragma once

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace tarnok {

// The application icon from the resources of tarnok_assets, in every size it
// is drawn at; Qt picks the nearest one for a title bar, a task bar or a label.
// Each size is read as the PNG it is: left to guess, the reader would first ask
// every image plug-in of the system whether it reads the file.
inline QIcon applicationIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QImageReader reader(QStringLiteral(":/icons/tarnok-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace tarnok
