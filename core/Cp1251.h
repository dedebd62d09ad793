// Windows-1251, the code page of the settings file and of the network
// messages: one byte per character both ways.
#pragma once

#include <QByteArray>
#include <QString>

namespace tarnok {

// Both may be called from any thread.

// A character the code page has goes out as its byte, U+0000 and U+001A
// included, and nothing is changed besides (a line break stays a line break).
// A character it lacks becomes '?', one per character: a surrogate pair (an
// emoji) gives one '?', and so does half a pair on its own.
QByteArray encodeCp1251(QStringView text);

// Every byte decodes to one character, 0x98 (which the code page leaves
// undefined) to U+0098; encodeCp1251 gives each byte back.
QString decodeCp1251(QByteArrayView bytes);

// The work is glibc's iconv. Qt's converter would do it as well, but it is
// ICU's, and opening it maps some 1 MB of ICU's data, at start-up, since the
// game reads its settings file then. So Qt's converter only stands in where
// iconv has no CP1251 module; cp1251ByIconv() says whether iconv has one.
// The two below are that stand-in, open to the tests so that one table holds
// both to the same result.
bool cp1251ByIconv();
QByteArray encodeCp1251ByQt(QStringView text);
QString decodeCp1251ByQt(QByteArrayView bytes);

} // namespace tarnok
