#include "TestMessageReader.h"

#include "NetFixture.h"
#include "core/Cp1251.h"
#include "net/MessageReader.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// Messages written "TAG:payload" so that the tables read easily.
QString show(const Message& m) {
    return QString::fromLatin1(tagBytes(m.tag)) + QLatin1Char(':') + m.payload;
}

// Feed each piece as one arrival; the piece "|" stands for a quiet line, "~"
// for the end of the wait for a fleet's rest. Everything the reader hands out
// after each step, in order.
QStringList readAll(MessageReader& reader, const QList<QByteArray>& pieces) {
    QStringList out;
    const auto drain = [&] {
        while (reader.hasMessage())
            out << show(reader.take());
    };
    for (const QByteArray& piece : pieces) {
        if (piece == "|")
            reader.flush();
        else if (piece == "~")
            reader.giveUpFleet();
        else
            reader.feed(piece);
        drain();
    }
    reader.flush();
    drain();
    return out;
}

QByteArray cp(const char* utf8) {
    return encodeCp1251(QString::fromUtf8(utf8));
}

const QByteArray FleetDigits = "000200400600800061990090290490";

} // namespace

void TestMessageReader::arrivals_data() {
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QStringList>("messages");

    const QString fleet = QString::fromLatin1(FleetDigits);
    QTest::newRow("one shot") << QList<QByteArray>{"NNN45"} << QStringList{"NNN:45"};
    QTest::newRow("two shots merged")
        << QList<QByteArray>{"NNN7NNN45NNN0"} << QStringList{"NNN:7", "NNN:45", "NNN:0"};
    QTest::newRow("shot split after its tag")
        << QList<QByteArray>{"NNN", "45"} << QStringList{"NNN:45"};
    QTest::newRow("shot split between its digits")
        << QList<QByteArray>{"NNN4", "5"} << QStringList{"NNN:45"};
    QTest::newRow("shot split inside its tag")
        << QList<QByteArray>{"N", "N", "N45"} << QStringList{"NNN:45"};
    QTest::newRow("one-digit shot, then a chat")
        << QList<QByteArray>{"NNN7", "TTTok"} << QStringList{"NNN:7", "TTT:ok"};
    QTest::newRow("shot and chat merged")
        << QList<QByteArray>{"NNN7TTTok"} << QStringList{"NNN:7", "TTT:ok"};
    QTest::newRow("fleet split") << QList<QByteArray>{"SHP0002004", FleetDigits.mid(7), "NNN5"}
                                 << QStringList{"SHP:" + fleet, "NNN:5"};
    QTest::newRow("fleet, shot and chat merged")
        << QList<QByteArray>{"SHP" + FleetDigits + "NNN5TTTa"}
        << QStringList{"SHP:" + fleet, "NNN:5", "TTT:a"};
    QTest::newRow("name then chat merged")
        << QList<QByteArray>{"YES" + cp("Капитан (сеть)") + "TTT" + cp("привет")}
        << QStringList{"YES:Капитан (сеть)", "TTT:привет"};
    QTest::newRow("two names merged")
        << QList<QByteArray>{"NAM" + cp("Аз (сеть)") + "NAM" + cp("Буки (сеть)")}
        << QStringList{"NAM:Аз (сеть)", "NAM:Буки (сеть)"};
    QTest::newRow("name then fleet merged")
        << QList<QByteArray>{"NAM" + cp("Аз (сеть)") + "SHP" + FleetDigits}
        << QStringList{"NAM:Аз (сеть)", "SHP:" + fleet};
    QTest::newRow("name then a tag split")
        << QList<QByteArray>{"NAM" + cp("Аз (сеть)") + "NN", "N5"}
        << QStringList{"NAM:Аз (сеть)", "NNN:5"};
    QTest::newRow("name holding the suffix inside")
        << QList<QByteArray>{"NAM" + cp("Аз (сеть) и Буки (сеть)")}
        << QStringList{"NAM:Аз (сеть) и Буки (сеть)"};
    QTest::newRow("name without the suffix, split")
        << QList<QByteArray>{"NAM" + cp("Аз"), cp("Буки")} << QStringList{"NAM:АзБуки"};
    QTest::newRow("chat split three ways")
        << QList<QByteArray>{"TTT" + cp("Раз, "), cp("два, "), cp("три")}
        << QStringList{"TTT:Раз, два, три"};
    QTest::newRow("chat with tags inside")
        << QList<QByteArray>{"TTTsee NNN5 and SHP"} << QStringList{"TTT:see NNN5 and SHP"};
    // Two texts in one arrival cannot be told apart: the second is part of
    // the first. Tarnok's own sends are spaced so that this does not happen.
    QTest::newRow("two chats merged")
        << QList<QByteArray>{"TTTaTTTab"} << QStringList{"TTT:aTTTab"};
    QTest::newRow("chat, then a new one")
        << QList<QByteArray>{"TTTa", "TTTab"} << QStringList{"TTT:a", "TTT:ab"};
    QTest::newRow("cleared chat") << QList<QByteArray>{"TTT"} << QStringList{"TTT:"};
    QTest::newRow("chat grows after it was handed out")
        << QList<QByteArray>{"TTTab", "|", "cd"} << QStringList{"TTT:ab", "TTT:abcd"};
    QTest::newRow("unknown tag") << QList<QByteArray>{"XYZhello"} << QStringList{};
    QTest::newRow("unknown tag, then a shot")
        << QList<QByteArray>{"XYZhello", "NNN5"} << QStringList{"NNN:5"};
    QTest::newRow("lower-case tag") << QList<QByteArray>{"nnn5"} << QStringList{};
    // A shot ends where the data ends or the next tag begins; anything else
    // spoils it, and the payload keeps what spoils it, so the check refuses it.
    QTest::newRow("junk after a shot is not a chat")
        << QList<QByteArray>{"TTTa", "NNN45xyz", "more"} << QStringList{"TTT:a", "NNN:45x"};
    QTest::newRow("a letter after one digit")
        << QList<QByteArray>{"NNN7a", "NNN5"} << QStringList{"NNN:7a", "NNN:5"};
    QTest::newRow("a letter between two digits")
        << QList<QByteArray>{"NNN4x5"} << QStringList{"NNN:4x"};
    QTest::newRow("a blank after a shot") << QList<QByteArray>{"NNN7 "} << QStringList{"NNN:7 "};
    QTest::newRow("a letter in the next arrival")
        << QList<QByteArray>{"NNN7", "a"} << QStringList{"NNN:7a"};
    QTest::newRow("a letter after a quiet line")
        << QList<QByteArray>{"NNN7", "|", "a"} << QStringList{"NNN:7"};
    QTest::newRow("a plain peer's shot and chat merged")
        << QList<QByteArray>{"NNN45TTT" + cp("привет")} << QStringList{"NNN:45", "TTT:привет"};
    QTest::newRow("shot, then a tag cut short")
        << QList<QByteArray>{"NNN7N", "NN5"} << QStringList{"NNN:7", "NNN:5"};
    QTest::newRow("shot, then a tag start that never goes on")
        << QList<QByteArray>{"NNN7N"} << QStringList{"NNN:7N"};
    QTest::newRow("fleet, then junk")
        << QList<QByteArray>{"SHP" + FleetDigits + "x"} << QStringList{"SHP:" + fleet + "x"};
    QTest::newRow("a piece after a shot is not part of it")
        << QList<QByteArray>{"NNN45", "6"} << QStringList{"NNN:45"};
    QTest::newRow("a name is whole once its suffix came")
        << QList<QByteArray>{"NAM" + cp("Аз (сеть)"), "junk"} << QStringList{"NAM:Аз (сеть)"};
    // Over-long payloads are kept over-long so that the checks refuse them.
    QTest::newRow("three-digit shot") << QList<QByteArray>{"NNN123"} << QStringList{"NNN:123"};
    QTest::newRow("fleet of 31 digits")
        << QList<QByteArray>{"SHP" + FleetDigits + "7"} << QStringList{"SHP:" + fleet + "7"};
    QTest::newRow("fleet cut short by a letter")
        << QList<QByteArray>{"SHP0002x"} << QStringList{"SHP:0002x"};
    // Its length is known: a fleet waits for its 30 digits however quiet the
    // line, and goes out short only when the wait is given up.
    QTest::newRow("fleet split by a quiet line")
        << QList<QByteArray>{"SHP" + FleetDigits.left(12), "|", "|", FleetDigits.mid(12)}
        << QStringList{"SHP:" + fleet};
    QTest::newRow("fleet split after its tag, then a shot")
        << QList<QByteArray>{"SHP", "|", FleetDigits + "NNN5"}
        << QStringList{"SHP:" + fleet, "NNN:5"};
    QTest::newRow("fleet whose rest never comes")
        << QList<QByteArray>{"SHP0002", "|", "~"} << QStringList{"SHP:0002"};
    QTest::newRow("short fleet, then a tag")
        << QList<QByteArray>{"SHP0002NNN5"} << QStringList{"SHP:0002", "NNN:5"};
    QTest::newRow("shot tag alone") << QList<QByteArray>{"NNN"} << QStringList{"NNN:"};
    QTest::newRow("a tag cut short and never finished") << QList<QByteArray>{"NN"} << QStringList{};
    QTest::newRow("a tag start continues a chat")
        << QList<QByteArray>{"TTTa", "TT", "x"} << QStringList{"TTT:aTTx"};

    // Between two Tarnoks: framed messages never run together.
    const auto framed = [](const Message& m) { return framedMessage(m); };
    const QByteArray chatA = framed(chatMessage(QStringLiteral("a")));
    const QByteArray chatAb = framed(chatMessage(QStringLiteral("see NNN5")));
    const QByteArray shot = framed(shotMessage(7));
    // Between two Tarnoks, from the greeting on: framed messages never run together.
    const QByteArray hello = helloBytes();
    QTest::newRow("framed chats and a shot merged")
        << QList<QByteArray>{hello + chatA + chatAb + shot}
        << QStringList{"TTT:see NNN5", "NNN:7"}; // the older text is replaced while queued
    QTest::newRow("framed chat, then a shot, merged")
        << QList<QByteArray>{hello, chatAb + shot} << QStringList{"TTT:see NNN5", "NNN:7"};
    QByteArray all = hello + chatAb + shot + framed(Message{Tag::Shp, fleet});
    QList<QByteArray> bytes;
    for (char c : all)
        bytes << QByteArray(1, c);
    bytes.insert(10, "|"); // a quiet line inside a frame changes nothing
    QTest::newRow("greeting and framed messages byte by byte")
        << bytes << QStringList{"TTT:see NNN5", "NNN:7", "SHP:" + fleet};
    QTest::newRow("an unframed chat ends before a frame")
        << QList<QByteArray>{hello + "TTTpre" + shot} << QStringList{"TTT:pre", "NNN:7"};
    QTest::newRow("greeting, then a name, merged")
        << QList<QByteArray>{hello + "YES" + cp("Аз (сеть)")} << QStringList{"YES:Аз (сеть)"};
    QTest::newRow("a frame header that is not one")
        << QList<QByteArray>{hello + "\x01" + "12x456NNN5", "NNN6"} << QStringList{"NNN:6"};
    QTest::newRow("a frame longer than any message")
        << QList<QByteArray>{hello + "\x01" + "999999TTTa", "NNN6"} << QStringList{"NNN:6"};
    QTest::newRow("a frame with an unknown tag")
        << QList<QByteArray>{hello + "\x01" + "000005XYZab" + shot} << QStringList{"NNN:7"};

    // A peer that did not greet with its first bytes never frames: the greeting
    // later in its chat is chat, and FrameMark a byte of its text.
    QTest::newRow("greeting inside a plain peer's chat")
        << QList<QByteArray>{"TTTa", hello + "b"}
        << QStringList{"TTT:a" + QString::fromLatin1(hello) + "b"};
    QTest::newRow("greeting after a plain peer's name")
        << QList<QByteArray>{"NAM" + cp("Аз (сеть)"), hello + shot} << QStringList{"NAM:Аз (сеть)"};
    QTest::newRow("greeting after a plain peer's shot")
        << QList<QByteArray>{"NNN5", "|", hello} << QStringList{"NNN:5"};
    QTest::newRow("FrameMark in a plain peer's chat")
        << QList<QByteArray>{"TTTa" + shot} << QStringList{"TTT:a" + QString::fromLatin1(shot)};
    QTest::newRow("a frame from a plain peer")
        << QList<QByteArray>{shot, "NNN6"} << QStringList{"NNN:6"};
    QTest::newRow("the start of a greeting that is none")
        << QList<QByteArray>{"T", "TTa"} << QStringList{"TTT:a"};
}

void TestMessageReader::arrivals() {
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QStringList, messages);
    MessageReader reader;
    QCOMPARE(readAll(reader, pieces), messages);
    QVERIFY(!reader.holding());
    QVERIFY(!reader.awaitingFleet());
    QByteArray stream;
    for (const QByteArray& piece : pieces)
        if (piece != "|" && piece != "~") stream += piece;
    QCOMPARE(reader.peerFrames(), stream.startsWith(helloBytes()));
}

// What the next arrival could still change waits for it or for a quiet line.
void TestMessageReader::heldUntilQuiet_data() {
    QTest::addColumn<QByteArray>("arrival");
    QTest::addColumn<bool>("held");      // until the next arrival or a quiet line
    QTest::addColumn<bool>("fleetWait"); // until the rest of a fleet or giveUpFleet()

    QTest::newRow("two-digit shot") << QByteArray("NNN45") << false << false;
    QTest::newRow("one-digit shot") << QByteArray("NNN4") << true << false;
    QTest::newRow("shot and the start of a tag") << QByteArray("NNN45N") << true << false;
    QTest::newRow("whole fleet") << "SHP" + FleetDigits << false << false;
    QTest::newRow("fleet cut short") << "SHP" + FleetDigits.left(29) << false << true;
    QTest::newRow("fleet tag alone") << QByteArray("SHP") << false << true;
    QTest::newRow("name with its suffix") << "NAM" + cp("Аз (сеть)") << false << false;
    QTest::newRow("name without it") << QByteArray("NAMabc") << true << false;
    QTest::newRow("chat") << QByteArray("TTTabc") << true << false;
    QTest::newRow("half a tag") << QByteArray("SH") << true << false;
    QTest::newRow("half a greeting") << QByteArray("TRK") << true << false;
}

void TestMessageReader::heldUntilQuiet() {
    QFETCH(QByteArray, arrival);
    QFETCH(bool, held);
    QFETCH(bool, fleetWait);
    MessageReader reader;
    reader.feed(arrival);
    QCOMPARE(reader.holding(), held);
    QCOMPARE(reader.awaitingFleet(), fleetWait);
    QCOMPARE(reader.hasMessage(), !held && !fleetWait);
    // A quiet line decides what is held, never a fleet short of its digits.
    reader.flush();
    QVERIFY(!reader.holding());
    QCOMPARE(reader.awaitingFleet(), fleetWait);
    if (fleetWait) QVERIFY(!reader.hasMessage());
}

void TestMessageReader::longTextContinuedAndCut() {
    MessageReader reader;
    const QByteArray text = cp("ё").repeated(MaxChatLength + 1000);
    reader.feed("TTT" + text.left(1000));
    for (qsizetype at = 1000; at < text.size(); at += 7000)
        reader.feed(text.mid(at, 7000));
    reader.flush();
    QCOMPARE(reader.queued(), 1);
    const Message m = reader.take();
    QCOMPARE(m.tag, Tag::Ttt);
    QCOMPARE(m.payload, QString(MaxChatLength, QChar(u'ё')));
}

// Junk of every kind in pieces of every size: the reader never holds more
// than one full message and a bounded queue, and keeps working afterwards.
void TestMessageReader::junkKeepsMemoryBounded() {
    QRandomGenerator random(184);
    MessageReader reader;
    const QList<QByteArray> seeds = {"TTT", "NAM", "YES", "NNN", "SHP", "NNN1", " (сеть)"};
    const qsizetype heldBound = TagLength + MaxPayloadBytes + 64;
    qsizetype total = 0;
    while (total < 10 * 1024 * 1024) {
        QByteArray piece;
        const int size = static_cast<int>(random.bounded(1, 70000));
        while (piece.size() < size) {
            if (random.bounded(4) == 0)
                piece += seeds[static_cast<int>(random.bounded(seeds.size()))];
            else
                piece += static_cast<char>(random.bounded(256));
        }
        reader.feed(piece);
        if (random.bounded(8) == 0) reader.flush();
        total += piece.size();
        QVERIFY(reader.heldBytes() <= heldBound);
        QVERIFY(reader.queued() <= MessageReader::MaxQueued);
        QVERIFY(reader.queuedBytes() <= MessageReader::MaxQueuedBytes);
    }
    reader.flush();
    reader.clear();
    reader.feed("NNN45");
    QCOMPARE(show(reader.take()), QStringLiteral("NNN:45"));
}
