// Windows-1251, the code page of the settings file and of the network
// messages: one byte per character both ways.
#pragma once

#include <QByteArray>
#include <QString>

namespace tarnok {

// A character the code page lacks becomes '?', one per character: a surrogate
// pair (an emoji) gives one '?', and so does half a pair on its own. Every
// other character, U+0000 and U+001A included, is its own byte; nothing else
// is changed (a line break stays a line break).
QByteArray encodeCp1251(QStringView text);

// Every byte decodes to one character, 0x98 (which the code page leaves
// undefined) to U+0098; encodeCp1251 gives each byte back.
QString decodeCp1251(QByteArrayView bytes);

} // namespace tarnok
