/*
 * Checks both ends of the game's text protocol: the bytes a message becomes on the wire, and what
 * a received payload does to the game. A message is a tag of TagLength bytes followed at once by a
 * CP1251 payload, so chat, shots and fleets are told apart by the tag alone. Where a test has a
 * _data twin, Qt runs the twin first and then the test once for each row, and QFETCH finds the
 * columns by name and type, so both must be changed together. The receiving tests start from a
 * GameState, put it into the state a row asks for, and compare the answer. Each test builds its
 * own data, so none needs another to run before it.
 */
#include "TestProtocol.h"

#include "NetFixture.h"
#include "core/AutoPlacement.h"
#include "core/Cp1251.h"
#include "core/ManualPlacement.h"
#include "core/Placement.h"
#include "core/Random.h"

#include "ui/ShipDrag.h"

#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// Lets expected wire bytes be written as readable text: the literal is read as UTF-8, and each
// Cyrillic letter becomes one CP1251 byte.
QByteArray cp(const char* utf8) {
    return encodeCp1251(QString::fromUtf8(utf8));
}

// A fleet text is ten groups of three characters, two for the head cell and one for the direction,
// so ship 3 starts at character 9. The group must be three characters long to keep the text at 30;
// the other nine ships stay as in the legal fleet.
QString fleetWithGroup(int ship, const QString& group) {
    QString text = legalFleetText();
    text.replace(3 * ship, 3, group);
    return text;
}

} // namespace

void TestProtocol::messagesOnTheWire_data() {
    QTest::addColumn<Message>("message");
    QTest::addColumn<QByteArray>("wire");

    // Given as bytes, so the encoder is not checked against itself. The builders below get the
    // bare name and must add the " (сеть)" ending themselves.
    const QByteArray kapitan =
        QByteArray::fromHex("cae0efe8f2e0ed2028f1e5f2fc29"); // Капитан (сеть)
    QTest::newRow("YES") << yesMessage(QStringLiteral("Капитан")) << "YES" + kapitan;
    QTest::newRow("NAM") << nameMessage(QStringLiteral("Капитан")) << "NAM" + kapitan;
    // A shot's cell number goes out without padding, 0 as "0" and not "00", unlike a head cell in
    // the fleet text, which takes two digits.
    QTest::newRow("shot at 0") << shotMessage(0) << QByteArray("NNN0");
    QTest::newRow("shot at 7") << shotMessage(7) << QByteArray("NNN7");
    QTest::newRow("shot at 70") << shotMessage(70) << QByteArray("NNN70");
    QTest::newRow("shot at 99") << shotMessage(99) << QByteArray("NNN99");
    // An emptied chat box is still a message: the tag with no payload after it.
    QTest::newRow("cleared chat") << chatMessage(QString()) << QByteArray("TTT");
    // Unlike the settings file, a message keeps its line breaks, each as CR LF.
    QTest::newRow("chat") << chatMessage(QStringLiteral("Привет!\r\nЁ\n"))
                          << "TTT" + QByteArray::fromHex("cff0e8e2e5f2210d0aa80d0a");
    QTest::newRow("fleet") << Message{Tag::Shp, legalFleetText()}
                           << "SHP" + legalFleetText().toLatin1();
}

void TestProtocol::messagesOnTheWire() {
    QFETCH(Message, message);
    QFETCH(QByteArray, wire);
    QCOMPARE(encodeMessage(message), wire);
    // What goes out decodes to what was meant.
    QCOMPARE(tagAt(wire), std::optional<Tag>(message.tag));
    // Compared with the payload held in the message, so the builders must already have put in the
    // name's ending and the CR LF; encodeMessage only adds the tag and encodes.
    QCOMPARE(decodeCp1251(QByteArrayView(wire).sliced(TagLength)), message.payload);
}

void TestProtocol::chatCutToBoxLength() {
    // The letter takes one byte in CP1251, so characters and payload bytes count alike. The two
    // extra letters are capitals, so a cut at the wrong end would show. Sender and receiver each
    // cut for themselves, as a peer may send more than the box holds.
    const QString full(MaxChatLength, QChar(u'ж'));
    const QString over = full + QStringLiteral("ЖЖ");
    QCOMPARE(encodeMessage(chatMessage(full)).size(), TagLength + MaxChatLength);
    QCOMPARE(encodeMessage(chatMessage(over)), encodeMessage(chatMessage(full)));
    QCOMPARE(receivedChat(over), full);
    QCOMPARE(receivedChat(full), full);
}

// Line breaks go out as CR LF, what a peer's multi-line box holds; CR LF, LF
// and a lone CR coming in all show as one line break in the box.
void TestProtocol::chatLineBreaks_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("shown"); // by the receiving box

    QTest::newRow("one line") << QStringLiteral("ход") << cp("TTTход") << QStringLiteral("ход");
    QTest::newRow("two lines") << QStringLiteral("раз\nдва") << cp("TTTраз\r\nдва")
                               << QStringLiteral("раз\nдва");
    // Leading, doubled and trailing breaks all survive: four line feeds in the box are not merged
    // or trimmed, each becomes its own CR LF.
    QTest::newRow("empty lines") << QStringLiteral("\n\nа\n") << QByteArray("TTT\r\n\r\n\xe0\r\n")
                                 << QStringLiteral("\n\nа\n");
    // A pair already there stays one pair; replacing each LF blindly would send CR CR LF, which
    // the receiver would show as two breaks.
    QTest::newRow("CR LF already")
        << QStringLiteral("а\r\nб") << cp("TTTа\r\nб") << QStringLiteral("а\nб");
}

void TestProtocol::chatLineBreaks() {
    QFETCH(QString, box);
    QFETCH(QByteArray, wire);
    QFETCH(QString, shown);
    const Message m = chatMessage(box);
    QCOMPARE(encodeMessage(m), wire);
    QCOMPARE(receivedChat(m.payload), shown);
}

void TestProtocol::chatFromPlainPeer_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR LF") << QStringLiteral("раз\r\nдва\r\n") << QStringLiteral("раз\nдва\n");
    QTest::newRow("LF") << QStringLiteral("раз\nдва") << QStringLiteral("раз\nдва");
    QTest::newRow("lone CR") << QStringLiteral("раз\rдва\r") << QStringLiteral("раз\nдва\n");
    // Only CR followed by LF makes a pair. In the opposite order they are two breaks, so an empty
    // line appears between the letters.
    QTest::newRow("LF CR") << QStringLiteral("а\n\rб") << QStringLiteral("а\n\nб");
}

void TestProtocol::chatFromPlainPeer() {
    QFETCH(QString, payload);
    QFETCH(QString, shown);
    QCOMPARE(receivedChat(payload), shown);
}

// A full box cut on the wire loses a whole line break, never half of one.
void TestProtocol::chatCutKeepsLineBreaksWhole() {
    // With its LF widened to CR LF the text is MaxChatLength + 2 characters long, and a plain cut
    // would fall between CR and LF. The CR left over would show as a line break at the receiver,
    // so the whole pair goes and the payload ends one short of the limit.
    const QString text = QString(MaxChatLength - 1, QChar(u'ж')) + QStringLiteral("\nх");
    const QByteArray wire = encodeMessage(chatMessage(text));
    QCOMPARE(wire.size(), TagLength + MaxChatLength - 1);
    QCOMPARE(receivedChat(decodeCp1251(QByteArrayView(wire).sliced(TagLength))),
             QString(MaxChatLength - 1, QChar(u'ж')));
}

// The direction digit in the text is one more than the Direction value: lying is -1 and goes out
// as 0, standing is 0 and goes out as 1. Head 23 standing is therefore "231", and head 5 is padded
// to "05".
void TestProtocol::fleetText_data() {
    QTest::addColumn<int>("ship");
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("dir");
    QTest::addColumn<QString>("group");

    QTest::newRow("head 0 lying") << 0 << 0 << -1 << QStringLiteral("000");
    QTest::newRow("head 5 lying") << 0 << 5 << -1 << QStringLiteral("050");
    QTest::newRow("head 23 standing") << 1 << 23 << 0 << QStringLiteral("231");
    QTest::newRow("head 99 one cell") << 9 << 99 << -1 << QStringLiteral("990");
}

void TestProtocol::fleetText() {
    QFETCH(int, ship);
    QFETCH(int, head);
    QFETCH(int, dir);
    QFETCH(QString, group);
    Side side;
    // Gives every other ship a defined group too. Ten ships on cell 11 are no legal fleet, which
    // does not matter here: the text is written without judging the placement.
    side.ShipCell.fill(11);
    side.ShipDir.fill(Direction::Lying);
    side.ShipCell[static_cast<size_t>(ship)] = static_cast<Integer>(head);
    side.ShipDir[static_cast<size_t>(ship)] = static_cast<Direction>(dir);
    // The namespace is needed: inside the class the plain name would find this test method, not
    // the function under test.
    const QString text = tarnok::fleetText(side);
    QCOMPARE(text.size(), FleetTextLength);
    QCOMPARE(text.mid(3 * ship, 3), group);
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(fleetMessage(side), (Message{Tag::Shp, text}));
}

// A fleet placed here goes out and comes back as the same ships.
void TestProtocol::placedFleetRoundTrips() {
    // Fixed seeds give varied placements, yet a failing one comes back the same on the next run.
    for (quint32 seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        GameState sender = readyNetworkGame();
        AutoPlaceMe(sender);
        buildShipsText(sender);
        const QString text = tarnok::fleetText(sender.Me);
        QCOMPARE(text, sender.ShipsText);

        GameState receiver = readyNetworkGame();
        QVERIFY(receiveFleet(receiver, text));
        QCOMPARE(receiver.Adver.ShipCell, sender.Me.ShipCell);
        QCOMPARE(receiver.Adver.ShipDir, sender.Me.ShipDir);
        for (int i = 0; i < ShipCount; ++i) {
            // Drawn where the sender's bars are drawn.
            const TwipRect a = ShipDrag{}.restRect(receiver.Adver, i);
            const TwipRect b = ShipDrag{}.restRect(sender.Me, i);
            QCOMPARE(a.Left, b.Left);
            QCOMPARE(a.Top, b.Top);
            QCOMPARE(a.Width, b.Width);
            QCOMPARE(a.Height, b.Height);
            // The partner's ships are known after the fleet arrives but must not be shown on the
            // board.
            QVERIFY(!receiver.Adver.Bar[static_cast<size_t>(i)].Visible);
        }
        QCOMPARE(FleetPlacedAdver(receiver), true);
    }
}

void TestProtocol::fleetAccepted() {
    GameState g = readyNetworkGame();
    g.placing = true; // the fleet may come while this side still places
    QVERIFY(receiveFleet(g, legalFleetText()));
    // Written out by hand rather than taken from parseFleet. Ship 5 is the one standing: its group
    // "061" puts it on cells 6 and 16, hence one cell wide and two cells long below.
    const std::array<Integer, ShipCount> heads = {0, 20, 40, 60, 80, 6, 99, 9, 29, 49};
    constexpr Direction L = Direction::Lying;
    constexpr Direction S = Direction::Standing;
    const std::array<Direction, ShipCount> dirs = {L, L, L, L, L, S, L, L, L, L};
    QCOMPARE(g.Adver.ShipCell, heads);
    QCOMPARE(g.Adver.ShipDir, dirs);
    const TwipRect standing = ShipDrag{}.restRect(g.Adver, 5);
    QCOMPARE(standing.Left, cellLeft(6));
    QCOMPARE(standing.Top, cellTop(6));
    QCOMPARE(standing.Width, CellSize);
    QCOMPARE(standing.Height, barLength(2));
}

// Mode 2 is the network game. The first two rows carry a legal fleet, so the mode alone must
// refuse them; the rest have the right mode and a bad payload.
void TestProtocol::fleetRefused_data() {
    QTest::addColumn<int>("gameMode");
    QTest::addColumn<QString>("payload");

    const QString legal = legalFleetText();
    QTest::newRow("not a network game") << 1 << legal;
    QTest::newRow("no game") << 0 << legal;
    QTest::newRow("empty") << 2 << QString();
    QTest::newRow("29 digits") << 2 << legal.left(29);
    QTest::newRow("31 digits") << 2 << legal + QLatin1Char('0');
    QTest::newRow("a letter") << 2 << fleetWithGroup(3, QStringLiteral("6a0"));
    QTest::newRow("a blank") << 2 << fleetWithGroup(3, QStringLiteral(" 60"));
    QTest::newRow("a minus") << 2 << fleetWithGroup(9, QStringLiteral("-10"));
    // One character, so the length is still 30, and Unicode counts it as a digit. A check with
    // QChar::isDigit would let it through; the text must hold ASCII digits.
    QTest::newRow("full-width digit") << 2 << fleetWithGroup(9, QStringLiteral("4９0"));
    QTest::newRow("direction 2") << 2 << fleetWithGroup(9, QStringLiteral("492"));
    // Ship 0 lies on cells 0 to 3, so cell 4 is its neighbour in the row, and cell 14 in the next
    // row of data meets cell 3 at a corner.
    QTest::newRow("ships touching") << 2 << fleetWithGroup(7, QStringLiteral("040"));
    QTest::newRow("ships touching at a corner") << 2 << fleetWithGroup(7, QStringLiteral("140"));
    QTest::newRow("ships overlapping") << 2 << fleetWithGroup(7, QStringLiteral("000"));
    // Lying from 7 it would take cells 7, 8, 9 and 10, and 10 already begins the next row.
    // Standing from 70, as below, it would reach cell 100, beyond the last cell, 99.
    QTest::newRow("four cells past the right edge")
        << 2 << fleetWithGroup(0, QStringLiteral("070"));
    QTest::newRow("four cells past the bottom") << 2 << fleetWithGroup(0, QStringLiteral("701"));
    // Cells 89 and 90 follow each other in number but lie at opposite ends of two rows, so
    // consecutive numbers alone do not make a lying ship.
    QTest::newRow("two cells across rows") << 2 << fleetWithGroup(4, QStringLiteral("890"));
    QTest::newRow("all zeros") << 2 << QString(30, QLatin1Char('0'));
}

void TestProtocol::fleetRefused() {
    QFETCH(int, gameMode);
    QFETCH(QString, payload);
    GameState g = readyNetworkGame();
    g.gameMode = static_cast<GameMode>(gameMode);
    // Copied after the mode is set, so the comparison at the end shows only what the two refused
    // calls changed. A refusal must leave the game as it was.
    const GameState before = g;
    QVERIFY(!acceptFleet(g, payload));
    QVERIFY(!receiveFleet(g, payload));
    QVERIFY(sameGame(g, before));
}

void TestProtocol::secondFleetRefused() {
    GameState g = readyNetworkGame();
    QVERIFY(receiveFleet(g, legalFleetText()));
    const GameState before = g;
    const QString other = QStringLiteral("960760560360160801000020040200");
    QVERIFY(parseFleet(other)); // legal in itself
    // The text parses, so the refusal comes from the fleet already held. Otherwise a partner could
    // move its ships during the game.
    QVERIFY(!receiveFleet(g, other));
    QVERIFY(sameGame(g, before));
}

void TestProtocol::shotAccepted_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("cellState");
    QTest::addColumn<int>("cell");

    QTest::newRow("cell 0") << QStringLiteral("0") << int(CellUnknown) << 0;
    QTest::newRow("cell 7") << QStringLiteral("7") << int(CellUnknown) << 7;
    QTest::newRow("cell 70") << QStringLiteral("70") << int(CellUnknown) << 70;
    QTest::newRow("cell 99") << QStringLiteral("99") << int(CellUnknown) << 99;
    // A cell known to be empty has not been shot at yet, so it is still a valid target; only a
    // miss, a wound or a sunk ship closes it.
    QTest::newRow("known empty cell") << QStringLiteral("45") << int(CellKnownEmpty) << 45;
    QTest::newRow("leading zero still names the cell")
        << QStringLiteral("05") << int(CellUnknown) << 5;
}

void TestProtocol::shotAccepted() {
    QFETCH(QString, payload);
    QFETCH(int, cellState);
    QFETCH(int, cell);
    GameState g = readyNetworkGame();
    g.Me.Cell[static_cast<size_t>(cell)] = static_cast<Integer>(cellState);
    QCOMPARE(acceptShot(g, true, payload), std::optional<int>(cell));
}

// Each row departs in one value from a shot that would be taken: network game, placing finished,
// sea closed, cell 45 unknown. A failing row thus points to one rule.
void TestProtocol::shotRefused_data() {
    QTest::addColumn<int>("gameMode");
    QTest::addColumn<int>("flagPlacing");
    QTest::addColumn<bool>("seaClosed");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("cellState"); // of cell 45

    const QString c45 = QStringLiteral("45");
    const int unknown = CellUnknown;
    QTest::newRow("not a network game") << 1 << 0 << true << c45 << unknown;
    QTest::newRow("game over") << 0 << 0 << true << c45 << unknown;
    QTest::newRow("before my Готово") << 2 << -1 << true << c45 << unknown;
    QTest::newRow("my turn, sea open") << 2 << 0 << false << c45 << unknown;
    QTest::newRow("cell missed before") << 2 << 0 << true << c45 << int(CellMiss);
    QTest::newRow("cell wounded before") << 2 << 0 << true << c45 << int(CellWounded);
    QTest::newRow("cell of a sunk ship") << 2 << 0 << true << c45 << int(CellKilled);
    QTest::newRow("empty") << 2 << 0 << true << QString() << unknown;
    QTest::newRow("three digits") << 2 << 0 << true << QStringLiteral("100") << unknown;
    // Its number is in range, but a payload may have two digits at most; "05" above passes because
    // it keeps to that.
    QTest::newRow("three digits naming 45") << 2 << 0 << true << QStringLiteral("045") << unknown;
    QTest::newRow("negative") << 2 << 0 << true << QStringLiteral("-1") << unknown;
    QTest::newRow("a letter") << 2 << 0 << true << QStringLiteral("4a") << unknown;
    QTest::newRow("a blank") << 2 << 0 << true << QStringLiteral(" 5") << unknown;
    QTest::newRow("full-width digits") << 2 << 0 << true << QStringLiteral("４５") << unknown;
    QTest::newRow("Arabic-Indic digits") << 2 << 0 << true << QStringLiteral("٤٥") << unknown;
}

void TestProtocol::shotRefused() {
    QFETCH(int, gameMode);
    QFETCH(int, flagPlacing);
    QFETCH(bool, seaClosed);
    QFETCH(QString, payload);
    QFETCH(int, cellState);
    GameState g = readyNetworkGame();
    g.gameMode = static_cast<GameMode>(gameMode);
    // The column follows the convention of -1 for true, so anything but 0 means this side is still
    // placing.
    g.placing = flagPlacing != 0;
    g.Me.Cell[45] = static_cast<Integer>(cellState);
    QCOMPARE(acceptShot(g, seaClosed, payload), std::nullopt);
}

// The expected row is 0 when the peer may rename nothing. It may rename only the row just entered
// for its own win, and only once the game is over.
void TestProtocol::rowRenamedByPeer_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("gameOn");
    QTest::addColumn<int>("winner");
    QTest::addColumn<int>("newRow");
    QTest::addColumn<int>("row");
    QTest::newRow("the peer won, row 3 entered") << 0 << 0 << 0 << 3 << 3;
    QTest::newRow("I won") << 0 << 0 << -1 << 3 << 0;
    // 11 stands for no row entered, so it must not be taken for a row of the table.
    QTest::newRow("no row entered") << 0 << 0 << 0 << 11 << 0;
    QTest::newRow("a game is on") << 2 << 1 << 0 << 3 << 0;
    QTest::newRow("row out of the table") << 0 << 0 << 0 << 0 << 0;
}

void TestProtocol::rowRenamedByPeer() {
    QFETCH(int, mode);
    QFETCH(int, gameOn);
    QFETCH(int, winner);
    QFETCH(int, newRow);
    QFETCH(int, row);
    // Starts from a default state, not a ready network game, and sets the four fields the rows
    // vary.
    GameState g;
    g.gameMode = static_cast<GameMode>(mode);
    g.gameOn = gameOn != 0;
    g.LiderWinner = winner != 0;
    g.LiderNewRow = static_cast<Integer>(newRow);
    QCOMPARE(tarnok::rowRenamedByPeer(g), row);
}
