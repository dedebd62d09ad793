/*
 * Keeps the look in step in three places: the menu's check mark, the user's configuration and the
 * colours of the window. The constructor reads the stored look and hands the panels its palette; a
 * later click goes through setLook, which stores the change and calls redraw. The objects behind
 * the Window pointers are used on each redraw, so they must live as long as looks can change.
 */
#include "LookChoice.h"

#include "Twips.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>

namespace tarnok {

namespace {

const QString LookKey = QStringLiteral("look");
const QString HighContrastValue = QStringLiteral("high-contrast");
const QString StandardValue = QStringLiteral("standard");

// The user's configuration (~/.config/Tarnok/Tarnok.conf): the settings file
// keeps its own keys and lines.
QSettings userSettings() {
    return QSettings(QStringLiteral("Tarnok"), QStringLiteral("Tarnok"));
}

} // namespace

LookChoice::LookChoice(QMenu* options, Window window, QObject* parent)
    : QObject(parent), window_(std::move(window)) {
    options->addSeparator();
    item_ = options->addAction(QCoreApplication::translate("Tarnok", "Высокая контрастность"));
    item_->setObjectName(QStringLiteral("MnuViewContrast"));
    item_->setCheckable(true);
    // triggered comes from a click and not from setChecked, so setting the mark in setLook does
    // not call setLook again.
    connect(item_, &QAction::triggered, this,
            [this](bool checked) { setLook(checked ? Look::HighContrast : Look::Standard); });
    look_ = remembered();
    item_->setChecked(look_ == Look::HighContrast);
    // The window's own start draws the rest: the side colours and the cells.
    window_.me->setBoardPalette(palette());
    window_.adver->setBoardPalette(palette());
}

Look LookChoice::remembered() {
    // A missing key or an unknown value reads as Standard.
    return userSettings().value(LookKey).toString() == HighContrastValue ? Look::HighContrast
                                                                         : Look::Standard;
}

void LookChoice::setLook(Look look) {
    // The mark is set before the early return, so it is right even when the look does not change.
    item_->setChecked(look == Look::HighContrast);
    if (look == look_) return;
    look_ = look;
    QSettings s = userSettings();
    s.setValue(LookKey, look == Look::HighContrast ? HighContrastValue : StandardValue);
    s.sync();
    redraw();
}

QColor LookChoice::sideColor(const Side& side) const {
    return toQColor(palette().sideText(side));
}

void LookChoice::redraw() {
    const BoardPalette& pal = palette();
    window_.me->setBoardPalette(pal);
    window_.adver->setBoardPalette(pal);
    const QColor mine = sideColor(window_.g->Me);
    const QColor theirs = sideColor(window_.g->Adver);
    window_.me->setSideColor(mine);
    window_.adver->setSideColor(theirs);
    // Both an empty function and a null panel mean there is no chat to colour.
    if (ChatPanel* chat = window_.chat ? window_.chat() : nullptr) {
        chat->setMyColor(mine);
        chat->setAdverColor(theirs);
    }
    if (window_.render) window_.render();
}

} // namespace tarnok
