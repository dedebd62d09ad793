// Fair-play payloads from a peer: any text must parse to nothing or to what
// encodes back to the same text, and checking it must never crash or take in
// what it refuses.
#include "net/FairPlay.h"
#include "net/FairPlayCheck.h"
#include "net/FairPlayCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarnok;
    using namespace tarnok::fairplay;
    static const Binding binding{QByteArrayLiteral("fuzz"), Role::Client};
    static const Fleet fleet = *parseFleet(u"000200091400440481600660800990");
    static const FleetOwner owner(binding, fleet);
    if (size < 1) return 0;
    // The first byte picks the payload and the cell shot at; the rest is its text.
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data + 1),
                                             static_cast<qsizetype>(size - 1));
    ShotVerifier verifier(binding, owner.commitment());
    switch (data[0] % 3) {
    case 0:
        if (const auto c = parseCommitment(text); c && encodeCommitment(*c) != text) std::abort();
        break;
    case 1: {
        if (const auto a = parseAnswer(text); a && encodeAnswer(*a) != text) std::abort();
        const int cell = data[0] / 3 % CellCount;
        const ShotCheck check = verifier.verify(cell, text);
        if (check.check.sound() != (verifier.answered().size() == 1)) std::abort();
        break;
    }
    default:
        if (const auto r = parseReveal(text); r && encodeReveal(*r) != text) std::abort();
        verifier.checkReveal(text);
        break;
    }
    return 0;
}
