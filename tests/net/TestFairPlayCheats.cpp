#include "TestFairPlay.h"

#include "FairPlayFixture.h"

#include <QtTest>

using namespace tarnok;
using namespace tarnok::fairplay;
using namespace tarnok::test;

Q_DECLARE_METATYPE(tarnok::fairplay::Role)
Q_DECLARE_METATYPE(tarnok::fairplay::Result)
Q_DECLARE_METATYPE(tarnok::fairplay::Verdict)

namespace {

const QByteArray GameId("game-2");
// The fixed fleet with the last one-cell ship at 36, touching 45 at a corner;
// at 42, making one line of three with 40-41; at 80, on top of another.
const QString CornerTouch = QStringLiteral("000200091400440481600660800360");
const QString EndToEnd = QStringLiteral("000200091400440481600660800420");
const QString Overlap = QStringLiteral("000200091400440481600660800800");

// The liar's answer: the result and the cells it opens, the first the one
// shot at; a forged cell is opened as the opposite of what it holds.
Answer lie(const FleetOwner& owner, Result result, const QList<int>& cells,
           const QList<int>& forged) {
    Answer a{result, {}};
    const Reveal truth = owner.reveal();
    for (int c : cells) {
        Opening o = truth.opening(c);
        if (forged.contains(c)) o = {c, !o.ship, freshSalt()};
        a.openings.push_back(o);
    }
    return a;
}

void addShotRow(const char* name, const QList<int>& honest, int cell, Result result,
                const QList<int>& cells, const QList<int>& forged, Verdict verdict, int where) {
    QTest::newRow(name) << fixedFleetText() << GameId << Role::Client << honest << cell << result
                        << cells << forged << verdict << where;
}

} // namespace

void TestFairPlayCheats::cheatAtShot_data() {
    QTest::addColumn<QString>("fleet");
    QTest::addColumn<QByteArray>("ownerGame"); // what the liar's commitment is bound to
    QTest::addColumn<Role>("ownerRole");
    QTest::addColumn<QList<int>>("honest"); // shots answered honestly first
    QTest::addColumn<int>("cell");          // the shot answered by the lie
    QTest::addColumn<Result>("result");
    QTest::addColumn<QList<int>>("cells");  // opened; none: the honest answer
    QTest::addColumn<QList<int>>("forged"); // opened as the opposite, with a made-up salt
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<int>("where");

    using R = Result;
    using V = Verdict;
    addShotRow("miss on a ship cell, opening forged", {}, 0, R::Miss, {0}, {0}, V::OpeningMismatch,
               0);
    addShotRow("miss on a ship cell, opening true", {}, 0, R::Miss, {0}, {},
               V::ResultAgainstOpening, 0);
    addShotRow("wound on water", {}, 5, R::Wound, {5}, {}, V::ResultAgainstOpening, 5);
    addShotRow("kill on water", {}, 5, R::Kill, {5}, {}, V::ResultAgainstOpening, 5);
    addShotRow("answer about another cell", {}, 5, R::Miss, {6}, {}, V::WrongCell, 5);
    addShotRow("a wound opening more", {}, 0, R::Wound, {0, 5}, {}, V::Garbled, 0);
    addShotRow("kill leaving its ring unopened", {0, 1, 2}, 3, R::Kill,
               {3, 0, 1, 2, 10, 11, 12, 13}, {}, V::RingNotWater, 4);
    addShotRow("kill with a ship cell forged as ring", {0, 1}, 2, R::Kill,
               {2, 0, 1, 3, 10, 11, 12, 13}, {3}, V::OpeningMismatch, 3);
    addShotRow("kill of a changed ship, a wound left out", {20, 21}, 22, R::Kill,
               {22, 21, 10, 11, 12, 13, 23, 30, 31, 32, 33}, {}, V::ShipNotAsWounded, 20);
    addShotRow("kill of a changed ship, a wound opened as water", {20, 21}, 22, R::Kill,
               {22, 21, 20, 10, 11, 12, 13, 23, 30, 31, 32, 33}, {20}, V::AgainstEarlier, 20);
    addShotRow("kill of a ship not all hit", {}, 20, R::Kill,
               {20, 21, 22, 10, 11, 12, 13, 23, 30, 31, 32, 33}, {}, V::ShipNotAsWounded, 21);
    addShotRow("wound where the ship must be sunk", {0, 1, 2, 3, 20, 21}, 22, R::Wound, {22}, {},
               V::NotAShip, 22);
    // Ship 9 stands alone at 99: its ring opened as water, a wound there is a kill withheld.
    addShotRow("wound on a ship whose ring is all water", {88, 89, 98}, 99, R::Wound, {99}, {},
               V::KillWithheld, 99);
    addShotRow("kill of a size all sunk", {60, 66, 80, 99}, 40, R::Kill, {40, 30, 31}, {},
               V::NotAShip, 40);
    addShotRow("kill opening a ring cell twice", {0, 1, 2}, 3, R::Kill,
               {3, 0, 1, 2, 4, 10, 11, 12, 13, 14, 14}, {}, V::UnexpectedOpening, 14);
    addShotRow("kill opening a cell away from it", {66}, 99, R::Kill, {99, 88, 89, 98, 5}, {},
               V::UnexpectedOpening, 5);
    addShotRow("an emptied cell answered as ship", {0, 1, 2, 3}, 4, R::Wound, {4}, {4},
               V::AgainstEarlier, 4);
    QTest::newRow("commitment of another game")
        << fixedFleetText() << QByteArray("game-1") << Role::Client << QList<int>{} << 5 << R::Miss
        << QList<int>{5} << QList<int>{} << V::OpeningMismatch << 5;
    QTest::newRow("the partner's own commitment echoed")
        << fixedFleetText() << GameId << Role::Server << QList<int>{} << 5 << R::Miss
        << QList<int>{5} << QList<int>{} << V::OpeningMismatch << 5;
    QTest::newRow("ships touching at a corner, honest answers")
        << CornerTouch << GameId << Role::Client << QList<int>{45} << 36 << R::Kill << QList<int>{}
        << QList<int>{} << V::NotAShip << 36;
}

// The shooter (the server) checks each answer of its partner (the client)
// before it marks anything: the honest ones pass, the lie is caught at its
// shot with the check that shows it, and nothing of the lie is taken in.
void TestFairPlayCheats::cheatAtShot() {
    QFETCH(QString, fleet);
    QFETCH(QByteArray, ownerGame);
    QFETCH(Role, ownerRole);
    QFETCH(QList<int>, honest);
    QFETCH(int, cell);
    QFETCH(Result, result);
    QFETCH(QList<int>, cells);
    QFETCH(QList<int>, forged);
    QFETCH(Verdict, verdict);
    QFETCH(int, where);

    FleetOwner owner({ownerGame, ownerRole}, fleetFromDigits(fleet));
    ShotVerifier verifier({GameId, Role::Client}, owner.commitment());
    for (int c : honest) {
        const ShotCheck ok = verifier.verify(c, encodeAnswer(*owner.answer(c)));
        QVERIFY2(ok.check.sound(), verdictName(ok.check.verdict));
    }
    const Answer answer = cells.isEmpty() ? *owner.answer(cell) : lie(owner, result, cells, forged);
    const ShotCheck caught = verifier.verify(cell, encodeAnswer(answer));
    QCOMPARE(verdictName(caught.check.verdict), verdictName(verdict));
    QCOMPARE(caught.check.cell, where);
    QCOMPARE(verifier.answered().size(), static_cast<size_t>(honest.size()));
}

void TestFairPlayCheats::cheatAtReveal_data() {
    QTest::addColumn<QString>("fleet");
    QTest::addColumn<QList<int>>("shots");
    QTest::addColumn<int>("woundForKill"); // the shot answered "wound" where it sank, -1 none
    QTest::addColumn<int>("flipped");      // the cell the reveal says otherwise, -1 none
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<int>("where");

    const QList<int> shots{5, 0, 1, 50, 99};
    QTest::newRow("honest") << fixedFleetText() << shots << -1 << -1 << Verdict::Sound << -1;
    QTest::newRow("a wound that sank its ship")
        << fixedFleetText() << shots << 99 << -1 << Verdict::RevealAgainstAnswer << 99;
    QTest::newRow("another fleet revealed, water made ship")
        << fixedFleetText() << shots << -1 << 7 << Verdict::RevealMismatch << 7;
    QTest::newRow("another fleet revealed, a ship moved")
        << fixedFleetText() << shots << -1 << 66 << Verdict::RevealMismatch << 66;
    QTest::newRow("ships touching at a corner")
        << CornerTouch << shots << -1 << -1 << Verdict::PlacementBroken << 36;
    QTest::newRow("ships joined end to end")
        << EndToEnd << shots << -1 << -1 << Verdict::PlacementBroken << 40;
    QTest::newRow("ships on top of each other")
        << Overlap << shots << -1 << -1 << Verdict::PlacementBroken << -1;
}

// Every shot is answered as the rule part lets it pass; the reveal at the end
// is caught where it disagrees with the commitment, the rule or an answer.
void TestFairPlayCheats::cheatAtReveal() {
    QFETCH(QString, fleet);
    QFETCH(QList<int>, shots);
    QFETCH(int, woundForKill);
    QFETCH(int, flipped);
    QFETCH(Verdict, verdict);
    QFETCH(int, where);

    FleetOwner owner({GameId, Role::Server}, fleetFromDigits(fleet));
    ShotVerifier verifier({GameId, Role::Server}, owner.commitment());
    for (int c : shots) {
        Answer a = *owner.answer(c);
        if (c == woundForKill) a = Answer{Result::Wound, {a.openings.front()}};
        const ShotCheck ok = verifier.verify(c, encodeAnswer(a));
        QVERIFY2(ok.check.sound(), verdictName(ok.check.verdict));
    }
    Reveal reveal = owner.reveal();
    if (flipped >= 0) reveal.ship[static_cast<size_t>(flipped)] ^= true;
    const Check c = verifier.checkReveal(encodeReveal(reveal));
    QCOMPARE(verdictName(c.verdict), verdictName(verdict));
    QCOMPARE(c.cell, where);
}
