// What the window tells a screen reader by itself, through its announcer: the
// results as the state shows them, once each, in the order they happen.
#include "ResultSpeech.h"

#include "SeaAccessible.h"
#include "core/Texts.h"

#include <QCoreApplication>

namespace tarnok {

QString ResultSpeech::adverSpeakerName() const {
    // The partner is the adversary: its name, data in its own language, would
    // lengthen every shot.
    return g_.gameMode == GameMode::Computer ? QCoreApplication::translate("Tarnok", "Компьютер")
                                             : QCoreApplication::translate("Tarnok", "Соперник");
}

ResultSpeech::ResultSpeech(Announcer* announcer, const GameState& g, SidePanel* me,
                           SidePanel* adver)
    : announcer_(announcer), g_(g), me_(me), adver_(adver) {}

void ResultSpeech::announceChanges() {
    // [0] the shots at my sea, [1] mine at the adversary's.
    const std::array<const Side*, 2> sides{&g_.Me, &g_.Adver};
    const std::array<SidePanel*, 2> panels{me_, adver_};
    for (size_t i = 0; i < 2; ++i) {
        const Side& side = *sides[i];
        const Integer shots = side.Status.Shots;
        Integer& told = toldShots_[i];
        if (shots <= told || side.CurCell < 0 || side.CurCell >= CellCount) {
            told = shots; // a new game starts from nothing, silently
            continue;
        }
        told = shots;
        const bool mine = i == 0;
        const int cell = side.CurCell;
        const QString result = seaCellName(panels[i], cell);
        announcer_->say(
            mine ? QCoreApplication::translate("Tarnok", "%1: %2").arg(adverSpeakerName(), result)
                 : result);
        // A miss passes the turn.
        if (side.Cell[static_cast<size_t>(cell)] == CellMiss)
            announcer_->say(mine ? youShootText()
                                 : QCoreApplication::translate("Tarnok", "Стреляет соперник"));
    }
    if (g_.StatusText[1] != toldLine_) {
        toldLine_ = g_.StatusText[1];
        announcer_->say(toldLine_);
    }
}

void ResultSpeech::announceScore() {
    announcer_->say(QCoreApplication::translate("Tarnok", "Счёт %1 : %2, выстрелов %3")
                        .arg(g_.Adver.Status.ShipsKilled)
                        .arg(g_.Me.Status.ShipsKilled)
                        .arg(g_.Adver.Status.Shots));
}

void ResultSpeech::announceAdmirals(const AdmiralsPanel* liders_) {
    if (!liders_) return;
    QStringList rows{QCoreApplication::translate("Tarnok", "Адмиралы")};
    for (int row = 1; row <= LiderRows; ++row) {
        const auto r = static_cast<size_t>(row);
        const QString name = liders_->names[r]->text().trimmed();
        const QString shots = liders_->counts[r]->text().trimmed();
        // A row never filled says nothing; the winner's, still to be named, its shots.
        if (name.isEmpty() && (shots.isEmpty() || shots == QLatin1String("0"))) continue;
        rows << (name.isEmpty()
                     ? QCoreApplication::translate("Tarnok", "%1, выстрелов %2").arg(row).arg(shots)
                     : QCoreApplication::translate("Tarnok", "%1, %2, выстрелов %3")
                           .arg(row)
                           .arg(name, shots));
    }
    announcer_->say(rows.join(QStringLiteral(". ")));
}

} // namespace tarnok
