// Fuzzes the settings reader with arbitrary file contents, in memory.
//
// Besides not crashing, whatever the reader accepts must come out of the range
// rules in range, and be written as the 48-line layout that reads back to the
// very same values and bytes.
#include "settings/SettingsFile.h"

#include <cstdlib>
#include <cstring>

using namespace tarnok;

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_settings: %s\n", what);
    std::abort();
}

bool inRange(Integer v, int lo, int hi) {
    return v >= lo && v <= hi;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    GameState g;
    const GameState before = g;
    if (!parseSettings(input, g)) {
        check(g.Set == before.Set && g.LiderName == before.LiderName &&
                  g.LiderRat == before.LiderRat,
              "a rejected file changed the state");
        return 0;
    }

    EnforceSettingsRanges(g.Set);
    const Settings& s = g.Set;
    check(inRange(s.ValColorMe, 0, 5) && inRange(s.ValColorAdver, 0, 5), "colour out of range");
    check(s.level == Level::Professional || s.level == Level::Specialist ||
              s.level == Level::Novice,
          "level out of range");
    check(inRange(s.NMove, 10, 50) && inRange(s.NPeriod, 1000, 10000) &&
              inRange(s.NExplode, 10, 30),
          "shake out of range");
    check(inRange(s.StepAnimateBomb, 100, 1000) && inRange(s.ShipBlinkInterval, 100, 1000) &&
              inRange(s.PauseInterval, 100, 1000),
          "interval out of range");
    check(!s.CurName.isEmpty(), "empty name");

    const QByteArray text = settingsText(g);
    check(text.count("\r\n") == 47 && !text.endsWith('\n'), "not 48 lines");
    check(text.count('\r') == 47 && text.count('\n') == 47, "a line break inside a value");

    GameState back;
    check(parseSettings(text, back), "written file not accepted");
    EnforceSettingsRanges(back.Set);
    const QByteArray again = settingsText(back);
    check(again == text, "written file does not read back to itself");
    return 0;
}
