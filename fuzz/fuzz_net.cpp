// Arbitrary byte streams in arbitrary pieces through the message reader, and
// every message that comes out through the checks a received message meets.
// The reader must keep its memory bound, the checks must never index out of
// range, and whatever they accept must be what a correct peer could send.
#include "core/Placement.h"
#include "net/MessageReader.h"
#include "net/Protocol.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

using namespace tarnok;

namespace {

GameState networkGame(bool placing) {
    GameState g;
    g.gameMode = GameMode::Network;
    g.gameOn = true;
    g.placing = placing;
    g.Me.Cell.fill(CellUnknown);
    g.Me.Cell[0] = CellMiss;
    g.Me.Cell[45] = CellWounded;
    g.Me.Cell[46] = CellKnownEmpty;
    return g;
}

void check(bool ok) {
    if (!ok) std::abort();
}

void judge(const Message& m, const GameState& battle, const GameState& placing) {
    switch (m.tag) {
    case Tag::Nnn:
        for (const GameState* g : {&battle, &placing})
            for (bool closed : {false, true})
                if (const auto cell = acceptShot(*g, closed, m.payload)) {
                    check(g == &battle && closed && *cell >= 0 && *cell < CellCount);
                    const Integer state = g->Me.Cell[static_cast<size_t>(*cell)];
                    check(state == CellUnknown || state == CellKnownEmpty);
                }
        break;
    case Tag::Shp: {
        GameState g = placing;
        if (receiveFleet(g, m.payload)) {
            // Accepted: the fleet stands on the sea, and sent back it reads the same.
            check(m.payload.size() == FleetTextLength);
            check(fleetPlaced(g.Adver));
            check(fleetText(g.Adver) == m.payload);
            check(!receiveFleet(g, m.payload)); // once per game
        }
        break;
    }
    case Tag::Ttt:
        check(receivedChat(m.payload).size() <= MaxChatLength);
        break;
    case Tag::Yes:
    case Tag::Nam:
    case Tag::Sys:
        check(m.payload.size() <= MaxPayloadBytes);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GameState battle = networkGame(false);
    static const GameState placing = networkGame(true);

    FuzzedDataProvider input(data, size);
    MessageReader reader;
    while (input.remaining_bytes() > 0) {
        const auto op = input.ConsumeIntegral<uint8_t>();
        if (op % 8 == 0) {
            // A quiet line, or the end of the wait for a fleet's rest.
            if (op & 0x20)
                reader.giveUpFleet();
            else
                reader.flush();
        } else {
            const size_t length = input.ConsumeIntegralInRange<size_t>(0, op % 2 ? 64 : 4096);
            const std::string piece = input.ConsumeBytesAsString(length);
            reader.feed(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size())));
        }
        check(reader.heldBytes() <= TagLength + MaxPayloadBytes);
        check(reader.queued() <= MessageReader::MaxQueued);
        check(reader.queuedBytes() <= MessageReader::MaxQueuedBytes);
        // Sometimes leave messages queued, as while the window plays out a shot.
        if (op & 0x10) continue;
        while (reader.hasMessage())
            judge(reader.take(), battle, placing);
    }
    reader.giveUpFleet();
    reader.flush();
    check(!reader.holding() && !reader.awaitingFleet());
    while (reader.hasMessage())
        judge(reader.take(), battle, placing);
    return 0;
}
