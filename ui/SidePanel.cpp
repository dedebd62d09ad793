/*
 * Builds one side's frame (sea, border labels, bars, statistics, buttons or the adversary's
 * overlay) and keeps it in step with the game's state. Input comes in through an event filter on
 * the child labels, which turns it into signals carrying an index and a position in twips. Output
 * goes through render, which compares the side with what was last shown and touches the cells that
 * differ. The aim's frame and the name's edit box are made when first asked for, and take the
 * colours remembered until then. Assistive technology is told of changes only while it listens.
 */
#include "SidePanel.h"

#include "AimFrame.h"
#include "SeaAccessible.h"
#include "Twips.h"
#include "Zoom.h"
#include "core/Texts.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QtMath>

namespace tarnok {

namespace {

QString indexed(const QString& base, int i) {
    return QStringLiteral("%1(%2)").arg(base).arg(i);
}

// A plain search by address. The -1 for a stranger is what the filter's tests for >= 0 rely on to
// move on to the next kind of widget.
template <typename Array> int indexOf(const Array& a, const QObject* o) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] == o) return static_cast<int>(i);
    return -1;
}

} // namespace

QFont seaFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

// Children made later lie above earlier ones, so the order here is also the drawing order: sea,
// cells, border labels, statistics, buttons, bars. Moving a block changes what covers what. The
// panel, as parent, owns them all.
SidePanel::SidePanel(QWidget* parent, const QString& suffix, bool mine)
    : Panel(parent, QStringLiteral("Frame") + suffix,
            mine ? QString() : QCoreApplication::translate("Tarnok", "Соперник ")),
      mine_(mine) {
    setGeometry(pxRect(frameRect(mine)));
    const QFont font = seaFont();

    back = new SeaLabel(this, QStringLiteral("Label%1Back").arg(suffix));
    back->setGeometry(pxRect(420, 540, 2415, 2415));
    back->setBack(toQColor(palette_->sea()));
    // My sea can be reached by Tab as well as by a click; the adversary's takes the focus by a
    // click alone.
    back->setFocusPolicy(mine ? Qt::StrongFocus : Qt::ClickFocus);

    for (int i = 0; i < CellCount; ++i) {
        auto* c = new SeaLabel(this, indexed(QStringLiteral("Label%1Sea").arg(suffix), i), true);
        c->setGeometry(pxRect(cellLeft(i), cellTop(i), CellSize, CellSize));
        c->setFont(font);
        c->setColors(toQColor(CellTextColor), toQColor(palette_->sea()));
        // Changed cells are gathered in namesDirty_ and told once for the whole sea by
        // tellChanges, not label by label.
        c->setTellsText(false);
        cells[static_cast<size_t>(i)] = c;
    }

    // Border labels: 0..9 letters above, 10..19 letters below, 20..29 numbers on the
    // left, 30..39 numbers on the right, 40..43 blank corners.
    const QString alfName = QStringLiteral("Label%1Alf").arg(suffix);
    // The number n gives both the object name and the slot in alf, so the numbering above must
    // stay without gaps or repeats.
    auto makeAlf = [&](int n, double left, double top, const QString& text) {
        auto* a = new SeaLabel(this, indexed(alfName, n), true);
        a->setGeometry(pxRect(left, top, 255, 255));
        a->setFont(font);
        a->setColors(toQColor(palette_->borderText()), toQColor(palette_->border()));
        a->setText(text);
        alf[static_cast<size_t>(n)] = a;
    };
    // Labels are 255 twips wide but 240 apart, so neighbours share a strip of 15 twips, one pixel
    // at zoom 1, and their black borders fall together: column 0 spans 420 to 675 and column 1
    // starts at 660.
    for (int col = 0; col < 10; ++col) {
        makeAlf(col, 420 + 240 * col, 300, columnLetter(col));
        makeAlf(10 + col, 420 + 240 * col, 2940, columnLetter(col));
    }
    for (int row = 0; row < 10; ++row) {
        makeAlf(20 + row, 180, 540 + 240 * row, QString::number(row + 1));
        makeAlf(30 + row, 2820, 540 + 240 * row, QString::number(row + 1));
    }
    makeAlf(40, 180, 300, QString());
    makeAlf(41, 2820, 300, QString());
    makeAlf(42, 180, 2940, QString());
    makeAlf(43, 2820, 2940, QString());

    // The statistics block lies where the bars wait, below them in the drawing order.
    statusBlock = new Panel(this, QStringLiteral("FrameStatus%1").arg(suffix), QString(), false);
    statusBlock->setGeometry(pxRect(180, 3300, 2955, 1035));
    statusBlock->hide();
    const QString st = QStringLiteral("LabelStatus") + suffix;
    auto caption = [&](const QString& name, const QString& text, QRect r, Qt::Alignment al) {
        auto* l = new SeaLabel(statusBlock, name);
        // A value is made after its caption and overlaps it: both end at 1155 twips, the value
        // starting at 900. An opaque value would blot out the end of a long caption.
        l->setOpaque(false);
        l->setGeometry(r);
        l->setText(text);
        l->setAlignment(al);
        return l;
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    statusCaptions[3] = caption(indexed(st, 3), QCoreApplication::translate("Tarnok", "Выстрелы"),
                                pxRect(0, 0, 1155, 195), Qt::AlignCenter);
    statusCaptions[4] = caption(indexed(st, 4), QCoreApplication::translate("Tarnok", "Корабли"),
                                pxRect(1740, 0, 1155, 195), Qt::AlignCenter);
    const std::array<QString, 3> shotNames = {QCoreApplication::translate("Tarnok", "Всего"),
                                              QCoreApplication::translate("Tarnok", "Попаданий"),
                                              QCoreApplication::translate("Tarnok", "Промахов")};
    const std::array<QString, 3> shipNames = {QCoreApplication::translate("Tarnok", "Целые"),
                                              QCoreApplication::translate("Tarnok", "Раненые"),
                                              QCoreApplication::translate("Tarnok", "Убитые")};
    // Rows start at 300, 540 and 780 twips, and the last ends at 975, inside the block's 1035.
    // Slots 0 to 2 of statusCaptions are these rows; 3 and 4 are the headings above.
    for (int r = 0; r < 3; ++r) {
        const double top = 300 + 240 * r;
        const auto i = static_cast<size_t>(r);
        // The caption may run under its right-aligned value, which holds at most three digits.
        statusCaptions[i] = caption(indexed(st, r), shotNames[i], pxRect(0, top, 1155, 195), left);
        statusShots[i] =
            caption(indexed(st + "1", r), QStringLiteral("0"), pxRect(900, top, 255, 195), right);
        shipCaptions[i] =
            caption(indexed(st + "2", r), shipNames[i], pxRect(1740, top, 900, 195), left);
        statusShips[i] =
            caption(indexed(st + "3", r), QStringLiteral("0"), pxRect(2640, top, 255, 195), right);
    }
    auto* sep = new EtchedLine(statusBlock, false);
    sep->setGeometry(px(1440), 0, 2, px(1035));

    if (mine) {
        const std::array<QString, 3> names = {QCoreApplication::translate("Tarnok", "Повернуть"),
                                              QCoreApplication::translate("Tarnok", "Готово"),
                                              QCoreApplication::translate("Tarnok", "Авто")};
        const std::array<QRect, 3> where = {pxRect(1080, 3960, 1095, 315),
                                            pxRect(2220, 3960, 855, 315),
                                            pxRect(180, 3960, 855, 315)};
        for (size_t i = 0; i < 3; ++i) {
            auto* b = new QPushButton(names[i], this);
            b->setObjectName(indexed(QStringLiteral("CommandMe"), static_cast<int>(i)));
            b->setGeometry(where[i]);
            // With tracking on, moves arrive without a button held, which commandHovered needs.
            b->setMouseTracking(true);
            // A click on a button leaves the keyboard focus where it was, so the sea keeps its
            // keys.
            b->setFocusPolicy(Qt::TabFocus);
            commands[i] = b;
        }
    }

    // Bars start lying lengthwise at their homes; render later gives them the place, size and
    // visibility the game says.
    for (int i = 0; i < ShipCount; ++i) {
        auto* bar = new SeaLabel(this, indexed(QStringLiteral("LabelShip") + suffix, i), true);
        bar->setGeometry(pxRect(DefaultShipHomeLeft[static_cast<size_t>(i)],
                                DefaultShipHomeTop[static_cast<size_t>(i)],
                                barLength(ShipSize[static_cast<size_t>(i)]), CellSize));
        bars[static_cast<size_t>(i)] = bar;
    }

    if (mine) {
        nameLabel = new SeaLabel(this, QStringLiteral("LabelMeName"));
        nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        nameLabel->setText(QStringLiteral(" ") + defaultPlayerName() + QStringLiteral(" "));
        // Its width follows the name; the window measures it when first exposed.
        nameLabel->setGeometry(px(90), 0, 0, px(195));
    } else {
        noShoot = new QWidget(this);
        noShoot->setObjectName(QStringLiteral("ImageNoShoot"));
        // It spans the sea with its border labels: the right-hand numbers end at 2820 + 255 = 3075
        // = 180 + 2895. Being lowered, it lies beneath them all.
        noShoot->setGeometry(pxRect(180, 300, 2895, 2895));
        noShoot->lower();
    }

    // Filters go on last, when the arrays that eventFilter searches are filled. The buttons are
    // made for my side alone, hence the null test in their loop.
    for (auto* c : cells)
        c->installEventFilter(this);
    for (auto* a : alf)
        a->installEventFilter(this);
    for (auto* b : bars)
        b->installEventFilter(this);
    for (auto* b : commands)
        if (b) b->installEventFilter(this);
    if (nameLabel) nameLabel->installEventFilter(this);
    back->installEventFilter(this);
}

// Returning true ends the event here; returning false or the base's answer lets the watched widget
// have it. The sea's background is handled first because it alone is watched for keys and focus.
bool SidePanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == back) {
        // The handler's answer decides whether the key is used up. Focus changes are reported but
        // still passed on, so the label handles them as usual.
        if (type == QEvent::KeyPress && onSeaKey) return onSeaKey(static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusIn) emit seaFocusIn(static_cast<QFocusEvent*>(event)->reason());
        if (type == QEvent::FocusOut) emit seaFocusOut();
        return Panel::eventFilter(watched, event);
    }
    const bool move = type == QEvent::MouseMove;
    const bool press = type == QEvent::MouseButtonPress;
    const bool release = type == QEvent::MouseButtonRelease;
    const bool doubleClick = type == QEvent::MouseButtonDblClick;
    if (!move && !press && !release && !doubleClick) return Panel::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF pos = mouse->position();
    // Twips of the document: a pixel of the window is 15 twips over the zoom.
    const double zoom = zoomOf(this);
    // The position is relative to the watched label, not to the panel, as ShipDrag expects for a
    // point inside a bar. Pixel 10 is 150 twips at zoom 1 and 75 at zoom 2.
    const auto x = static_cast<Single>(twipsAt(qFloor(pos.x()), zoom));
    const auto y = static_cast<Single>(twipsAt(qFloor(pos.y()), zoom));

    // Cells, border labels, bars and the name keep their mouse events: passed on
    // to the panel and the window behind, a press would count as one on the bare
    // window.
    // A press on a cell or a bar gives the sea the focus.
    if (press && (cellIndex(watched) >= 0 || barIndex(watched) >= 0) &&
        (back->focusPolicy() & Qt::ClickFocus) && !back->hasFocus())
        back->setFocus(Qt::MouseFocusReason);
    if (int i = cellIndex(watched); i >= 0) {
        // Qt follows a control shown or moved under a resting pointer (the aim's
        // frame) with a move of its own; only the pointer's own moves take the
        // keyboard's aim away.
        const bool pointerMoved = mouse->globalPosition() != lastPointer_;
        if (move) lastPointer_ = mouse->globalPosition();
        // The frame's own appearance can cause a move at an unchanged global position; taken for a
        // hover, it would drop the aim just set by the keyboard. With no aim shown there is
        // nothing to lose, so any move counts.
        if (move && (pointerMoved || !aimShown_)) emit cellHovered(i);
        // Qt delivers the second press of a double click as a double click event, so a quick
        // double click on a cell reports one press.
        if (press) emit cellPressed(i, mouse->button(), x, y);
        return true;
    }
    if (int i = barIndex(watched); i >= 0) {
        if (press) emit barPressed(i, mouse->button(), x, y);
        // A move carries no button of its own, so the held buttons are passed instead. Qt keeps
        // sending moves and the release to the bar that was pressed, even when the pointer has
        // left it.
        if (move) emit barMoved(i, mouse->buttons(), x, y);
        if (release) emit barReleased(i, mouse->button());
        return true;
    }
    if (alfIndex(watched) >= 0) {
        if (move) emit borderHovered();
        return true;
    }
    if (watched == nameLabel) {
        if (move) emit nameHovered();
        if (doubleClick) emit nameDoubleClicked();
        return true;
    }
    for (size_t i = 0; i < commands.size(); ++i)
        if (watched == commands[i]) {
            if (move && commands[i]->isEnabled()) emit commandHovered(static_cast<int>(i));
            // The button must still see its mouse events, or it could not be clicked. A disabled
            // one reports no hover.
            return false;
        }
    return Panel::eventFilter(watched, event);
}

void SidePanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void SidePanel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // Only the frame's own area: moves that its inner panels pass on are not its.
    if (!childAt(event->position().toPoint())) emit panelHovered();
}

// The colour is also remembered, because the name's edit box may not exist yet; makeNameEdit calls
// back here to colour it.
void SidePanel::setSideColor(const QColor& c) {
    setCaptionColor(c);
    for (auto* l : statusCaptions)
        l->setFore(c);
    for (auto* l : statusShots)
        l->setFore(c);
    for (auto* l : shipCaptions)
        l->setFore(c);
    for (auto* l : statusShips)
        l->setFore(c);
    if (nameLabel) nameLabel->setFore(c);
    sideColor_ = c;
    if (nameEdit_) {
        QPalette pal = nameEdit_->palette();
        pal.setColor(QPalette::Text, c);
        nameEdit_->setPalette(pal);
    }
}

// The palette is held by address, so it must outlive its use here, and a change made inside the
// same object goes unnoticed. Cells and bars keep their old colours until render is called.
void SidePanel::setBoardPalette(const BoardPalette& palette) {
    if (&palette == palette_) return;
    palette_ = &palette;
    back->setBack(toQColor(palette.sea()));
    for (auto* a : alf)
        a->setColors(toQColor(palette.borderText()), toQColor(palette.border()));
    if (aimFrame_) aimFrame_->setRings(palette.aimOuter(), palette.aimInner());
    // Every cell is given its colours again at the next render.
    lookKnown_.fill(false);
}

// Later calls return the same box. The adversary's panel never makes one, so callers must allow
// for null there.
QLineEdit* SidePanel::makeNameEdit() {
    if (nameEdit_ || !mine_) return nameEdit_;
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("TextMeName(1)"));
    place(nameEdit_, pxRect(120, 0, 2955, 195));
    nameEdit_->hide();
    if (sideColor_) setSideColor(*sideColor_);
    return nameEdit_;
}

// Can be called after any change of state: cells that look the same are skipped, so a shot that
// alters one cell sets the text and colours of one label.
void SidePanel::render(const Side& side, const std::array<TwipRect, ShipCount>& barRects) {
    for (size_t i = 0; i < CellCount; ++i) {
        const CellLook& look = side.Look[i];
        const ShownCell shown{look.Text, palette_->cellFore(look, side),
                              palette_->cellBack(look, side)};
        // The known flag is needed beside the comparison: before the first render, or after a
        // palette change, a stored look that happens to match proves nothing about the label.
        if (lookKnown_[i] && shownLook_[i] == shown) continue;
        SeaLabel* c = cells[i];
        c->setText(markText(shown.text));
        c->setColors(toQColor(shown.fore), toQColor(shown.back));
        shownLook_[i] = shown;
        lookKnown_[i] = true;
        namesDirty_ = true;
    }
    for (size_t i = 0; i < ShipCount; ++i) {
        const ShipBar& b = side.Bar[i];
        SeaLabel* bar = bars[i];
        const QRect r = pxRect(barRects[i]);
        // Compared in the document's own pixels, so a change of zoom alone does not count as a
        // moved bar.
        if (documentRect(bar) != r) {
            place(bar, r);
            namesDirty_ = true;
        }
        bar->setBack(toQColor(palette_->barColor(side, static_cast<int>(i))));
        // Asked relative to the panel: while the window itself is hidden, isVisible() would be
        // false for a bar that is meant to show.
        if (bar->isVisibleTo(this) != b.Visible) {
            bar->setVisible(b.Visible);
            namesDirty_ = true;
        }
    }
    // Told once, after both loops, so that the names are worked out from cells and bars that agree
    // with each other.
    tellChanges();
    if (!statusKnown_ || !(shownStatus_ == side.Status)) {
        const GameStatus& s = side.Status;
        statusShots[0]->setText(QString::number(s.Shots));
        statusShots[1]->setText(QString::number(s.Hits));
        statusShots[2]->setText(QString::number(s.Misses));
        statusShips[0]->setText(QString::number(s.ShipsWhole));
        statusShips[1]->setText(QString::number(s.ShipsWounded));
        statusShips[2]->setText(QString::number(s.ShipsKilled));
        shownStatus_ = s;
        statusKnown_ = true;
    }
}

void SidePanel::tellChanges() {
    // Names are worked out only for a listening assistive technology.
    if (!namesDirty_ || !accessibilityListening()) return;
    namesDirty_ = false;
    seaNamesChanged(this);
}

// The aim moves even while its frame is hidden, and shows at the new cell later. It is announced
// only when this sea has the focus; a cell off the board leaves it unchanged.
void SidePanel::setAimCell(int cell) {
    if (cell < 0 || cell >= CellCount || cell == aim_) return;
    aim_ = cell;
    placeAim();
    if (back->hasFocus() && accessibilityListening()) seaAimMoved(this);
}

void SidePanel::showAim(bool shown) {
    if (shown == aimShown_) return;
    aimShown_ = shown;
    if (shown && !aimFrame_) {
        aimFrame_ = new AimFrame(this);
        aimFrame_->setRings(palette_->aimOuter(), palette_->aimInner());
    }
    placeAim();
}

void SidePanel::placeAim() {
    if (!aimFrame_) return;
    if (!aimShown_) {
        aimFrame_->hide();
        return;
    }
    place(aimFrame_, pxRect(cellLeft(aim_), cellTop(aim_), CellSize, CellSize));
    aimFrame_->show();
    // Raised at each placing, since the frame may have been made before, or lie beneath, widgets
    // raised since.
    aimFrame_->raise();
}

// Restores the frame to the top after other children were raised, without moving it or showing a
// hidden one.
void SidePanel::raiseAim() {
    if (aimFrame_ && aimShown_) aimFrame_->raise();
}

// Repeated calls with the same value are dropped, so a listener hears of real changes alone.
void SidePanel::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (accessibilityListening()) seaBusyChanged(this);
}

int SidePanel::cellIndex(const QObject* o) const {
    return indexOf(cells, o);
}
int SidePanel::alfIndex(const QObject* o) const {
    return indexOf(alf, o);
}
int SidePanel::barIndex(const QObject* o) const {
    return indexOf(bars, o);
}

} // namespace tarnok
