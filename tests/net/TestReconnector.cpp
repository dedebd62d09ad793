#include "TestReconnector.h"

#include "net/Reconnector.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tarnok;

namespace {

// A connection that keeps what it was asked to do; its state is set by the test.
class RecordingBackend : public LinkBackend {
public:
    bool listen(Long port) override {
        listens.push_back(port);
        state_ = listenFails ? LinkState::Closed : LinkState::Listening;
        return !listenFails;
    }
    bool connectToHost(const QString& host, Long port) override {
        connects.push_back(host + u':' + QString::number(port));
        state_ = LinkState::Connecting;
        return true;
    }
    void close() override { state_ = LinkState::Closed; }
    LinkState state() const override { return state_; }
    bool send(const Message&) override { return false; }
    bool peerFrames() const override { return true; }
    bool farewellHeard() const override { return false; }
    void setWatch(int, int) override {}

    LinkState state_ = LinkState::Closed;
    bool listenFails = false;
    std::vector<Long> listens;
    std::vector<QString> connects;
};

// A Reconnector on a recording connection; counts how often the link is asked for.
struct Fixture {
    Fixture(bool server) {
        NetworkServices services;
        services.makeBackend = [this](LinkEvents) {
            auto b = std::make_unique<RecordingBackend>();
            backend = b.get();
            return b;
        };
        link = std::make_unique<Link>(services);
        r = std::make_unique<Reconnector>([this]() -> Link& {
            ++asked;
            return *link;
        });
        r->setRoute(server, server ? QString() : QStringLiteral("192.0.2.7"), 18400);
    }
    RecordingBackend* backend = nullptr;
    std::unique_ptr<Link> link;
    std::unique_ptr<Reconnector> r;
    int asked = 0;
};

// How a new line's wait for its proof ends.
enum class ProofEnd { Silent, Gone, Proven };

} // namespace

Q_DECLARE_METATYPE(ProofEnd)

void TestReconnector::clientPauseGrows_data() {
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("none yet") << 0 << 100;
    QTest::newRow("one") << 1 << 200;
    QTest::newRow("two") << 2 << 400;
    QTest::newRow("four") << 4 << 1600;
    QTest::newRow("five, at the last") << 5 << 2000;
    QTest::newRow("nine, still the last") << 9 << 2000;
}

// From the first pause, doubled at each failed attempt up to the last; a new
// break starts from the first again.
void TestReconnector::clientPauseGrows() {
    QFETCH(int, failures);
    QFETCH(int, pauseMs);
    Fixture f(false);
    f.r->begin();
    f.r->tryFirst();
    for (int i = 0; i < failures; ++i)
        f.r->attemptFailed();
    QCOMPARE(f.r->pauseMs(), pauseMs);
    f.r->stop();
    f.r->begin();
    QCOMPARE(f.r->pauseMs(), Reconnector::FirstPauseMs);
}

// The client's first attempt comes after the first pause, to the same address
// and port; one under way is not doubled.
void TestReconnector::clientConnectsAfterPause() {
    Fixture f(false);
    f.r->begin();
    f.r->tryFirst();
    QVERIFY(f.backend->connects.empty());
    QTRY_COMPARE_WITH_TIMEOUT(f.backend->connects.size(), size_t(1), 2000);
    QCOMPARE(f.backend->connects[0], QStringLiteral("192.0.2.7:18400"));
    // Still connecting when the next pause ends: no second attempt beside it.
    f.r->attemptFailed();
    QTest::qWait(Reconnector::FirstPauseMs * 2 + 200);
    QCOMPARE(f.backend->connects.size(), size_t(1));
    // Refused: the next attempt after the longer pause.
    f.backend->state_ = LinkState::Closed;
    f.r->lineGone();
    QCOMPARE(f.r->pauseMs(), Reconnector::FirstPauseMs * 4);
    QTRY_COMPARE_WITH_TIMEOUT(f.backend->connects.size(), size_t(2), 2000);
    QVERIFY(f.backend->listens.empty());
}

// The server listens again at once; a listen that failed (its port briefly
// taken) is tried again after a pause; a new line gone means listening again.
void TestReconnector::serverListensAgain() {
    Fixture f(true);
    f.r->begin();
    f.r->tryFirst();
    QCOMPARE(f.backend->listens, std::vector<Long>{18400});
    // A fault while it listens changes nothing.
    f.r->attemptFailed();
    QCOMPARE(f.r->pauseMs(), Reconnector::FirstPauseMs);
    f.backend->state_ = LinkState::Connected;
    f.r->lineGone();
    QCOMPARE(f.backend->listens.size(), size_t(2));
    // The port taken: listening again after the pause.
    f.backend->listenFails = true;
    f.backend->state_ = LinkState::Closed;
    f.r->attemptFailed();
    QCOMPARE(f.r->pauseMs(), Reconnector::FirstPauseMs * 2);
    f.backend->listenFails = false;
    QTRY_COMPARE_WITH_TIMEOUT(f.backend->listens.size(), size_t(3), 2000);
    QCOMPARE(f.backend->listens.back(), Long{18400});
    QVERIFY(f.backend->connects.empty());
}

void TestReconnector::limitPasses_data() {
    QTest::addColumn<bool>("stopped");
    QTest::newRow("not restored") << false;
    QTest::newRow("restored in time") << true;
}

// The limit passes once for a line not found; a line restored (stop) ends it.
void TestReconnector::limitPasses() {
    QFETCH(bool, stopped);
    Fixture f(false);
    QSignalSpy passed(f.r.get(), &Reconnector::limitPassed);
    f.r->setRestoreLimit(150);
    f.r->begin();
    f.r->tryFirst();
    if (stopped) f.r->stop();
    QTest::qWait(600);
    QCOMPARE(passed.count(), stopped ? 0 : 1);
    QCOMPARE(f.r->active(), !stopped);
}

void TestReconnector::newLineMustProve_data() {
    QTest::addColumn<ProofEnd>("ending");
    QTest::newRow("silent line") << ProofEnd::Silent;
    QTest::newRow("line gone") << ProofEnd::Gone;
    QTest::newRow("line proven") << ProofEnd::Proven;
}

// A new line that says nothing is timed out after ProofMs; one gone or proven
// before is not.
void TestReconnector::newLineMustProve() {
    QFETCH(ProofEnd, ending);
    Fixture f(true);
    QSignalSpy timedOut(f.r.get(), &Reconnector::proofTimedOut);
    f.r->begin();
    f.r->tryFirst();
    f.backend->state_ = LinkState::Connected;
    f.r->newLine();
    QTest::qWait(Reconnector::ProofMs / 2);
    if (ending == ProofEnd::Gone) f.r->lineGone();
    if (ending == ProofEnd::Proven) f.r->stop();
    QTest::qWait(Reconnector::ProofMs / 2 + 400);
    QCOMPARE(timedOut.count(), ending == ProofEnd::Silent ? 1 : 0);
}

// With no line sought, a failure or a line gone asks nothing of the connection
// (it may not even be made yet).
void TestReconnector::idleAsksNothing() {
    for (bool server : {true, false}) {
        Fixture f(server);
        f.r->attemptFailed();
        f.r->lineGone();
        QTest::qWait(Reconnector::FirstPauseMs * 2);
        QCOMPARE(f.asked, 0);
        QVERIFY(f.backend->listens.empty() && f.backend->connects.empty());
        QVERIFY(!f.r->active());
    }
}
