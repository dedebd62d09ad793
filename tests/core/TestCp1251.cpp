#include "TestCp1251.h"

#include "core/Cp1251.h"

#include <QtTest>

#include <thread>
#include <vector>

using namespace tarnok;

namespace {

// The game's codec and Qt's converter that stands in for it where iconv
// cannot: every table holds both to the same result.
struct Codec {
    const char* name;
    QByteArray (*encode)(QStringView);
    QString (*decode)(QByteArrayView);
};
const Codec Codecs[] = {
    {"iconv", encodeCp1251, decodeCp1251},
    {"Qt", encodeCp1251ByQt, decodeCp1251ByQt},
};

void addCodecColumn() {
    QTest::addColumn<int>("codec");
}

constexpr int CodecCount = static_cast<int>(std::size(Codecs));

// One row per codec for a test that has no other data.
void addCodecRows() {
    addCodecColumn();
    for (int c = 0; c < CodecCount; ++c)
        QTest::newRow(Codecs[c].name) << c;
}

// A table row for codec c, named after it.
QTestData& codecRow(int c, const char* name) {
    return QTest::addRow("%s: %s", Codecs[c].name, name) << c;
}

const Codec& fetchedCodec() {
    QFETCH(int, codec);
    return Codecs[codec];
}

// Bytes 0x80..0xFF as Windows-1251 reads them (0x00..0x7F are ASCII). 0x98 is
// undefined in the code page; the game has always read it as U+0098.
constexpr char16_t UpperHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// The character byte b stands for.
QChar meaning(int b) {
    if (b < 0x80) return QChar(b);
    if (b < 0xC0) return QChar(UpperHalf[b - 0x80]);
    return QChar(0x0410 + (b - 0xC0)); // А..я in alphabet order, as Unicode has them
}

QByteArray allBytes() {
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = static_cast<char>(b);
    return bytes;
}

} // namespace

void TestCp1251::everyByteDecodes_data() {
    addCodecRows();
}

// Each byte alone and all 256 in one text, so that a byte the converter
// stumbles on (0x98) neither ends the text nor shifts what follows.
void TestCp1251::everyByteDecodes() {
    const Codec& codec = fetchedCodec();
    QString expected;
    for (int b = 0; b < 256; ++b) {
        const QString one = codec.decode(QByteArray(1, static_cast<char>(b)));
        QVERIFY2(one == QString(meaning(b)),
                 qPrintable(QStringLiteral("byte %1 gave %2")
                                .arg(b, 2, 16, QLatin1Char('0'))
                                .arg(one.isEmpty() ? QStringLiteral("nothing")
                                                   : QString::number(one[0].unicode(), 16))));
        expected += meaning(b);
    }
    QCOMPARE(codec.decode(allBytes()), expected);
}

void TestCp1251::everyByteRoundTrips_data() {
    addCodecRows();
}

void TestCp1251::everyByteRoundTrips() {
    const Codec& codec = fetchedCodec();
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        QCOMPARE(codec.encode(codec.decode(one)), one);
    }
    QCOMPARE(codec.encode(codec.decode(allBytes())), allBytes());
}

void TestCp1251::encodedBytes_data() {
    addCodecColumn();
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("hex");

    const QChar high(0xD83D), low(0xDE00); // 😀 as a pair
    for (int c = 0; c < CodecCount; ++c) {
        const auto row = [c](const char* name) -> QTestData& { return codecRow(c, name); };
        row("Cyrillic with ё and №") << QStringLiteral("Тарнок Адмирал ёЁ№")
                                     << QByteArray("d2e0f0edeeea20c0e4ece8f0e0eb20b8a8b9");
        row("name suffix") << QStringLiteral("Вы (сеть)") << QByteArray("c2fb2028f1e5f2fc29");
        row("euro sign is in the code page") << QStringLiteral("€") << QByteArray("88");
        row("empty") << QString() << QByteArray();
        row("line breaks stay") << QStringLiteral("а\r\nб") << QByteArray("e00d0ae1");
        row("NUL inside") << QStringLiteral("a") + QChar(0) + QStringLiteral("b")
                          << QByteArray("610062");
        // Characters the code page lacks become "?", one per character; an emoji
        // (two UTF-16 units) is one character.
        row("unmappable become ?")
            << QString::fromUtf8("é中\xF0\x9F\x98\x80x") << QByteArray("3f3f3f78");
        row("unmappable among Cyrillic")
            << QString::fromUtf8("да中нет") << QByteArray("e4e03fede5f2");
        row("two emoji side by side")
            << QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80") << QByteArray("3f3f");
        row("replacement character") << QString(QChar(0xFFFD)) << QByteArray("3f");
        row("byte order mark is a character too")
            << QString(QChar(0xFEFF)) + QStringLiteral("ж") << QByteArray("3fe6");
        // glibc would drop a tag character (U+E0000..U+E007F) without a word.
        row("tag character") << QStringLiteral("ж\U000E0041ж") << QByteArray("e63fe6");
        row("C1 control whose byte is Ѓ") << QString(QChar(0x81)) << QByteArray("3f");
        row("U+0098 is the undefined byte") << QString(QChar(0x98)) << QByteArray("98");
        row("a real SUB stays SUB") << QString(QChar(0x1A)) << QByteArray("1a");
        row("SUB next to unmappable") << QString::fromUtf8("\x1A中\x1A") << QByteArray("1a3f1a");
        // Half a pair is no character at all, wherever it stands.
        row("high surrogate at the end") << QStringLiteral("ж") + high << QByteArray("e63f");
        row("high surrogate alone") << QString(high) << QByteArray("3f");
        row("high surrogate before a letter")
            << QString(high) + QStringLiteral("ж") << QByteArray("3fe6");
        row("low surrogate first") << QString(low) + QStringLiteral("ж") << QByteArray("3fe6");
        row("high surrogate before a pair")
            << QString(high) + high + low + QStringLiteral("ж") << QByteArray("3f3fe6");
        row("pair reversed") << QString(low) + high << QByteArray("3f3f");
    }
}

void TestCp1251::encodedBytes() {
    QFETCH(QString, text);
    QFETCH(QByteArray, hex);
    QCOMPARE(fetchedCodec().encode(text).toHex(), hex);
}

void TestCp1251::decodedText_data() {
    addCodecColumn();
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    for (int c = 0; c < CodecCount; ++c) {
        const auto row = [c](const char* name) -> QTestData& { return codecRow(c, name); };
        row("Cyrillic with ё and №") << QByteArray::fromHex("d2e0f0edeeea20c0e4ece8f0e0eb20b8a8b9")
                                     << QStringLiteral("Тарнок Адмирал ёЁ№");
        row("empty") << QByteArray() << QString();
        row("NUL inside") << QByteArray("a\0b", 3)
                          << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        row("undefined byte among letters")
            << QByteArray::fromHex("e698e6")
            << QStringLiteral("ж") + QChar(0x98) + QStringLiteral("ж");
        row("undefined bytes in a row") << QByteArray::fromHex("989898") << QString(3, QChar(0x98));
    }
}

void TestCp1251::decodedText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(fetchedCodec().decode(bytes), text);
}

void TestCp1251::longText_data() {
    addCodecRows();
}

// Far longer than any buffer a converter works in: nothing is cut, dropped or
// shifted however the work is split.
void TestCp1251::longText() {
    const Codec& codec = fetchedCodec();
    const QString piece = QStringLiteral("Жж") + QChar(0x98) + QChar(0) +
                          QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("中a");
    const QByteArray pieceBytes = QByteArray::fromHex("c6e698003f3f61");
    const QString pieceRead = QStringLiteral("Жж") + QChar(0x98) + QChar(0) + QStringLiteral("??a");
    QString text, read;
    QByteArray bytes;
    while (text.size() < 100000) {
        text += piece;
        bytes += pieceBytes;
        read += pieceRead;
    }
    QCOMPARE(codec.encode(text), bytes);
    QCOMPARE(codec.decode(bytes), read);
}

// Every character, not only those of the tables, goes out as Qt's converter
// writes it: the same bytes for the same letters and the same '?' elsewhere.
void TestCp1251::sameBytesAsQtForEveryCharacter() {
    QString text;
    for (char32_t u = 0; u <= 0x10FFFF; ++u) {
        if (u >= 0xD800 && u < 0xE000) continue; // not characters; see the tables
        for (const char16_t unit : QChar::fromUcs4(u))
            text += QChar(unit);
    }
    const QByteArray bytes = encodeCp1251(text);
    QCOMPARE(bytes.size(), encodeCp1251ByQt(text).size());
    QCOMPARE(bytes, encodeCp1251ByQt(text));
    // Only the characters of the code page have a byte of their own: 256 less
    // '?' itself.
    QCOMPARE(bytes.size() - bytes.count('?'), qsizetype(255));
}

// Qt's converter is ICU's and maps some 1 MB of its data: the game must not
// fall back on it here.
void TestCp1251::gameUsesIconv() {
    QVERIFY2(cp1251ByIconv(), "glibc's iconv has no CP1251 converter");
}

// Each thread has its own converters: threads that convert at the same time
// all get their texts right, and a thread that ends closes its own.
void TestCp1251::severalThreadsAtOnce() {
    const QString text = decodeCp1251(allBytes()).repeated(50);
    std::vector<int> wrong(8, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < wrong.size(); ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 200; ++k)
                if (encodeCp1251(text) != allBytes().repeated(50) ||
                    decodeCp1251(allBytes()) != text.left(256))
                    ++wrong[t];
        });
    for (std::thread& t : threads)
        t.join();
    QCOMPARE(wrong, std::vector<int>(wrong.size(), 0));
}
