// Building the main window, its menus, and the dispatch of input to the handlers.
#include "FormMain.h"

#include "HelpMenu.h"
#include "Hints.h"
#include "SeaAccessible.h"
#include "Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWindow>

#include <algorithm>

namespace tarnok {

namespace {

// Window client height and the border the outer width includes, in twips.
constexpr double ClientHeight = 4935;
// setOuterWidth subtracts this, so an outer width of 6830 leaves 6710 twips for the client area.
constexpr double OuterBorder = 120;
// The menu bar's height in the window's 8-point face as the desktop's default
// face (DejaVu Sans) sets it; a face that needs another height gets it when the
// window is first exposed.
constexpr double MenuBarHeight = 270;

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
    // The frame resizes the window; the picture follows at its zoom.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The window takes no input until my shot, and any answer to it, is over;
    // the seas show it.
    guard_ = new ShotInputFilter(this, controller_);
    connect(guard_, &ShotInputFilter::refusingChanged, this, [this](bool refusing) {
        me_->setBusy(refusing);
        adver_->setBusy(refusing);
    });
    connect(guard_, &ShotInputFilter::shotOver, this, [this] { keys_->focusAdverSea(); });
    // A close request that waited for a shot or a placement is carried out after it.
    connect(&controller_, &GameController::closeReady, this,
            [this] { QTimer::singleShot(0, this, &QWidget::close); });
    buildWindow();
    menuBar_ = new MenuBar(px(MenuBarHeight), this);
    setMenuBar(menuBar_);
    menus_ = new MenuActions(this, menuBar_, central_, g_.Set, sound_);
    look_ =
        new LookChoice(menus_->optionsMenu(),
                       {&g_, me_, adver_, [this] { return chat_; }, [this] { render(); }}, this);
    guard_->letThrough(sizing_->addItems(findChild<QMenu*>(QStringLiteral("MnuView"))));
    connectMenus();
    startUp();
}

FormMain::~FormMain() {
    // The controls go after this object: the focus leaving the chat box or a
    // name box as the window goes must not reach its handlers any more, nor
    // the focus leaving a sea the keyboard's.
    delete keys_;
    keys_ = nullptr;
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    name_.reset();
}

void FormMain::buildWindow() {
    // The client area shows the controls at the window's zoom.
    sizing_ = std::make_unique<WindowSizing>(this, services_.rememberWindow);
    central_ = sizing_->canvas();
    // What is measured in the face of a new zoom, and a flight under way.
    connect(&sizing_->zoom(), &WindowZoom::rescaled, this, [this] {
        if (name_) name_->refit();
        effects_->rescaled();
    });
    connect(&sizing_->zoom(), &WindowZoom::laidOut, this, &FormMain::layoutStatusLine);
    netPanel_ = std::make_unique<NetPanelController>(
        g_, net_, services_.network, services_.settings.path, services_.optionsPath,
        NetPanelController::Window{
            .parent = central_,
            .made =
                [this](NetParamPanel& panel) {
                    stackMadePanel(&panel);
                    name_->watch(panel.nameBox());
                },
            .inform = [this](const QString& text) { inform(text); },
            .render = [this] { render(); },
            .placeFocus = [this] { placeFocus(); },
            .setDefaultButton = [this](QPushButton* b) { setDefaultButton(b); },
            .gameShown = [this] { return me_->isVisible() || admirals_->shown(); }});
    central_->setObjectName(QStringLiteral("FormMainClient"));
    central_->setMouseTracking(true);
    firstPaint_ = new FirstPaint(this, central_);
    setCentralWidget(central_);

    lineTop_ = new EtchedLine(central_, true);
    lineBottom_ = new EtchedLine(central_, true);

    me_ = new SidePanel(central_, QStringLiteral("Me"), true);
    adver_ = new SidePanel(central_, QStringLiteral("Adver"), false);
    me_->hide();
    adver_->hide();

    statusLine_ = std::make_unique<StatusLine>(central_, g_.StatusText[0]);
    announcer_ = new Announcer(central_);
    speech_ = std::make_unique<ResultSpeech>(announcer_, g_, me_, adver_);

    effects_ = new ShotEffects(central_, g_, me_, adver_);
    admirals_ = std::make_unique<AdmiralsView>(
        g_, *speech_,
        AdmiralsView::Window{.parent = central_,
                             .statusLine = statusLine_->left(),
                             .made = [this](QWidget* table) { stackMadePanel(table); },
                             .endDrag = [this] { endLostDrag(); },
                             .hideSeas = [this](bool gameEnd) { showSeas(false, gameEnd); },
                             .showSeas = [this] { showSeas(true, false); },
                             .newGameItems = [this](bool on) { newGameItems(on); },
                             .nextFocus = [this] { return nextFocus(true); },
                             .placeFocus = [this] { placeFocus(); },
                             .inform = [this](const QString& text) { inform(text); },
                             .unlockInput = [this] { guard_->release(); },
                             .winnerNamed = [this](const QString& name) { winnerNamed(name); },
                             .sideColor = [this](const Side& s) { return look_->sideColor(s); }});
    // The blink goes on under a flying bomb.
    // A network game that ends takes the router's forwarding with it.
    connect(&controller_, &GameController::gamePhaseChanged, netPanel_.get(),
            &NetPanelController::gameChanged);
    connect(&controller_, &GameController::effectChanged, netPanel_.get(),
            &NetPanelController::gameChanged);
    connect(&controller_, &GameController::woundsBlinked, this,
            [this] { effects_->cover()->refresh(); });

    connectPanels();
}

void FormMain::connectPanels() {
    connect(adver_, &SidePanel::cellHovered, this, &FormMain::adverSeaMove);
    connect(adver_, &SidePanel::cellPressed, this, &FormMain::adverSeaPress);
    connect(adver_, &SidePanel::borderHovered, this, [this] {
        adverBorderHover(g_);
        render();
    });
    connect(adver_, &SidePanel::panelHovered, this, &FormMain::endNameEdit);
    connect(me_, &SidePanel::cellHovered, this, &FormMain::meSeaMove);
    connect(me_, &SidePanel::cellPressed, this, &FormMain::endNameEdit);
    name_ = std::make_unique<PlayerName>(
        g_, controller_, me_,
        PlayerName::Window{.render = [this] { render(); },
                           .setDefaultButton = [this](QPushButton* b) { setDefaultButton(b); }});
    name_->endOn(central_, {statusLine_->left(), statusLine_->right()});
    placement_ = std::make_unique<PlacementView>(
        g_, drag_, controller_, me_, adver_, sound_,
        PlacementView::Window{.parking = central_,
                              .endNameEdit = [this] { endNameEdit(); },
                              .render = [this] { render(); },
                              .newGameItems = [this](bool on) { newGameItems(on); },
                              .battleSeas = [this] { keys_->updateSeaFocus(); },
                              .focusAdverSea = [this] { keys_->focusAdverSea(); }});

    // The network game: the panel, the connection, the name and the chat.
    const Single middle = CellSize / 2;
    keys_ = new SeaKeyboard(
        this, g_, drag_, controller_, me_, adver_,
        {.adverMove = [this](int cell) { adverSeaMove(cell); },
         .meMove = [this](int cell) { meSeaMove(cell); },
         .shoot = [this, middle](int cell) { adverSeaPress(cell, Qt::LeftButton, middle, middle); },
         .press = [this](int ship, Single x,
                         Single y) { placement_->press(ship, Qt::LeftButton, x, y); },
         .move = [this](int ship, Single x,
                        Single y) { placement_->move(ship, Qt::LeftButton, x, y); },
         .drop = [this] { placement_->release(Qt::LeftButton); },
         .cancelDrag = [this] { endLostDrag(); },
         .pickedUp = [this](int ship) { placement_->picked(ship); },
         .noDrag = [this] { newGameItems(true); },
         .render = [this] { render(); }});
}

void FormMain::showSeas(bool shown, bool gameEnd) {
    me_->setVisible(shown);
    adver_->setVisible(shown);
    // At a game's end a chat shown goes; the table opened by the menu hides it
    // in a network game, and it comes back with the seas.
    if (gameEnd && chat_ && chat_->isVisible()) chat_->hide();
    if (!gameEnd && g_.gameMode == GameMode::Network) chat().setVisible(shown);
}

void FormMain::winnerNamed(const QString& name) {
    setMyName(name);
    controller_.winnerNamed();
    render();
}

void FormMain::stackMadePanel(QWidget* panel) {
    // Laid out in the document's pixels, shown at the zoom.
    sizing_->zoom().adopt(panel);
    // The drawing order over the seas, whichever is made first: the chat, the
    // network panel, the Admirals table, and the flight's cover above them all.
    const std::array<QWidget*, 4> order = {chat_, netPanel_->madePanel(), admirals_->madePanel(),
                                           effects_->cover()};
    const auto* at = std::find(order.begin(), order.end(), panel);
    for (const auto* above = at + 1; above < order.end(); ++above)
        if (*above) {
            panel->stackUnder(*above);
            return;
        }
}

ChatPanel& FormMain::chat() {
    if (chat_) return *chat_;
    chat_ = new ChatPanel(central_);
    stackMadePanel(chat_);
    chat_->setMyColor(look_->sideColor(g_.Me));
    chat_->setAdverColor(look_->sideColor(g_.Adver));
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

void FormMain::connectMenus() {
    MenuActions* m = menus_;
    connect(m, &MenuActions::gameMenuOpening, this, [this] {
        endNameEdit();
        menus_->prepareGameMenu(networkPresent(), netPanel_->shown());
    });
    connect(m, &MenuActions::viewMenuOpening, this, [this] {
        endNameEdit();
        menus_->setLevelsEnabled(controller_.levelMayChange());
    });
    connect(m, &MenuActions::helpMenuOpening, this, &FormMain::endNameEdit);
    connect(m, &MenuActions::newComputerGame, this,
            [this] { whenIdle([this] { newComputerGame(); }); });
    connect(m, &MenuActions::newNetworkGame, this,
            [this] { whenIdle([this] { newNetworkGame(); }); });
    connect(m, &MenuActions::admirals, this, [this] { whenIdle([this] { showAdmirals(); }); });
    connect(m, &MenuActions::exit, this, &QWidget::close);
    connect(m, &MenuActions::help, this,
            [this] { whenIdle([this] { showHelp(this, g_.Set, controller_); }); });
    connect(m, &MenuActions::about, this,
            [this] { whenIdle([this] { showAbout(this, controller_); }); });
    connect(m, &MenuActions::levelChosen, this, &FormMain::applyLevel);
    connect(m, &MenuActions::colorChosen, this, &FormMain::applyColor);
    connect(m, &MenuActions::emptyCellsToggled, this, &FormMain::toggleEmptyCells);
}

void FormMain::startUp() {
    setOuterWidth(6830);
    controller_.setGameMode(GameMode::None);
    g_.gameOn = false;
    g_.LiderShowRow = 11;
    for (size_t i = 0; i < ShipCount; ++i) {
        drag_.homeLeft[i] = static_cast<Single>(twips(me_->bars[i]->x()));
        drag_.homeTop[i] = static_cast<Single>(twips(me_->bars[i]->y()));
        g_.Me.ShipDir[i] = Direction::Lying;
        g_.Adver.ShipDir[i] = Direction::Lying;
    }
    settings_ = std::make_unique<SettingsKeeper>(
        g_, services_.settings,
        SettingsKeeper::Window{
            .afterFirstPaint =
                [this](std::function<void()> task) { afterFirstPaint(std::move(task)); },
            .inform = [this](const QString& text) { inform(text); },
            .apply = [this](Settings& s) { showSettings(s); },
            .store = [this](GameState& g) { storeSettings(g); }});
    settings_->load();
    applySettings();
    // With a screen reader the Admirals table is made at once (its first
    // drawing is a burst of events that would swamp the reader at a game's end).
    afterFirstPaint([this] {
        if (accessibilityListening()) admirals_->panel();
    });
    if (services_.realSound)
        afterFirstPaint([this] {
            sound_.start(services_.soundDir, services_.soundModule, menus_->soundItem());
        });
    newComputerGame();
}

void FormMain::setOuterWidth(int twipsWidth) {
    outerWidth_ = twipsWidth;
    sizing_->setDocumentSize(QSize(px(twipsWidth - OuterBorder), px(ClientHeight)));
    layoutStatusLine();
}

void FormMain::layoutStatusLine() {
    if (isMinimized()) return;
    const int clientWidth = sizing_->zoom().documentSize().width();
    statusLine_->layout(clientWidth);
    // The separators run across the whole window, the free space beside the document too.
    sizing_->placeAcross(lineTop_, QRect(0, px(30), clientWidth, 2));
    sizing_->placeAcross(lineBottom_, QRect(0, px(4620), clientWidth, 2));
}

void FormMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutStatusLine();
}

// The filter is installed here and not in the constructor because windowHandle() is null until the
// native window has been created.
void FormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first exposure comes after the window has appeared, before its first frame.
    if (!textMeasured_ && windowHandle()) windowHandle()->installEventFilter(this);
}

void FormMain::measureText() {
    if (textMeasured_) return;
    textMeasured_ = true;
    if (menuBar_->fitToTitles()) setOuterWidth(outerWidth_);
    name_->measured();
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
    me_->render(g_.Me, drag_.barRects(g_, g_.Me));
    adver_->render(g_.Adver, drag_.barRects(g_, g_.Adver));
    statusLine_->show(g_.StatusText);
    if (speech_) speech_->announceChanges();
    keepFocus();
}

void FormMain::newGameItems(bool on) {
    if (on)
        menus_->restoreNewGameItems(networkPresent());
    else
        menus_->setNewGameEnabled(false);
}

// A main window has no default button of its own as a dialog has, so keyPressEvent presses the one
// kept here. With null, Enter works just for a focused button.
void FormMain::setDefaultButton(QPushButton* button) {
    defaultButton_ = button;
}

void FormMain::closeEvent(QCloseEvent* event) {
    // A close request while a shot or a placement is played out waits for it to end.
    if (!controller_.requestClose()) {
        event->ignore();
        return;
    }
    if (!controller_.mayEndGame()) {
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
    if (admirals_->key(*event)) return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter presses the focused push button, else the default button.
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QPushButton* target = focused && focused->window() == this ? focused : defaultButton_;
        if (target && target->isVisible() && target->isEnabled()) {
            target->click();
            return;
        }
    }
    if (key == Qt::Key_Escape && netPanel_->cancelAttempt()) return;
    QMainWindow::keyPressEvent(event);
}

void FormMain::afterFirstPaint(std::function<void()> task) {
    firstPaint_->later(std::move(task));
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
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tarnok
