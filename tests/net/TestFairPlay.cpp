#include "TestFairPlay.h"

#include "FairPlayFixture.h"

#include <QtTest>

#include <algorithm>
#include <numeric>
#include <set>

using namespace tarnok;
using namespace tarnok::fairplay;
using namespace tarnok::test;

namespace {

// One side of a network game: its fleet committed, and what it knows of the
// partner's (the verifier and, for the test, the partner's fleet resolved by
// the game's rule).
struct Player {
    Player(const QByteArray& gameId, Role role, const Fleet& own) : owner({gameId, role}, own) {}
    FleetOwner owner;
    std::optional<ShotVerifier> verifier;
    std::optional<ReferenceSea> partnerSea;
    std::vector<int> order;
    size_t next = 0;
    int kills = 0;
};

void meet(Player& p, const Player& partner, const Fleet& partnerFleet) {
    const std::optional<Commitment> c =
        parseCommitment(encodeCommitment(partner.owner.commitment()));
    QVERIFY(c);
    p.verifier.emplace(partner.owner.binding(), *c);
    p.partnerSea.emplace(partnerFleet);
}

} // namespace

void TestFairPlay::honestGame_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("everyCell"); // on after the end, known-empty cells shot too

    for (quint32 seed : {1u, 2u, 3u, 17u, 99u})
        QTest::addRow("to the win, seed %u", seed) << seed << false;
    for (quint32 seed : {4u, 5u, 42u})
        QTest::addRow("every cell, seed %u", seed) << seed << true;
}

// Two honest sides play by the turn rule; every answer is sound at once and
// proves exactly the marks the game's own resolution draws, and both reveals
// pass.
void TestFairPlay::honestGame() {
    QFETCH(quint32, seed);
    QFETCH(bool, everyCell);
    const QByteArray gameId = QByteArray::number(seed, 16).rightJustified(32, '0');
    const Fleet fleets[2] = {autoFleet(seed), autoFleet(seed + 1000)};
    Player players[2] = {{gameId, Role::Server, fleets[0]}, {gameId, Role::Client, fleets[1]}};
    meet(players[0], players[1], fleets[1]);
    meet(players[1], players[0], fleets[0]);
    QRandomGenerator shuffle(seed);
    for (Player& p : players) {
        p.order.resize(CellCount);
        std::iota(p.order.begin(), p.order.end(), 0);
        std::shuffle(p.order.begin(), p.order.end(), shuffle);
    }

    int shooter = 0;
    int shots = 0;
    for (;;) {
        Player& me = players[shooter];
        Player& partner = players[1 - shooter];
        const auto& sea = me.partnerSea->g.Adver.Cell;
        const auto takenCell = [&](int c) {
            const Integer s = sea[static_cast<size_t>(c)];
            return s >= CellMiss || (!everyCell && s == CellKnownEmpty);
        };
        while (me.next < me.order.size() && takenCell(me.order[me.next]))
            ++me.next;
        if (me.next == me.order.size()) {
            if (partner.next == partner.order.size()) break;
            shooter = 1 - shooter;
            continue;
        }
        const int cell = me.order[me.next];
        const std::optional<Answer> answer = partner.owner.answer(cell);
        QVERIFY(answer);
        const ShotCheck check = me.verifier->verify(cell, encodeAnswer(*answer));
        QVERIFY2(check.check.sound(), verdictName(check.check.verdict));
        const ProvenMarks expected = me.partnerSea->shoot(cell);
        QCOMPARE(check.marks.result, expected.result);
        QCOMPARE(check.marks.sunk, expected.sunk);
        QCOMPARE(check.marks.knownEmpty, expected.knownEmpty);
        // A cell resolved is never answered again.
        QVERIFY(!partner.owner.answer(cell));
        ++shots;
        if (check.marks.result == Result::Kill && ++me.kills == ShipCount && !everyCell) break;
        if (check.marks.result == Result::Miss) shooter = 1 - shooter;
    }
    QVERIFY(players[0].kills == ShipCount || players[1].kills == ShipCount);
    if (everyCell) QCOMPARE(players[0].kills + players[1].kills, 2 * ShipCount);
    QVERIFY(shots >= 2 * ShipCount);

    for (int s = 0; s < 2; ++s) {
        const Check c =
            players[s].verifier->checkReveal(encodeReveal(players[1 - s].owner.reveal()));
        QVERIFY2(c.sound(), verdictName(c.verdict));
    }
}

// Fresh salts: one fleet committed twice shares no digest, every digest of a
// commitment differs from every other, whatever the cell holds, and the
// commitment is the same length for any fleet.
void TestFairPlay::commitmentHidesFleet() {
    const Binding b = bindingOf("0123456789abcdef0123456789abcdef", Role::Server);
    const FleetOwner first(b, fixedFleet());
    const FleetOwner again(b, fixedFleet());
    const FleetOwner other(b, autoFleet(7));
    std::set<QByteArray> digests;
    for (const FleetOwner* o : {&first, &again, &other})
        for (const QByteArray& c : o->commitment()) {
            QCOMPARE(c.size(), DigestBytes);
            digests.insert(c);
        }
    QCOMPARE(digests.size(), size_t{3 * CellCount});
    QVERIFY(encodeCommitment(first.commitment()) != encodeCommitment(again.commitment()));
    QCOMPARE(encodeCommitment(other.commitment()).size(), CommitmentTextLength);

    // The payload is plain ASCII: nothing for the Windows-1251 text to change.
    for (QChar ch : encodeCommitment(first.commitment()))
        QVERIFY(ch.unicode() > 0x20 && ch.unicode() < 0x7F);
}

// The sizes the codec states, on the line.
void TestFairPlay::payloadSizes() {
    const Binding b = bindingOf("g", Role::Client);
    FleetOwner owner(b, fixedFleet());
    QCOMPARE(encodeCommitment(owner.commitment()).size(), 4267);
    QCOMPARE(encodeAnswer(*owner.answer(5)).size(), 26);
    QCOMPARE(encodeAnswer(*owner.answer(0)).size(), 26); // a wound
    owner.answer(1);
    owner.answer(2);
    // The four-cell ship along the top edge: four cells, a ring of six.
    const Answer kill = *owner.answer(3);
    QCOMPARE(kill.result, Result::Kill);
    QCOMPARE(encodeAnswer(kill).size(), 1 + 10 * OpeningTextLength);
    QCOMPARE(encodeReveal(owner.reveal()).size(), 2159);
    QCOMPARE(parseReveal(encodeReveal(owner.reveal())), std::optional<Reveal>(owner.reveal()));
    QCOMPARE(parseAnswer(encodeAnswer(kill)), std::optional<Answer>(kill));
}

void TestFairPlay::garbledPayloads_data() {
    QTest::addColumn<int>("cut");     // characters kept of an honest payload, -1 all
    QTest::addColumn<int>("replace"); // position overwritten, -1 none
    QTest::addColumn<QChar>("with");

    QTest::newRow("empty") << 0 << -1 << QChar();
    QTest::newRow("the letter alone") << 1 << -1 << QChar();
    QTest::newRow("one short") << 25 << -1 << QChar();
    QTest::newRow("unknown letter") << -1 << 0 << QChar(u'X');
    QTest::newRow("cell not a digit") << -1 << 1 << QChar(u'a');
    QTest::newRow("bit 2") << -1 << 3 << QChar(u'2');
    QTest::newRow("salt not base64url") << -1 << 10 << QChar(u'+');
    QTest::newRow("salt padded") << -1 << 25 << QChar(u'=');
    QTest::newRow("last salt bits not canonical") << -1 << 25 << QChar(u'B');
    QTest::newRow("non-ASCII in salt") << -1 << 12 << QChar(u'ж');
}

// A payload cut or garbled on the way is refused as garbled (or, a salt
// changed into another valid one, as not opening its commitment), nothing is
// taken in, and the honest answer after it still passes.
void TestFairPlay::garbledPayloads() {
    QFETCH(int, cut);
    QFETCH(int, replace);
    QFETCH(QChar, with);
    const Binding b = bindingOf("garbled", Role::Server);
    FleetOwner owner(b, fixedFleet());
    ShotVerifier verifier(b, owner.commitment());
    const QString honest = encodeAnswer(*owner.answer(5));
    QString text = cut >= 0 ? honest.left(cut) : honest;
    if (replace >= 0) text[replace] = with;
    QVERIFY(text != honest);

    const ShotCheck check = verifier.verify(5, text);
    QVERIFY(check.check.verdict == Verdict::Garbled ||
            check.check.verdict == Verdict::OpeningMismatch);
    QVERIFY(verifier.answered().empty());
    QVERIFY(verifier.verify(5, honest).check.sound());

    // The same damage to a commitment and a reveal.
    for (const QString& whole :
         {encodeCommitment(owner.commitment()), encodeReveal(owner.reveal())}) {
        QString bad = cut >= 0 ? whole.left(cut) : whole;
        if (replace >= 0 && replace != 0) bad[replace + 30] = with;
        if (bad == whole) continue;
        if (whole.size() == CommitmentTextLength) {
            const std::optional<Commitment> c = parseCommitment(bad);
            QVERIFY(!c || *c != owner.commitment());
        } else {
            const Check c = verifier.checkReveal(bad);
            QVERIFY(c.verdict == Verdict::Garbled || c.verdict == Verdict::RevealMismatch);
        }
    }
}
