/*
 * Builds a fixed-size modal box at the zoom its owner has when the box is made, and supplies the
 * texts shown in it. The constructor sets the font first, then places the child widgets, and ends
 * with ShowMemory(), which fills the memory label. A press on the mail label comes back through
 * eventFilter(), while Enter, Escape and a click on the button all end in accept(). aboutRunner()
 * holds the call that shows the box.
 */
#include "AboutDialog.h"

#include "HelpFile.h"
#include "Icon.h"
#include "Language.h"
#include "Toolkit.h"
#include "Twips.h"
#include "WindowFrame.h"
#include "Zoom.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <unistd.h>

namespace tarnok {

namespace {

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// One half of the etched separator, a one-pixel line in a palette colour, at a zoom.
QWidget* addLine(QWidget* parent, const QString& name, QPalette::ColorRole role, int dy,
                 double zoom) {
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    // The widget draws nothing of its own: its auto-filled background uses the Window role, so the
    // wanted colour is stored there.
    pal.setColor(QPalette::Window, parent->palette().color(role));
    line->setPalette(pal);
    const QRect r = zoomed(pxRect(960, 1920, 4620 - 960, 0), zoom);
    const int width = lineWidth(zoom);
    line->setGeometry(r.x(), r.y() + dy * width, r.width(), width);
    return line;
}

} // namespace

QString applicationVersion() {
    return QStringLiteral(TARNOK_VERSION);
}

QString versionLine(const QString& executable, const QString& version) {
    // Both values go into one arg() call, so a "%2" in the executable's name stays as it is and is
    // not replaced by the version.
    return QCoreApplication::translate("Tarnok", "%1  Версия %2").arg(executable, version);
}

QLocale windowLocale(Language language) {
    // Any language but English gets the Russian locale.
    return QLocale(language == Language::English ? QLocale::English : QLocale::Russian);
}

QString memoryLine(std::uint64_t bytes, const QLocale& locale) {
    return QCoreApplication::translate("Tarnok", "Доступная физическая память: %1 КБ")
        .arg(locale.toString(static_cast<qulonglong>(bytes / 1024)));
}

std::uint64_t totalPhysicalMemory() {
    // sysconf() gives -1 when it has no answer; either call failing makes the total 0.
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, as the product may not fit a 32-bit long: 1048576 pages of 4096
    // bytes make 4294967296.
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

AboutDialog::AboutDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FormAbout"));
    // A fixed border with the caption only: no system menu, no minimise or
    // maximise (on X11 see showEvent).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    keepFromMinimising(this);
    // The box is a window of its own and does not take the owner's face by
    // itself, nor its zoom: it is laid out at the zoom the window has now.
    const double zoom = chosenZoomOf(owner);
    const auto at = [zoom](const QRect& r) { return zoomed(r, zoom); };
    // Must come before the labels are made: they inherit this font, and titleFont and linkFont
    // start from font().
    if (owner) setFont(fontAt(owner->font(), zoom));
    setFixedSize(zoomed(px(4755), zoom), zoomed(px(3330), zoom));
    setWindowTitle(QCoreApplication::translate("Tarnok", "О программе %1").arg(applicationTitle()));

    auto* picture = addLabel(this, QStringLiteral("Picture1"), QString());
    const QRect pictureRect = at(pxRect(180, 240, 540, 540));
    picture->setGeometry(pictureRect);
    picture->setPixmap(applicationIcon().pixmap(pictureRect.size(), devicePixelRatio()));

    auto* label1 = addLabel(this, QStringLiteral("Label1"), applicationTitle());
    label1->setGeometry(at(pxRect(960, 240, 2910, 300)));
    label1->setWordWrap(true);
    QFont titleFont = font();
    // This size replaces the zoomed one taken from font(), so the zoom is applied here again: 18
    // points at zoom 1.5.
    titleFont.setPointSizeF(12 * zoom);
    titleFont.setBold(true);
    label1->setFont(titleFont);

    // The executable's own name, as a person starts it.
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    addLabel(this, QStringLiteral("Label4"), versionLine(executable, applicationVersion()))
        ->setGeometry(at(pxRect(960, 840, 2895, 195)));
    addLabel(this, QStringLiteral("Label3"),
             QCoreApplication::translate("Tarnok", "© 2026 Разработчики Тарнока"))
        ->setGeometry(at(pxRect(960, 1140, 2895, 195)));
    addLabel(this, QStringLiteral("Label2"), QStringLiteral("E-mail:"))
        ->setGeometry(at(pxRect(960, 1440, 555, 255)));

    // The label's text doubles as the address: eventFilter() puts it after "mailto:", so any
    // wording added here would end up in the link.
    labelMailTo_ = addLabel(this, QStringLiteral("LabelMailTo"), QString::fromUtf16(MakerMail));
    QFont linkFont = font();
    linkFont.setUnderline(true);
    labelMailTo_->setFont(linkFont);
    QPalette linkPalette = labelMailTo_->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    labelMailTo_->setPalette(linkPalette);
    labelMailTo_->setCursor(Qt::PointingHandCursor);
    labelMailTo_->setToolTip(QCoreApplication::translate("Tarnok", "Отправить сообщение"));
    labelMailTo_->move(zoomed(px(1560), zoom), zoomed(px(1440), zoom));
    // Sized after the link font is set, so that the area taking clicks fits the text.
    labelMailTo_->adjustSize();
    labelMailTo_->installEventFilter(this);

    addLine(this, QStringLiteral("Line1"), QPalette::Dark, 0, zoom);
    addLine(this, QStringLiteral("Line2"), QPalette::Light, 1, zoom);

    labelMemory_ = addLabel(this, QStringLiteral("LabelMemory"), QString());
    labelMemory_->move(zoomed(px(960), zoom), zoomed(px(2160), zoom));

    command1_ = new QPushButton(QCoreApplication::translate("Tarnok", "ОК"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(at(pxRect(3180, 2880, 1455, 315)));
    command1_->setDefault(true);
    command1_->setAutoDefault(true);
    command1_->setFocus();
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);

    ShowMemory();
}

void AboutDialog::ShowMemory() {
    labelMemory_->setText(memoryLine(totalPhysicalMemory(), windowLocale(currentLanguage())));
    labelMemory_->adjustSize();
}

// Sees the label's events before the label does. Every mouse press on it is consumed, but only the
// left button opens the link, and only when desktopOpener() holds something to call.
bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == labelMailTo_ && event->type() == QEvent::MouseButtonPress) {
        // A failure to open the link is not reported.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && desktopOpener())
            desktopOpener()(QUrl(QStringLiteral("mailto:") + labelMailTo_->text()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    askCaptionOnlyFrame(this);
}

void AboutDialog::keyPressEvent(QKeyEvent* event) {
    // Escape presses "ОК" as Enter does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() leads to accept(), where QDialog's own Escape handling would call reject().
        // Escape with a modifier held is left to QDialog.
        command1_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The runner is made on the first call and returned by reference, so assigning to it changes how
// the box is shown for the rest of the process.
AboutRunner& aboutRunner() {
    static AboutRunner runner = [](AboutDialog& box) { box.exec(); };
    return runner;
}

} // namespace tarnok
