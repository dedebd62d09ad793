// The window's menus: built, kept in step with the settings, telling what was chosen.
#include "MenuActions.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

namespace tarnok {

namespace {

// The six ship colours of the Options menu, translated when the menu is made.
constexpr std::array<const char*, 6> ColorNames = {
    QT_TRANSLATE_NOOP("Tarnok", "Черный"),     QT_TRANSLATE_NOOP("Tarnok", "Синий"),
    QT_TRANSLATE_NOOP("Tarnok", "Зеленый"),    QT_TRANSLATE_NOOP("Tarnok", "Красный"),
    QT_TRANSLATE_NOOP("Tarnok", "Коричневый"), QT_TRANSLATE_NOOP("Tarnok", "Фиолетовый")};

// Makes the object name of one item in a numbered group: base "MnuViewLevel1" with i = 2 gives
// "MnuViewLevel1(2)".
QString indexed(const QString& base, int i) {
    return QStringLiteral("%1(%2)").arg(base).arg(i);
}

// The menu owns the new action. The initial mark is set before connectItems has run, so it reaches
// neither the settings nor the sound.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption, bool checkable = false,
                 bool checkedInitially = false) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (checkable) {
        a->setCheckable(true);
        a->setChecked(checkedInitially);
    }
    return a;
}

} // namespace

// The order matters: build fills the menu and item pointers that the connections then use. The
// connections hold `settings` by reference, and the window, the fallback and the sound are kept
// without ownership, so they must all outlive the use of the menus.
MenuActions::MenuActions(QMainWindow* window, MenuBar* bar, QWidget* fallback, Settings& settings,
                         SoundCues& sound)
    : QObject(window), window_(window), fallback_(fallback), soundCues_(sound) {
    build(bar);
    connect(game_, &QMenu::aboutToShow, this, &MenuActions::gameMenuOpening);
    connect(view_, &QMenu::aboutToShow, this, &MenuActions::viewMenuOpening);
    connect(helpMenu_, &QMenu::aboutToShow, this, &MenuActions::helpMenuOpening);
    for (QMenu* m : {game_, view_, helpMenu_}) {
        connect(m, &QMenu::aboutToShow, this, [this] {
            QWidget* f = QApplication::focusWidget();
            // Only a widget of this window outside the menu bar is remembered. When the person
            // moves from one menu to the next with the focus on the bar, the widget noted earlier
            // therefore stays.
            if (f && f != window_->menuBar() && f->window() == window_) focusBeforeMenu_ = f;
        });
        connect(m, &QMenu::aboutToHide, this, [this] {
            // The menu bar is left in its keyboard mode when a menu closes with
            // Escape; it runs after the menu has gone.
            QTimer::singleShot(0, this, &MenuActions::menuClosed);
        });
    }

    connectItems(settings);
}

// Creates the items in the order they are shown. The marks given here are only starting values:
// applySettings later sets the on/off items, while checkLevel and checkColor set the levels and
// the fixed colours.
void MenuActions::build(MenuBar* bar) {
    game_ = bar->addMenu(QCoreApplication::translate("Tarnok", "Игра"));
    game_->setObjectName(QStringLiteral("MnuGame"));
    newComp_ = addItem(game_, QStringLiteral("MnuGameNewComp"),
                       QCoreApplication::translate("Tarnok", "Игра с компьютером"));
    newComp_->setShortcut(Qt::Key_F2);
    newNet_ = addItem(game_, QStringLiteral("MnuGameNewNet"),
                      QCoreApplication::translate("Tarnok", "Игра по сети"));
    newNet_->setShortcut(Qt::Key_F3);
    game_->addSeparator();
    liders_ = addItem(game_, QStringLiteral("MnuGameLiders"),
                      QCoreApplication::translate("Tarnok", "Адмиралы"));
    liders_->setShortcut(Qt::Key_F4);
    game_->addSeparator();
    exit_ = addItem(game_, QStringLiteral("MnuGameExit"),
                    QCoreApplication::translate("Tarnok", "Выход"));

    view_ = bar->addMenu(QCoreApplication::translate("Tarnok", "Опции"));
    view_->setObjectName(QStringLiteral("MnuView"));
    QMenu* levels = view_->addMenu(QCoreApplication::translate("Tarnok", "Сложность"));
    levels->setObjectName(QStringLiteral("MnuViewLevel"));
    const std::array<QString, 3> levelNames = {
        QCoreApplication::translate("Tarnok", "Профессионал"),
        QCoreApplication::translate("Tarnok", "Специалист"),
        QCoreApplication::translate("Tarnok", "Новичок")};
    // The index k is also the Level value, here and wherever level_ is indexed, so the names must
    // stand in the enum's order and the levels must number 0 to 2.
    for (int k = 0; k < 3; ++k)
        level_[static_cast<size_t>(k)] = addItem(
            levels, indexed(QStringLiteral("MnuViewLevel1"), k), levelNames[static_cast<size_t>(k)],
            true, static_cast<Level>(k) == Level::Specialist);
    view_->addSeparator();
    QMenu* ani = view_->addMenu(QCoreApplication::translate("Tarnok", "Анимация"));
    ani->setObjectName(QStringLiteral("MnuViewAni"));
    aniBomb_ = addItem(ani, QStringLiteral("MnuViewAniBomb"),
                       QCoreApplication::translate("Tarnok", "Бомбы"), true, true);
    aniExplode_ = addItem(ani, QStringLiteral("MnuViewAniExplode"),
                          QCoreApplication::translate("Tarnok", "Взрывы"), true, true);
    view_->addSeparator();
    QMenu* meColor = view_->addMenu(QCoreApplication::translate("Tarnok", "Цвет Ваш"));
    meColor->setObjectName(QStringLiteral("MnuViewMeColor"));
    meColorRnd_ = addItem(meColor, QStringLiteral("MnuViewMeColorRnd"),
                          QCoreApplication::translate("Tarnok", "Случайный"), true, true);
    meColor->addSeparator();
    QMenu* adverColor = view_->addMenu(QCoreApplication::translate("Tarnok", "Цвет соперника"));
    adverColor->setObjectName(QStringLiteral("MnuViewAdverColor"));
    adverColorRnd_ = addItem(adverColor, QStringLiteral("MnuViewAdverColorRnd"),
                             QCoreApplication::translate("Tarnok", "Случайный"), true, true);
    adverColor->addSeparator();
    // A default Settings supplies the starting colours, so the first marks agree with the defaults
    // without repeating their numbers.
    const Settings defaults;
    // The fixed colours are checkable items without an action group, so Qt does not clear the
    // other marks when one is chosen; checkColor does that. The same holds for the levels and
    // checkLevel.
    for (int k = 0; k < 6; ++k) {
        const auto i = static_cast<size_t>(k);
        const QString colorName = QCoreApplication::translate("Tarnok", ColorNames[i]);
        meColor_[i] = addItem(meColor, indexed(QStringLiteral("MnuViewMeColor1"), k), colorName,
                              true, k == defaults.ValColorMe);
        adverColor_[i] = addItem(adverColor, indexed(QStringLiteral("MnuViewAdverColor1"), k),
                                 colorName, true, k == defaults.ValColorAdver);
    }
    view_->addSeparator();
    sound_ = addItem(view_, QStringLiteral("MnuViewSound"),
                     QCoreApplication::translate("Tarnok", "Звук"), true, true);
    emptyCell_ = addItem(view_, QStringLiteral("MnuViewEmptyCell"),
                         QCoreApplication::translate("Tarnok", "Пустые клетки"), true, true);

    helpMenu_ = bar->addMenu(QCoreApplication::translate("Tarnok", "Справка"));
    helpMenu_->setObjectName(QStringLiteral("MnuHelp"));
    helpShow_ = addItem(helpMenu_, QStringLiteral("MnuHelpShow"),
                        QCoreApplication::translate("Tarnok", "Вызов справки"));
    helpShow_->setShortcut(Qt::Key_F1);
    helpAbout_ = addItem(helpMenu_, QStringLiteral("MnuHelpAbout"),
                         QCoreApplication::translate("Tarnok", "О программе..."));
}

// Commands and choices use triggered, which comes from the person. The on/off items use toggled,
// which also comes when code changes a mark, so their copies follow applySettings as well.
void MenuActions::connectItems(Settings& settings) {
    connect(newComp_, &QAction::triggered, this, &MenuActions::newComputerGame);
    connect(newNet_, &QAction::triggered, this, &MenuActions::newNetworkGame);
    connect(liders_, &QAction::triggered, this, &MenuActions::admirals);
    connect(exit_, &QAction::triggered, this, &MenuActions::exit);
    connect(helpShow_, &QAction::triggered, this, &MenuActions::help);
    connect(helpAbout_, &QAction::triggered, this, &MenuActions::about);
    // Connected ahead of the slot that stores the sound choice: slots run in the order they were
    // connected, so setOn has been called by the time that slot asks available().
    connect(sound_, &QAction::toggled, this, [this](bool on) { soundCues_.setOn(on); });
    // By the time levelChosen goes out the click has already flipped the item's own mark, and
    // choosing the marked level again has cleared it. checkLevel puts all three marks right.
    for (int k = 0; k < 3; ++k)
        connect(level_[static_cast<size_t>(k)], &QAction::triggered, this,
                [this, k] { emit levelChosen(static_cast<Level>(k)); });
    for (int k = 0; k < 6; ++k) {
        // The first argument tells whose colour it is, true for mine; k is the index into
        // ColorNames.
        connect(meColor_[static_cast<size_t>(k)], &QAction::triggered, this,
                [this, k] { emit colorChosen(true, k); });
        connect(adverColor_[static_cast<size_t>(k)], &QAction::triggered, this,
                [this, k] { emit colorChosen(false, k); });
    }
    // The on/off items keep their stored copies current.
    auto copyFlag = [this, &settings](QAction* a, bool Settings::*flag) {
        // `flag` is captured by value because copyFlag's parameter is gone when the signal comes;
        // `settings` refers to the caller's object.
        connect(a, &QAction::toggled, this, [&settings, flag](bool on) { settings.*flag = on; });
    };
    copyFlag(aniBomb_, &Settings::animateBomb);
    copyFlag(aniExplode_, &Settings::animateExplosion);
    // The stored choice of sound follows the item only while sound can be tried:
    // a session that cannot sound keeps what the person chose.
    connect(sound_, &QAction::toggled, this, [this, &settings](bool on) {
        if (soundCues_.available()) settings.sound = on;
    });
    copyFlag(emptyCell_, &Settings::showEmptyCells);
    copyFlag(meColorRnd_, &Settings::meColorRandom);
    copyFlag(adverColorRnd_, &Settings::adverColorRandom);
    // On a click toggled comes before triggered, so showEmptyCells is already up to date when
    // emptyCellsToggled goes out. Marks set by applySettings do not raise this signal.
    connect(emptyCell_, &QAction::triggered, this, &MenuActions::emptyCellsToggled);
}

void MenuActions::menuClosed() {
    if (QApplication::activePopupWidget()) return; // another menu is open
    // The QPointer becomes null if the remembered widget was deleted while the menu was open;
    // then, or when the widget is hidden, the fallback takes the focus.
    QWidget* back =
        focusBeforeMenu_ && focusBeforeMenu_->isVisible() ? focusBeforeMenu_.data() : fallback_;
    back->setFocus(Qt::OtherFocusReason);
}

// Each mark that changes emits toggled, so the values of `s` also reach the settings object given
// to the constructor, and the sound item switches the cues. A mark that already agrees emits
// nothing. The level and the fixed colours are not applied here.
void MenuActions::applySettings(const Settings& s) {
    sound_->setChecked(s.sound);
    aniBomb_->setChecked(s.animateBomb);
    aniExplode_->setChecked(s.animateExplosion);
    emptyCell_->setChecked(s.showEmptyCells);
    meColorRnd_->setChecked(s.meColorRandom);
    adverColorRnd_->setChecked(s.adverColorRandom);
}

void MenuActions::storeInto(Settings& s) const {
    if (soundCues_.available()) s.sound = sound_->isChecked(); // else as stored
    s.animateBomb = aniBomb_->isChecked();
    s.animateExplosion = aniExplode_->isChecked();
    s.showEmptyCells = emptyCell_->isChecked();
    // With no level marked, s.level keeps its old value; with several marked, the last in this
    // list would win. The fixed colour indexes are not stored here.
    for (const Level level : {Level::Professional, Level::Specialist, Level::Novice})
        if (level_[static_cast<size_t>(level)]->isChecked()) s.level = level;
    s.meColorRandom = meColorRnd_->isChecked();
    s.adverColorRandom = adverColorRnd_->isChecked();
}

// This and the four getters below read the menu's marks directly, not the settings.
bool MenuActions::bombsOn() const {
    return aniBomb_->isChecked();
}
bool MenuActions::explosionsOn() const {
    return aniExplode_->isChecked();
}
bool MenuActions::emptyCellsOn() const {
    return emptyCell_->isChecked();
}
bool MenuActions::meColorRandom() const {
    return meColorRnd_->isChecked();
}
bool MenuActions::adverColorRandom() const {
    return adverColorRnd_->isChecked();
}

// Unmarks the other two levels. setChecked does not emit triggered, so levelChosen is not raised
// again.
void MenuActions::checkLevel(Level level) {
    for (int k = 0; k < 3; ++k)
        level_[static_cast<size_t>(k)]->setChecked(static_cast<Level>(k) == level);
}

// With k = 3 only "Красный" stays marked on the chosen side; a k outside 0 to 5 clears all six.
// The random item keeps its own mark.
void MenuActions::checkColor(bool mine, int k) {
    auto& items = mine ? meColor_ : adverColor_;
    for (int i = 0; i < 6; ++i)
        items[static_cast<size_t>(i)]->setChecked(i == k);
}

// A disabled action ignores its shortcut too, so F2 and F3 stop working together with the items.
void MenuActions::setNewGameEnabled(bool enabled) {
    newComp_->setEnabled(enabled);
    newNet_->setEnabled(enabled);
}

void MenuActions::restoreNewGameItems(bool networkPresent) {
    newComp_->setEnabled(true);
    newNet_->setEnabled(networkPresent);
}

void MenuActions::prepareGameMenu(bool networkPresent, bool tableBarred) {
    // The state of newComp_ serves as the memory of whether new games are barred. After
    // setNewGameEnabled(false), opening the menu with a network present gives true && false, so
    // the network item stays off; without this test it would come back on.
    newNet_->setEnabled(networkPresent && newComp_->isEnabled());
    liders_->setEnabled(!tableBarred);
}

// Only the ability to choose changes; the marks stay, and checkLevel still works on disabled
// items.
void MenuActions::setLevelsEnabled(bool enabled) {
    for (auto* a : level_)
        a->setEnabled(enabled);
}

} // namespace tarnok
