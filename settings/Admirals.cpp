#include "Admirals.h"

#include <QCoreApplication>

namespace tarnok {

void defaultAdmirals(GameState& g) {
    for (int row = 1; row <= LiderRows; ++row) {
        g.LiderName[static_cast<size_t>(row)] = QCoreApplication::translate("Tarnok", "Адмирал");
        g.LiderRat[static_cast<size_t>(row)] = 100;
    }
}

void insertAdmiral(GameState& g, bool meWon) {
    const QString name = meWon ? g.Set.CurName : g.AdverName;
    // The result sinks in from the bottom past every row that needed more shots;
    // of two equal results the older one stays above.
    for (int n = LiderRows; n >= 1; --n) {
        const auto row = static_cast<size_t>(n);
        if (g.LiderRat[row] <= g.LiderShots) break;
        g.LiderNewRow = static_cast<Integer>(n);
        const QString passedName = g.LiderName[row];
        const Integer passedRat = g.LiderRat[row];
        g.LiderName[row] = name;
        g.LiderRat[row] = g.LiderShots;
        if (n < LiderRows) {
            g.LiderName[row + 1] = passedName;
            g.LiderRat[row + 1] = passedRat;
        }
    }
}

} // namespace tarnok
