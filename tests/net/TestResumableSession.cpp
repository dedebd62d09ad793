#include "TestResumableSession.h"

#include "net/ResumableSession.h"

#include <QtTest>

using namespace tarnok;

namespace {

const QByteArray SomeId = "0123456789abcdef0123456789abcdef";

QString gid(const QByteArray& id) {
    return QStringLiteral("GID ") + QString::fromLatin1(id);
}

// A client's session that took the server's identifier, after `sent` game
// messages of its own.
ResumableSession clientWithId(int sent) {
    ResumableSession s;
    s.hearGameId(gid(SomeId), false);
    for (int i = 0; i < sent; ++i)
        s.keep({Tag::Nnn, QString::number(i)});
    return s;
}

} // namespace

Q_DECLARE_METATYPE(tarnok::Tag)

void TestResumableSession::countsTheGamesMessages_data() {
    QTest::addColumn<Tag>("tag");
    QTest::addColumn<bool>("counted");
    QTest::newRow("YES") << Tag::Yes << true;
    QTest::newRow("NAM") << Tag::Nam << true;
    QTest::newRow("SHP") << Tag::Shp << true;
    QTest::newRow("NNN") << Tag::Nnn << true;
    QTest::newRow("TTT, the chat box") << Tag::Ttt << false;
    QTest::newRow("SYS") << Tag::Sys << false;
}

// Sent and taken in alike: the chat box and "SYS" are no game messages.
void TestResumableSession::countsTheGamesMessages() {
    QFETCH(Tag, tag);
    QFETCH(bool, counted);
    ResumableSession s;
    s.keep({tag, QStringLiteral("x")});
    s.takeIn({tag, QStringLiteral("x")});
    s.takeIn({tag, QStringLiteral("y")});
    QCOMPARE(s.messagesSent(), counted ? 1 : 0);
    QCOMPARE(s.messagesTakenIn(), counted ? 2 : 0);
}

void TestResumableSession::resendsWhatThePeerMissed_data() {
    QTest::addColumn<qint64>("peerTakenIn");
    QTest::addColumn<int>("firstResent"); // of YES, SHP, NNN
    QTest::newRow("nothing taken in") << qint64(0) << 0;
    QTest::newRow("the greeting taken in") << qint64(1) << 1;
    QTest::newRow("all but the last") << qint64(2) << 2;
    QTest::newRow("everything taken in") << qint64(3) << 3;
}

// The missed ones in the order sent, then the chat box as it stands last.
void TestResumableSession::resendsWhatThePeerMissed() {
    QFETCH(qint64, peerTakenIn);
    QFETCH(int, firstResent);
    const std::vector<Message> game = {{Tag::Yes, QStringLiteral("Аня (сеть)")},
                                       {Tag::Shp, QStringLiteral("0002")},
                                       {Tag::Nnn, "37"}};
    ResumableSession s;
    s.keep(game[0]);
    s.keep({Tag::Ttt, QStringLiteral("привет")});
    s.keep(game[1]);
    s.keep({Tag::Sys, QStringLiteral("GID ") + QString::fromLatin1(SomeId)});
    s.keep(game[2]);
    s.keep({Tag::Ttt, QStringLiteral("")}); // the box emptied since
    std::vector<Message> want(game.begin() + firstResent, game.end());
    want.push_back({Tag::Ttt, QString()});
    QCOMPARE(s.resendFrom(peerTakenIn), want);
}

// Sixteen random bytes in lowercase hex, told as "GID <id>"; each game its own.
void TestResumableSession::drawsFramedIdentifier() {
    ResumableSession a, b;
    const Message told = a.drawGameId();
    b.drawGameId();
    QCOMPARE(a.gameId().size(), 32);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                .match(QString::fromLatin1(a.gameId()))
                .hasMatch());
    QVERIFY(a.gameId() != b.gameId());
    QCOMPARE(told, (Message{Tag::Sys, gid(a.gameId())}));
    QCOMPARE(a.gameIdMessage(), told);
    // The server knows of no partner yet that can resume.
    QVERIFY(!a.resumable());
}

void TestResumableSession::clientTakesGameId_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<bool>("taken");
    QTest::newRow("well formed") << gid(SomeId) << true;
    QTest::newRow("upper case") << gid(SomeId.toUpper()) << false;
    QTest::newRow("one short") << gid(SomeId.left(31)) << false;
    QTest::newRow("one long") << gid(SomeId + "0") << false;
    QTest::newRow("not hex") << gid(QByteArray(SomeId).replace(5, 1, "g")) << false;
    QTest::newRow("empty") << gid({}) << false;
    QTest::newRow("another word") << QStringLiteral("RSM ") + QString::fromLatin1(SomeId) << false;
}

// A client takes the first well-formed identifier and answers with it; later
// ones change nothing.
void TestResumableSession::clientTakesGameId() {
    QFETCH(QString, payload);
    QFETCH(bool, taken);
    ResumableSession s;
    QCOMPARE(s.hearGameId(payload, false), taken);
    QCOMPARE(s.resumable(), taken);
    QCOMPARE(s.gameId(), taken ? SomeId : QByteArray());
    if (!taken) return;
    QCOMPARE(s.gameIdMessage(), (Message{Tag::Sys, payload}));
    const QByteArray other = QByteArray(SomeId).replace(0, 1, "f");
    QVERIFY(!s.hearGameId(gid(other), false));
    QCOMPARE(s.gameId(), SomeId);
}

// The server's partner resumes once it has said the server's own identifier back.
void TestResumableSession::serverHearsItsOwnId() {
    ResumableSession s;
    QVERIFY(!s.hearGameId(gid(SomeId), true)); // before it drew one
    QVERIFY(!s.resumable());
    s.drawGameId();
    QVERIFY(!s.hearGameId(gid(SomeId), true)); // another game's
    QVERIFY(!s.resumable());
    QVERIFY(!s.hearGameId(gid(s.gameId()), true)); // no answer to the answer
    QVERIFY(s.resumable());
}

void TestResumableSession::resumeWordProves_data() {
    const QString id = QString::fromLatin1(SomeId);
    QTest::addColumn<QString>("payload");
    QTest::addColumn<qint64>("count"); // -1: not the partner
    QTest::newRow("nothing taken in") << QStringLiteral("RSM %1 0").arg(id) << qint64(0);
    QTest::newRow("some taken in") << QStringLiteral("RSM %1 2").arg(id) << qint64(2);
    QTest::newRow("all taken in") << QStringLiteral("RSM %1 3").arg(id) << qint64(3);
    QTest::newRow("more than sent") << QStringLiteral("RSM %1 4").arg(id) << qint64(-1);
    QTest::newRow("negative") << QStringLiteral("RSM %1 -1").arg(id) << qint64(-1);
    QTest::newRow("no number") << QStringLiteral("RSM %1 two").arg(id) << qint64(-1);
    QTest::newRow("no count") << QStringLiteral("RSM %1").arg(id) << qint64(-1);
    QTest::newRow("a third word") << QStringLiteral("RSM %1 1 1").arg(id) << qint64(-1);
    QTest::newRow("another game") << QStringLiteral("RSM %1 1").arg(QString(id).replace(0, 1, u'f'))
                                  << qint64(-1);
    QTest::newRow("the identifier word") << gid(SomeId) << qint64(-1);
}

// A new line is the partner's when it says this game's identifier and a count
// no larger than what this side sent.
void TestResumableSession::resumeWordProves() {
    QFETCH(QString, payload);
    QFETCH(qint64, count);
    const ResumableSession s = clientWithId(3);
    const std::optional<qint64> proven = s.provenCount(payload);
    QCOMPARE(proven.has_value(), count >= 0);
    if (proven) QCOMPARE(*proven, count);
}

// What one side says on a new line proves it to the other, with its count.
void TestResumableSession::resumeWordRoundTrip() {
    ResumableSession server, client;
    QVERIFY(client.hearGameId(server.drawGameId().payload, false));
    for (int i = 0; i < 3; ++i)
        server.keep({Tag::Nnn, QString::number(i)});
    client.takeIn({Tag::Nnn, QStringLiteral("0")});
    client.takeIn({Tag::Nnn, QStringLiteral("1")});
    const Message said = client.resumeMessage();
    QCOMPARE(said.tag, Tag::Sys);
    QCOMPARE(said.payload,
             QStringLiteral("RSM ") + QString::fromLatin1(server.gameId()) + QStringLiteral(" 2"));
    QCOMPARE(server.provenCount(said.payload), std::optional<qint64>(2));
    // The server has taken in nothing: the client resends from its start.
    QCOMPARE(client.provenCount(server.resumeMessage().payload), std::optional<qint64>(0));
}

// An unproven line may have MaxUnprovenHeld messages waiting, no more; a new
// line starts from none.
void TestResumableSession::unprovenLineIsBounded() {
    ResumableSession s;
    QVERIFY(!s.proving());
    s.beginProof();
    QVERIFY(s.proving());
    for (int i = 0; i < ResumableSession::MaxUnprovenHeld; ++i)
        QVERIFY(s.holdUnproven());
    QVERIFY(!s.holdUnproven());
    s.endProof();
    QVERIFY(!s.proving());
    s.beginProof();
    QVERIFY(s.holdUnproven());
}

// A fresh game keeps nothing of the last: no identifier, no counts, an empty
// chat box to resend, no proof due.
void TestResumableSession::resetForgetsTheGame() {
    ResumableSession s = clientWithId(3);
    s.keep({Tag::Ttt, QStringLiteral("пока")});
    s.takeIn({Tag::Nnn, QStringLiteral("5")});
    s.beginProof();
    s.reset();
    QVERIFY(s.gameId().isEmpty());
    QVERIFY(!s.resumable());
    QCOMPARE(s.messagesSent(), 0);
    QCOMPARE(s.messagesTakenIn(), 0);
    QVERIFY(!s.proving());
    QCOMPARE(s.resendFrom(0), (std::vector<Message>{{Tag::Ttt, QString()}}));
    QVERIFY(s.hearGameId(gid(SomeId), false)); // a new game's identifier is taken
}
