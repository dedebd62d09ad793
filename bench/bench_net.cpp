// Network figures on loopback: a shot from the sender's send() to the peer's
// messageReceived, and a burst of chat keystrokes until the peer holds the
// last text. Two Connections in one process, one event loop, as in the tests.
#include "net/Connection.h"

#include <QCoreApplication>
#include <QTcpServer>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tarnok;

namespace {

void pumpUntil(const std::function<bool()>& pred) {
    while (!pred())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

struct Pair {
    Connection server;
    Connection client;
    Message last;
    long received = 0;

    Pair() {
        QTcpServer probe;
        probe.listen(QHostAddress::Any, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        server.listen(port);
        client.connectToHost(QStringLiteral("127.0.0.1"), port);
        pumpUntil([&] { return server.isConnected() && client.isConnected(); });
        QObject::connect(&server, &Connection::messageReceived, [this](const Message& m) {
            last = m;
            ++received;
        });
    }
};

// One shot, the line idle before it (the sender's gap over).
void shotRoundTrip(benchmark::State& state, int cell) {
    Pair pair;
    for (auto _ : state) {
        state.PauseTiming();
        pumpUntil([&] { return pair.client.sendIdle(); });
        const long before = pair.received;
        state.ResumeTiming();
        pair.client.send(shotMessage(cell));
        pumpUntil([&] { return pair.received > before; });
    }
}

void BM_ShotTwoDigits(benchmark::State& state) {
    shotRoundTrip(state, 45);
}
// A one-digit shot could still get its second digit: the reader waits QuietMs.
void BM_ShotOneDigit(benchmark::State& state) {
    shotRoundTrip(state, 7);
}

// Keystrokes as fast as the event loop takes them, one event pass each.
void BM_ChatBurst(benchmark::State& state) {
    Pair pair;
    const auto keystrokes = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pumpUntil([&] { return pair.client.sendIdle(); });
        QString text = QStringLiteral("#%1 ").arg(round++);
        state.ResumeTiming();
        for (int i = 0; i < keystrokes; ++i) {
            text += QChar(u'а' + i % 32);
            pair.client.send(chatMessage(text));
            QCoreApplication::processEvents();
        }
        pumpUntil([&] { return pair.last.tag == Tag::Ttt && pair.last.payload == text; });
    }
    state.counters["messages_received"] =
        benchmark::Counter(static_cast<double>(pair.received), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_ShotTwoDigits)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShotOneDigit)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatBurst)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
