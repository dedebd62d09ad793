// Building the main window, its menus, and the dispatch of input to the handlers.
#include "FormMain.h"

#include "Hints.h"
#include "SeaAccessible.h"
#include "Twips.h"
#include "core/Random.h"
#include "settings/Admirals.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWindow>
#include <QtMath>

#include <algorithm>

namespace tarnok {

namespace {

// Window client height and the border the outer width includes, in twips.
constexpr double ClientHeight = 4935;
constexpr double OuterBorder = 120;
// The menu bar's height in the window's 8-point face as the desktop's default
// face (DejaVu Sans) sets it; a face that needs another height gets it when the
// window is first exposed.
constexpr double MenuBarHeight = 270;

// The six ship colours of the Options menu, translated when the menu is made.
constexpr std::array<const char*, 6> ColorNames = {
    QT_TRANSLATE_NOOP("Tarnok", "Черный"),     QT_TRANSLATE_NOOP("Tarnok", "Синий"),
    QT_TRANSLATE_NOOP("Tarnok", "Зеленый"),    QT_TRANSLATE_NOOP("Tarnok", "Красный"),
    QT_TRANSLATE_NOOP("Tarnok", "Коричневый"), QT_TRANSLATE_NOOP("Tarnok", "Фиолетовый")};

QString indexed(const QString& base, int i) {
    return QStringLiteral("%1(%2)").arg(base).arg(i);
}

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

FormMain::FormMain(QWidget* parent, AppServices services)
    : QMainWindow(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QCoreApplication::translate("Tarnok", "Тарнок"));
    // The window's own texts use the desktop face at the classic 8-point size the
    // layout was drawn for.
    QFont face = font();
    face.setPointSizeF(8);
    face.setStretch(QFont::SemiCondensed);
    setFont(face);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    guard_ = new InputGuard(this);
    lobby_.announceWhileWaiting(net_);
    // A close request that waited for a shot or a placement is carried out after it.
    connect(&controller_, &GameController::closeReady, this,
            [this] { QTimer::singleShot(0, this, &QWidget::close); });
    connect(&controller_, &GameController::phaseChanged, this, &FormMain::phaseChanged);
    connect(&controller_, &GameController::autoPlaced, this, &FormMain::autoPlaced);
    buildWindow();
    buildMenus();
    startUp();
}

FormMain::~FormMain() {
    // The controls go after this object: the focus leaving the chat box or a
    // name box as the window goes must not reach its handlers any more.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    if (QLineEdit* e = me_->nameEdit()) e->removeEventFilter(this);
    if (netParam_) netParam_->nameBox()->removeEventFilter(this);
}

void FormMain::buildWindow() {
    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("FormMainClient"));
    central_->setMouseTracking(true);
    central_->installEventFilter(this);
    setCentralWidget(central_);

    lineTop_ = new EtchedLine(central_, true);
    lineBottom_ = new EtchedLine(central_, true);

    me_ = new SidePanel(central_, QStringLiteral("Me"), true);
    adver_ = new SidePanel(central_, QStringLiteral("Adver"), false);
    me_->hide();
    adver_->hide();

    // Status line.
    status_[0] = new SeaLabel(central_, QStringLiteral("LabelStatus(0)"));
    status_[0]->setGeometry(pxRect(60, 4680, 4695, 255));
    status_[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    status_[0]->setOpaque(false);
    status_[0]->setText(g_.StatusText[0]);
    status_[1] = new SeaLabel(central_, QStringLiteral("LabelStatus(1)"));
    status_[1]->setGeometry(pxRect(4860, 4680, 2415, 255));
    status_[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status_[1]->setOpaque(false);
    announcer_ = new Announcer(central_);

    flightCover_ = new FlightCover(central_);
    bomb_ = new SeaLabel(flightCover_, QStringLiteral("PictureBomb"));
    bomb_->setGeometry(pxRect(-600, -600, 195, 195));
    bomb_->setMask(QRegion(0, 0, bomb_->width(), bomb_->height(), QRegion::Ellipse));
    bomb_->hide();
    // The flight and the shake are steps on precise timers, each armed by the step before.
    for (QTimer** t : {&flightTimer_, &shakeTimer_}) {
        *t = new QTimer(this);
        (*t)->setSingleShot(true);
        (*t)->setTimerType(Qt::PreciseTimer);
    }
    connect(flightTimer_, &QTimer::timeout, this, &FormMain::flightStep);
    connect(shakeTimer_, &QTimer::timeout, this, &FormMain::shakeStep);

    timerShipBlink_ = new QTimer(this);
    timerShipBlink_->setObjectName(QStringLiteral("TimerShipBlink"));
    timerShipBlink_->setInterval(500);
    connect(timerShipBlink_, &QTimer::timeout, this, &FormMain::placementBlink);
    timerShipBlink1_ = new QTimer(this);
    timerShipBlink1_->setObjectName(QStringLiteral("TimerShipBlink1"));
    timerShipBlink1_->setInterval(500);
    connect(timerShipBlink1_, &QTimer::timeout, this, &FormMain::woundBlink);

    for (auto* st : status_)
        st->installEventFilter(this);
    connectPanels();
}

void FormMain::connectPanels() {
    connect(adver_, &SidePanel::cellHovered, this, &FormMain::adverSeaMove);
    connect(adver_, &SidePanel::cellPressed, this, &FormMain::adverSeaPress);
    connect(adver_, &SidePanel::borderHovered, this, [this] {
        adverBorderHover(g_);
        render();
    });
    connect(adver_, &SidePanel::panelHovered, this, &FormMain::EndNameEdit);
    connect(me_, &SidePanel::cellHovered, this, &FormMain::meSeaMove);
    connect(me_, &SidePanel::cellPressed, this, &FormMain::EndNameEdit);
    connect(me_, &SidePanel::barPressed, this, &FormMain::barPress);
    connect(me_, &SidePanel::barMoved, this, &FormMain::barMove);
    connect(me_, &SidePanel::barReleased, this,
            [this](int, Qt::MouseButton button) { barRelease(button); });
    connect(me_, &SidePanel::commandHovered, this, &FormMain::commandHover);
    connect(me_, &SidePanel::nameHovered, this, [this] {
        g_.StatusText[0] =
            QCoreApplication::translate("Tarnok", "Изменить Ваше имя по двойному щелчку мыши");
        render();
    });
    for (int i = 0; i < 3; ++i)
        connect(me_->commands[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { commandClick(i); });

    // The network game: the panel, the connection, the name and the chat.
    connect(me_, &SidePanel::nameDoubleClicked, this, &FormMain::nameDoubleClicked);
    connectSeaKeys();
}

void FormMain::stackMadePanel(QWidget* panel) {
    // The drawing order over the seas, whichever is made first: the chat, the
    // network panel, the Admirals table, and the flight's cover above them all.
    const std::array<QWidget*, 4> order = {chat_, netParam_, liders_, flightCover_};
    const auto* at = std::find(order.begin(), order.end(), panel);
    for (const auto* above = at + 1; above < order.end(); ++above)
        if (*above) {
            panel->stackUnder(*above);
            return;
        }
}

QLineEdit& FormMain::nameEditor() {
    if (QLineEdit* e = me_->nameEdit()) return *e;
    QLineEdit* e = me_->makeNameEdit();
    connect(e, &QLineEdit::textChanged, this, &FormMain::setMyName);
    e->installEventFilter(this);
    return *e;
}

AdmiralsPanel& FormMain::liders() {
    if (liders_) return *liders_;
    liders_ = new AdmiralsPanel(central_);
    stackMadePanel(liders_);
    liders_->redraw(g_, 11, QColor(), false);
    connect(liders_->ok, &QPushButton::clicked, this, &FormMain::closeAdmirals);
    for (int row = 1; row <= LiderRows; ++row)
        connect(liders_->names[static_cast<size_t>(row)], &QLineEdit::textChanged, this,
                [this, row] { adminNameChanged(row); });
    return *liders_;
}

ChatPanel& FormMain::chat() {
    if (chat_) return *chat_;
    chat_ = new ChatPanel(central_);
    stackMadePanel(chat_);
    chat_->setMyColor(toQColor(g_.shipColor(g_.Me)));
    chat_->setAdverColor(toQColor(g_.shipColor(g_.Adver)));
    connect(chat_, &ChatPanel::myTextChanged, this, &FormMain::chatChanged);
    connect(chat_, &ChatPanel::myFocusIn, this, [this] { textBoxFocus(true); });
    connect(chat_, &ChatPanel::myFocusOut, this, [this] { textBoxFocus(false); });
    // Tab goes on from my box to the adversary sea and types nothing; the
    // adversary's box is read by a click.
    chat_->fromMe()->setTabChangesFocus(true);
    chat_->fromAdver()->setTabChangesFocus(true);
    chat_->fromAdver()->setFocusPolicy(Qt::ClickFocus);
    return *chat_;
}

NetParamPanel& FormMain::netParam() {
    if (netParam_) return *netParam_;
    netParam_ = new NetParamPanel(central_);
    stackMadePanel(netParam_);
    // The panel shows what was stored; the name is put in as the panel opens.
    netParam_->setAdverAddress(g_.Set.TextIPAdver);
    netParam_->setServer(fromFlag(g_.Set.OptionServer));
    connect(netParam_, &NetParamPanel::connectClicked, this, &FormMain::connectClick);
    connect(netParam_, &NetParamPanel::roleChanged, this, &FormMain::roleChanged);
    connect(netParam_, &NetParamPanel::offerChosen, this, &FormMain::offerChosen);
    connect(&lobby_, &LanLobby::heardGamesChanged, this, &FormMain::offersChanged);
    connect(netParam_->nameBox(), &QLineEdit::textChanged, this, &FormMain::setMyName);
    netParam_->nameBox()->installEventFilter(this);
    return *netParam_;
}

void FormMain::buildMenus() {
    menuBar_ = new MenuBar(px(MenuBarHeight), this);
    setMenuBar(menuBar_);
    QMenuBar* bar = menuBar_;
    mnuGame_ = bar->addMenu(QCoreApplication::translate("Tarnok", "Игра"));
    mnuGame_->setObjectName(QStringLiteral("MnuGame"));
    mnuGameNewComp_ = addItem(mnuGame_, QStringLiteral("MnuGameNewComp"),
                              QCoreApplication::translate("Tarnok", "Игра с компьютером"));
    mnuGameNewComp_->setShortcut(Qt::Key_F2);
    mnuGameNewNet_ = addItem(mnuGame_, QStringLiteral("MnuGameNewNet"),
                             QCoreApplication::translate("Tarnok", "Игра по сети"));
    mnuGameNewNet_->setShortcut(Qt::Key_F3);
    mnuGame_->addSeparator();
    mnuGameLiders_ = addItem(mnuGame_, QStringLiteral("MnuGameLiders"),
                             QCoreApplication::translate("Tarnok", "Адмиралы"));
    mnuGameLiders_->setShortcut(Qt::Key_F4);
    mnuGame_->addSeparator();
    mnuGameExit_ = addItem(mnuGame_, QStringLiteral("MnuGameExit"),
                           QCoreApplication::translate("Tarnok", "Выход"));

    mnuView_ = bar->addMenu(QCoreApplication::translate("Tarnok", "Опции"));
    mnuView_->setObjectName(QStringLiteral("MnuView"));
    QMenu* levels = mnuView_->addMenu(QCoreApplication::translate("Tarnok", "Сложность"));
    levels->setObjectName(QStringLiteral("MnuViewLevel"));
    const std::array<QString, 3> levelNames = {
        QCoreApplication::translate("Tarnok", "Профессионал"),
        QCoreApplication::translate("Tarnok", "Специалист"),
        QCoreApplication::translate("Tarnok", "Новичок")};
    for (int k = 0; k < 3; ++k)
        mnuLevel_[static_cast<size_t>(k)] =
            addItem(levels, indexed(QStringLiteral("MnuViewLevel1"), k),
                    levelNames[static_cast<size_t>(k)], true, k == 1);
    mnuView_->addSeparator();
    QMenu* ani = mnuView_->addMenu(QCoreApplication::translate("Tarnok", "Анимация"));
    ani->setObjectName(QStringLiteral("MnuViewAni"));
    mnuAniBomb_ = addItem(ani, QStringLiteral("MnuViewAniBomb"),
                          QCoreApplication::translate("Tarnok", "Бомбы"), true, true);
    mnuAniExplode_ = addItem(ani, QStringLiteral("MnuViewAniExplode"),
                             QCoreApplication::translate("Tarnok", "Взрывы"), true, true);
    mnuView_->addSeparator();
    QMenu* meColor = mnuView_->addMenu(QCoreApplication::translate("Tarnok", "Цвет Ваш"));
    meColor->setObjectName(QStringLiteral("MnuViewMeColor"));
    mnuMeColorRnd_ = addItem(meColor, QStringLiteral("MnuViewMeColorRnd"),
                             QCoreApplication::translate("Tarnok", "Случайный"), true, true);
    meColor->addSeparator();
    QMenu* adverColor = mnuView_->addMenu(QCoreApplication::translate("Tarnok", "Цвет соперника"));
    adverColor->setObjectName(QStringLiteral("MnuViewAdverColor"));
    mnuAdverColorRnd_ = addItem(adverColor, QStringLiteral("MnuViewAdverColorRnd"),
                                QCoreApplication::translate("Tarnok", "Случайный"), true, true);
    adverColor->addSeparator();
    for (int k = 0; k < 6; ++k) {
        const auto i = static_cast<size_t>(k);
        const QString colorName = QCoreApplication::translate("Tarnok", ColorNames[i]);
        mnuMeColor_[i] = addItem(meColor, indexed(QStringLiteral("MnuViewMeColor1"), k), colorName,
                                 true, k == 2);
        mnuAdverColor_[i] = addItem(adverColor, indexed(QStringLiteral("MnuViewAdverColor1"), k),
                                    colorName, true, k == 1);
    }
    mnuView_->addSeparator();
    mnuSound_ = addItem(mnuView_, QStringLiteral("MnuViewSound"),
                        QCoreApplication::translate("Tarnok", "Звук"), true, true);
    mnuEmptyCell_ = addItem(mnuView_, QStringLiteral("MnuViewEmptyCell"),
                            QCoreApplication::translate("Tarnok", "Пустые клетки"), true, true);

    mnuHelp_ = bar->addMenu(QCoreApplication::translate("Tarnok", "Справка"));
    mnuHelp_->setObjectName(QStringLiteral("MnuHelp"));
    mnuHelpShow_ = addItem(mnuHelp_, QStringLiteral("MnuHelpShow"),
                           QCoreApplication::translate("Tarnok", "Вызов справки"));
    mnuHelpShow_->setShortcut(Qt::Key_F1);
    mnuHelpAbout_ = addItem(mnuHelp_, QStringLiteral("MnuHelpAbout"),
                            QCoreApplication::translate("Tarnok", "О программе..."));

    connect(mnuGame_, &QMenu::aboutToShow, this, &FormMain::gameMenuAboutToShow);
    connect(mnuView_, &QMenu::aboutToShow, this, &FormMain::viewMenuAboutToShow);
    connect(mnuHelp_, &QMenu::aboutToShow, this, &FormMain::EndNameEdit);
    for (QMenu* m : {mnuGame_, mnuView_, mnuHelp_}) {
        connect(m, &QMenu::aboutToShow, this, [this] {
            QWidget* f = QApplication::focusWidget();
            if (f && f != menuBar() && f->window() == this) focusBeforeMenu_ = f;
        });
        connect(m, &QMenu::aboutToHide, this, [this] {
            // The menu bar is left in its keyboard mode when a menu closes with
            // Escape; it runs after the menu has gone.
            QTimer::singleShot(0, this, &FormMain::menuClosed);
        });
    }

    connect(mnuGameNewComp_, &QAction::triggered, this,
            [this] { whenIdle([this] { newComputerGame(); }); });
    connect(mnuGameNewNet_, &QAction::triggered, this,
            [this] { whenIdle([this] { newNetworkGame(); }); });
    connect(mnuGameLiders_, &QAction::triggered, this,
            [this] { whenIdle([this] { showAdmirals(); }); });
    connect(mnuGameExit_, &QAction::triggered, this, &QWidget::close);
    connect(mnuHelpShow_, &QAction::triggered, this, [this] { whenIdle([this] { showHelp(); }); });
    connect(mnuHelpAbout_, &QAction::triggered, this,
            [this] { whenIdle([this] { showAbout(); }); });
    connect(mnuSound_, &QAction::toggled, this, [this](bool on) { sound_.setOn(on); });
    for (int k = 0; k < 3; ++k)
        connect(mnuLevel_[static_cast<size_t>(k)], &QAction::triggered, this,
                [this, k] { applyLevel(k); });
    for (int k = 0; k < 6; ++k) {
        connect(mnuMeColor_[static_cast<size_t>(k)], &QAction::triggered, this,
                [this, k] { applyColorMe(k); });
        connect(mnuAdverColor_[static_cast<size_t>(k)], &QAction::triggered, this,
                [this, k] { applyColorAdver(k); });
    }
    // The on/off items keep their stored copies current.
    auto copyFlag = [this](QAction* a, Integer Settings::*flag) {
        connect(a, &QAction::toggled, this,
                [this, flag](bool on) { g_.Set.*flag = toFlag(on); });
    };
    copyFlag(mnuAniBomb_, &Settings::FlagAnimateBomb);
    copyFlag(mnuAniExplode_, &Settings::FlagAnimateExplode);
    // The stored choice of sound follows the item only while sound can be tried:
    // a session that cannot sound keeps what the person chose.
    connect(mnuSound_, &QAction::toggled, this, [this](bool on) {
        if (sound_.available()) g_.Set.GameSound = toFlag(on);
    });
    copyFlag(mnuEmptyCell_, &Settings::FlagShowEmptyCell);
    copyFlag(mnuMeColorRnd_, &Settings::FlagMeColorRnd);
    copyFlag(mnuAdverColorRnd_, &Settings::FlagAdverColorRnd);
    connect(mnuEmptyCell_, &QAction::triggered, this, &FormMain::toggleEmptyCells);
}

void FormMain::startUp() {
    setOuterWidth(6830);
    controller_.setGameMode(GameMode::None);
    g_.gameOn = false;
    g_.LiderShowRow = 11;
    for (size_t i = 0; i < ShipCount; ++i) {
        g_.ShipHomeLeft[i] = static_cast<Single>(twips(me_->bars[i]->x()));
        g_.ShipHomeTop[i] = static_cast<Single>(twips(me_->bars[i]->y()));
        g_.Me.ShipDir[i] = Direction::Lying;
        g_.Adver.ShipDir[i] = Direction::Lying;
    }
    const QString& file = services_.settings.path;
    if (!file.isEmpty() && QFileInfo::exists(services_.settings.sourcePath())) {
        // What the file does not say stays as it is before reading: nothing, zero,
        // the server role; the range rules then correct what needs a value.
        Settings blank;
        for (Integer* v : {&blank.GameSound, &blank.FlagAnimateBomb, &blank.StepAnimateBomb,
                           &blank.FlagAnimateExplode, &blank.NMove, &blank.NPeriod, &blank.NExplode,
                           &blank.FlagShowEmptyCell, &blank.FlagLevel, &blank.ValColorMe,
                           &blank.ValColorAdver, &blank.FlagMeColorRnd, &blank.FlagAdverColorRnd,
                           &blank.ShipBlinkInterval, &blank.PauseInterval})
            *v = 0;
        blank.LocalPortNum = 0;
        blank.AppHelpFile.clear();
        blank.CurName.clear();
        g_.Set = blank;
        g_.LiderName.fill(QString());
        g_.LiderRat.fill(0);
        if (ReadSettings(g_, services_.settings) == ReadResult::Unreadable) {
            // The file may hold a name and a table that a later start can read
            // again: it is left as it is, and this session lives in memory.
            DefaultSettings(g_, services_.settings.appName);
            settingsUnreadable_ = true;
            const QString path = QDir::toNativeSeparators(services_.settings.sourcePath());
            afterFirstPaint([this, path] {
                inform(QCoreApplication::translate(
                           "Tarnok", "Не удалось прочитать настройки из файла %1.\n"
                                     "Игра идет с настройками по умолчанию, и изменения "
                                     "настроек не будут сохранены.")
                           .arg(path));
            });
        }
        // A file that cannot be rewritten (another version) is tried again at shut-down.
    } else {
        defaultAdmirals(g_);
        if (!file.isEmpty()) {
            // A first start creates the file with the defaults, once the window is up:
            // a write that waits for the disk should not hold back the first paint.
            DefaultSettings(g_, services_.settings.appName);
            EnforceSettingsRanges(g_.Set);
            const GameState defaults = g_;
            firstWritePending_ = true;
            afterFirstPaint([this, defaults] {
                if (!firstWritePending_) return; // shut-down has written the file already
                firstWritePending_ = false;
                if (!QFileInfo::exists(services_.settings.path))
                    WriteSettings(defaults, services_.settings);
            });
        }
    }
    ApplySettings();
    // With a screen reader the Admirals table is made at once (its first
    // drawing is a burst of events that would swamp the reader at a game's end).
    afterFirstPaint([this] {
        if (accessibilityListening()) liders();
    });
    if (services_.realSound)
        afterFirstPaint(
            [this] { sound_.start(services_.soundDir, services_.soundModule, mnuSound_); });
    newComputerGame();
}

void FormMain::setOuterWidth(int twipsWidth) {
    outerWidth_ = twipsWidth;
    const int w = px(twipsWidth - OuterBorder);
    const int h = px(ClientHeight);
    central_->setFixedSize(w, h);
    setFixedSize(w, h + menuBar_->sizeHint().height());
    layoutStatusLine();
}

void FormMain::layoutStatusLine() {
    if (isMinimized()) return;
    const int clientWidth = central_->width();
    const int right = px(2500);
    status_[1]->setGeometry(clientWidth - right, status_[1]->y(), right, status_[1]->height());
    status_[0]->setGeometry(status_[0]->x(), status_[0]->y(), clientWidth - right - status_[0]->x(),
                            status_[0]->height());
    lineTop_->setGeometry(0, px(30), clientWidth, 2);
    lineBottom_->setGeometry(0, px(4620), clientWidth, 2);
}

void FormMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutStatusLine();
}

void FormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first exposure comes after the window has appeared, before its first frame.
    if (!textMeasured_ && windowHandle()) windowHandle()->installEventFilter(this);
}

void FormMain::measureText() {
    if (textMeasured_) return;
    textMeasured_ = true;
    if (menuBar_->fitToTitles()) setOuterWidth(outerWidth_);
    fitNameLabel();
}

void FormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) layoutStatusLine();
    // The release of a drag never comes once the window is minimised or has lost
    // the focus to another window.
    if ((event->type() == QEvent::WindowStateChange && isMinimized()) ||
        (event->type() == QEvent::ActivationChange && !isActiveWindow()))
        endLostDrag();
}

void FormMain::render() {
    me_->render(g_.Me);
    adver_->render(g_.Adver);
    for (size_t i = 0; i < 2; ++i)
        if (status_[i]->text() != g_.StatusText[i]) status_[i]->setText(g_.StatusText[i]);
    announceChanges();
    keepFocus();
}

void FormMain::setNewGameItemsEnabled(bool enabled) {
    mnuGameNewComp_->setEnabled(enabled);
    mnuGameNewNet_->setEnabled(enabled);
}

void FormMain::setDefaultButton(QPushButton* button) {
    defaultButton_ = button;
}

void FormMain::closeEvent(QCloseEvent* event) {
    // A close request while a shot or a placement is played out waits for it to end.
    if (!controller_.requestClose()) {
        event->ignore();
        return;
    }
    if (g_.gameMode != GameMode::None && g_.gameOn && !ConfirmEndGame()) {
        event->ignore();
        return;
    }
    if (!saveSettings())
        inform(QCoreApplication::translate("Tarnok", "Не удалось сохранить настройки в файл %1")
                   .arg(QDir::toNativeSeparators(services_.settings.path)));
    event->accept();
}

void FormMain::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // While the Admirals table is shown, Enter not taken by its focused button
    // closes it, from the winner's name too.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && liders_ && liders_->isVisible()) {
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        (focused && liders_->isAncestorOf(focused) ? focused : liders_->ok)->click();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter presses the focused push button, else the default button.
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QPushButton* target = focused && focused->window() == this ? focused : defaultButton_;
        if (target && target->isVisible() && target->isEnabled()) {
            target->click();
            return;
        }
    }
    if (key == Qt::Key_Escape && liders_ && liders_->isVisible()) {
        liders_->ok->click();
        return;
    }
    if (key == Qt::Key_Escape && attempt_ && attempt_->active() && awaitingConnection()) {
        attempt_->stop();
        showNetParamAgain();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void FormMain::menuClosed() {
    if (QApplication::activePopupWidget()) return; // another menu is open
    QWidget* back =
        focusBeforeMenu_ && focusBeforeMenu_->isVisible() ? focusBeforeMenu_.data() : central_;
    back->setFocus(Qt::OtherFocusReason);
}

void FormMain::afterFirstPaint(std::function<void()> task) {
    afterPaint_.push_back(std::move(task));
    if (painted_) {
        QTimer::singleShot(0, this, &FormMain::runAfterPaint);
        return;
    }
    if (afterPaint_.size() > 1) return;
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) runAfterPaint();
    });
    QTimer::singleShot(1000, this, &FormMain::runAfterPaint);
}

void FormMain::runAfterPaint() {
    auto tasks = std::move(afterPaint_);
    afterPaint_.clear();
    for (auto& task : tasks)
        task();
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Expose && watched == windowHandle()) {
        // Laid out before this exposure is painted.
        if (windowHandle()->isExposed()) {
            windowHandle()->removeEventFilter(this);
            measureText();
        }
        return false;
    }
    if (watched == central_ && type == QEvent::Paint && !painted_) {
        painted_ = true;
        // After this paint has reached the screen.
        QTimer::singleShot(0, this, &FormMain::runAfterPaint);
        return false;
    }
    // A press on the bare window; presses on its panels and labels are theirs.
    if (watched == central_ && type == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!central_->childAt(mouse->position().toPoint())) EndNameEdit();
        return false;
    }
    // The name boxes: focus, and Enter ending the edit in place.
    QLineEdit* nameEdit = me_ ? me_->nameEdit() : nullptr;
    if ((nameEdit && watched == nameEdit) || (netParam_ && watched == netParam_->nameBox())) {
        if (type == QEvent::FocusIn) textBoxFocus(true);
        if (type == QEvent::FocusOut) EndNameEdit();
        if (type == QEvent::KeyPress && watched == nameEdit) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                EndNameEdit();
                return true; // not on to the default button
            }
        }
        return false;
    }
    if (type == QEvent::MouseMove && (watched == status_[0] || watched == status_[1])) {
        EndNameEdit();
        return false;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tarnok
