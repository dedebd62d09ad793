/*
 * Checks the choice of language, the translation file and the texts of live windows, mainly in
 * English. A test first puts a LanguageScope in place and makes its windows after it, so that they
 * are built in that language. The long walks hand each screen to RussianFinder, which collects
 * Cyrillic texts, while RealBoxes lets the game's modal boxes appear, reads them and presses a
 * button. The last test plays against a second program in Russian and compares what both sides
 * report. The saved real dialogs, the current dialogs and the installed translation are shared by
 * the whole process, so objects that replace them must be destroyed in the reverse order of their
 * making.
 */
#include "TestEnglish.h"

#include "UiFixture.h"
#include "core/Cp1251.h"
#include "core/Random.h"
#include "net/CuttingProxy.h"
#include "net/NetworkGame.h"
#include "net/Protocol.h"
#include "settings/SettingsFile.h"
#include "ui/AboutDialog.h"
#include "ui/NetworkModule.h"
#include "ui/SeaAccessible.h"
#include "ui/SidePanel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <set>

using namespace tarnok;
using namespace tarnok::test;

// Makes the enum known to Qt's meta-type system, through which the Language columns of the data
// tables are stored and fetched again by QFETCH. The macro has to stand outside any namespace,
// hence its place here and the full name of the type.
Q_DECLARE_METATYPE(tarnok::Language)

namespace {

// A text of the game in the language now installed.
QString shown(const char* russian) {
    // The lookup happens at the call, so an expected text must be asked for while the test's
    // LanguageScope is alive. When no translation exists, translate gives back the Russian source
    // itself. A comparison with shown() alone would then still pass, which is why tests also look
    // for Cyrillic or compare with an English literal.
    return QCoreApplication::translate("Tarnok", russian);
}

// Goes by the Unicode script of the character and not by a range of Russian letters, so other
// Cyrillic letters count too. Digits, blanks and punctuation belong to no single script and are
// not counted: "%1: 5" gives false, "A1" gives false, and "А1" with a Cyrillic first letter gives
// true although it looks the same.
bool hasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// The result serves messages only. An object without a name is told by its class, so several
// unnamed controls of one class share the same description.
QString describe(const QObject* o) {
    if (!o) return QStringLiteral("<none>");
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                     : o->objectName();
}

// Reads everything a window shows or says to a screen reader and keeps each
// text that holds Cyrillic. What is data — a name typed or received, a chat
// message, the wire's suffix — is allowed only in the controls named for it,
// and only as the values the test itself put there.
class RussianFinder {
public:
    // The controls that show data: the person's name (label, both name boxes),
    // the side panels (their caption and accessible name say whose sea it is),
    // the Admirals table's names, the chat's two boxes and the address boxes;
    // and what the window tells a screen reader, which reads the Admirals table.
    QStringList dataControls = {QStringLiteral("LabelMeName"),
                                QStringLiteral("TextMeName(0)"),
                                QStringLiteral("TextMeName(1)"),
                                QStringLiteral("FrameMe"),
                                QStringLiteral("FrameAdver"),
                                QStringLiteral("TextMessageFromMe"),
                                QStringLiteral("TextMessageFromAdver"),
                                QStringLiteral("TextIPAdver"),
                                QStringLiteral("TextIPMe"),
                                QStringLiteral("AnnouncerText")};
    // The data values; none to begin with, so any Cyrillic is found.
    QStringList dataValues;
    // Entries have the form place: "text". Tests join this list into their failure message and
    // require it to be empty at the end.
    QStringList found;
    int texts = 0; // texts read, so that a walk that saw nothing shows

    // The names in the Admirals table may be a player's, so each row's name box joins the data
    // controls. Rows are counted from 1, as in TextLiders(1).
    RussianFinder() {
        for (int row = 1; row <= LiderRows; ++row)
            dataControls << QStringLiteral("TextLiders(%1)").arg(row);
    }

    // Takes one text and the object it belongs to. For a data control the allowed values are cut
    // out first and only the remainder is judged. With the allowed values "Капитан" and " (сеть)",
    // the caption "Капитан (сеть)" leaves nothing and passes, while the same text in any other
    // control is reported. A null owner gets no such allowance.
    void look(const QString& where, const QObject* owner, const QString& text) {
        if (text.isEmpty()) return;
        ++texts;
        QString rest = text;
        if (owner && dataControls.contains(owner->objectName())) {
            QStringList values = dataValues;
            // The longest value goes first because one value may be part of another. With "Иван"
            // and "Иван Крузенштерн", removing the short one first would leave " Крузенштерн"
            // behind, and the long value would no longer match.
            std::sort(values.begin(), values.end(),
                      [](const QString& a, const QString& b) { return a.size() > b.size(); });
            for (const QString& v : values)
                rest.remove(v);
        }
        if (hasCyrillic(rest)) {
            // The entry quotes the whole text and not the remainder, so that the control can be
            // recognised in the message. A text met again at the same place is kept once, since
            // one walk may reach the same control or action by several ways.
            const QString entry = QStringLiteral("%1: \"%2\"").arg(where, text);
            if (!found.contains(entry)) found << entry;
        }
    }

    // Everything of the windows at one step of a game; what is found there is
    // told with the step's name.
    void step(const char* name, std::initializer_list<QWidget*> windows) {
        // Earlier finds are set aside so that the step's name is put only before the new ones. The
        // check for duplicates in look() therefore sees just this step, and a text that stays
        // wrong through three steps is listed three times, once with each step's name.
        const QStringList before = found;
        found.clear();
        for (QWidget* w : windows)
            all(w);
        for (QString& entry : found)
            entry.prepend(QLatin1String(name) + QStringLiteral(" — "));
        // The older finds come first again, which keeps the list in the order of the game.
        found = before + found;
    }

    // The window, its controls, menus, context menus and accessible tree.
    void all(QWidget* top) {
        // The four walks overlap on purpose: a button's text, for example, can be met as a
        // widget's text and again as an accessible name. Each walk also reaches texts the others
        // do not, such as the context menus, which do not exist until they are asked for.
        widgets(top);
        actions(top);
        contextMenus(top);
        accessible(top);
    }

    void widgets(QWidget* top) {
        // findChildren goes down through all levels but does not include the object it starts
        // from, so the window itself is put in front. Otherwise its title and tool tip would go
        // unread.
        QList<QWidget*> list = top->findChildren<QWidget*>();
        list.prepend(top);
        for (QWidget* w : list) {
            const QString at = describe(w);
            if (w->isWindow()) look(at + QStringLiteral(" title"), w, w->windowTitle());
            look(at + QStringLiteral(" tool tip"), w, w->toolTip());
            look(at + QStringLiteral(" status tip"), w, w->statusTip());
            look(at + QStringLiteral(" what's this"), w, w->whatsThis());
            look(at + QStringLiteral(" accessible name"), w, w->accessibleName());
            look(at + QStringLiteral(" accessible description"), w, w->accessibleDescription());
            // Each qobject_cast gives null for a widget of another class, so a widget is asked
            // only for the texts its class has. The casts are separate ifs and not a chain,
            // because a widget may fit more than one of them.
            if (auto* l = qobject_cast<QLabel*>(w)) look(at, w, l->text());
            if (auto* b = qobject_cast<QAbstractButton*>(w)) look(at, w, b->text());
            if (auto* g = qobject_cast<QGroupBox*>(w)) look(at, w, g->title());
            if (auto* s = qobject_cast<SeaLabel*>(w)) look(at, w, s->text());
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                look(at, w, e->text());
                look(at + QStringLiteral(" placeholder"), w, e->placeholderText());
            }
            if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
                look(at, w, e->toPlainText());
                look(at + QStringLiteral(" placeholder"), w, e->placeholderText());
            }
            if (auto* m = qobject_cast<QMenu*>(w))
                look(at + QStringLiteral(" title"), w, m->title());
            // The caption is read through the property system, which needs no knowledge of the
            // widget's class. A widget without such a property returns an invalid QVariant and is
            // passed over.
            const QVariant caption = w->property("caption");
            if (caption.isValid()) look(at + QStringLiteral(" caption"), w, caption.toString());
        }
    }

    void actions(QWidget* top) {
        // Actions are gathered from three sides: those owned somewhere below the window, those
        // listed in its menus, and those on its menu bar. A menu may show an action that is owned
        // elsewhere, which the first search alone would miss. An action found twice is read twice,
        // which raises the count of texts but adds no second entry to the finds.
        QList<QAction*> list = top->findChildren<QAction*>();
        for (QMenu* m : top->findChildren<QMenu*>())
            list += m->actions();
        if (auto* mw = qobject_cast<QMainWindow*>(top); mw && mw->menuWidget())
            list += mw->menuWidget()->actions();
        for (QAction* a : list) {
            const QString at = QStringLiteral("action ") + describe(a);
            look(at, a, a->text());
            look(at + QStringLiteral(" tool tip"), a, a->toolTip());
            look(at + QStringLiteral(" status tip"), a, a->statusTip());
            look(at + QStringLiteral(" what's this"), a, a->whatsThis());
            // When an action has no icon text or tool tip of its own, Qt derives it from the
            // action's text, so one text without a translation can appear here as several finds.
            look(at + QStringLiteral(" icon text"), a, a->iconText());
            if (a->menu()) actionsOf(a->menu(), at);
        }
    }

    // The menus a right click offers in each text box (the toolkit's own).
    void contextMenus(QWidget* top) {
        // createStandardContextMenu makes a new menu at each call and leaves it to the caller,
        // hence the unique_ptr. The menu is read without being opened, so no popup gets in the way
        // of the walk. Its items are the toolkit's own, so Cyrillic here points at Qt's
        // translation and not at the game's.
        for (QLineEdit* e : top->findChildren<QLineEdit*>()) {
            std::unique_ptr<QMenu> m(e->createStandardContextMenu());
            actionsOf(m.get(), describe(e) + QStringLiteral(" context menu"));
        }
        for (QPlainTextEdit* e : top->findChildren<QPlainTextEdit*>()) {
            std::unique_ptr<QMenu> m(e->createStandardContextMenu());
            actionsOf(m.get(), describe(e) + QStringLiteral(" context menu"));
        }
    }

    void accessible(QObject* top) {
        // The set lives for one walk only, so a later step reads the whole tree again with the
        // texts it holds by then.
        std::set<QAccessible::Id> seen;
        accessibleFrom(QAccessible::queryAccessibleInterface(top), describe(top), seen, 0);
    }

private:
    // Follows submenus by recursion and builds the place as a path, so that a find in a nested
    // menu shows the way to it, with " / " between the levels. The null check covers a text box
    // that gives no context menu.
    void actionsOf(QMenu* menu, const QString& at) {
        if (!menu) return;
        look(at + QStringLiteral(" title"), menu, menu->title());
        for (QAction* a : menu->actions()) {
            look(at + QStringLiteral(" / ") + describe(a), a, a->text());
            look(at + QStringLiteral(" / ") + describe(a) + QStringLiteral(" tool tip"), a,
                 a->toolTip());
            if (a->menu()) actionsOf(a->menu(), at + QStringLiteral(" / ") + describe(a));
        }
    }

    // Reads four kinds of text from an accessible object and goes on to its children. The name of
    // the nearest named object is handed down, so an unnamed child is reported under its parent's
    // name.
    void accessibleFrom(QAccessibleInterface* i, const QString& at, std::set<QAccessible::Id>& seen,
                        int depth) {
        // A missing or dead interface ends the branch. The depth limit and the set of ids together
        // keep the walk finite even if the tree leads back to an object already read.
        if (!i || !i->isValid() || depth > 16) return;
        if (!seen.insert(QAccessible::uniqueId(i)).second) return;
        QObject* owner = i->object();
        const QString here = owner && owner->objectName().isEmpty() ? at : describe(owner);
        for (const auto& [kind, name] :
             {std::pair{QAccessible::Name, "name"},
              std::pair{QAccessible::Description, "description"},
              std::pair{QAccessible::Help, "help"}, std::pair{QAccessible::Value, "value"}})
            look(QStringLiteral("accessible %1 of %2").arg(QLatin1String(name), here), owner,
                 i->text(kind));
        const int n = i->childCount();
        for (int k = 0; k < n; ++k)
            accessibleFrom(i->child(k), here, seen, depth + 1);
    }
};

// The functions that show the game's message boxes for real, saved before any
// recorder took their place.
Dialogs& realDialogs() {
    // The copy is taken at the first call and stays the same from then on. That first call must
    // therefore come before anything replaces dialogs(), or the "real" functions would be a
    // recorder's. initTestCase sees to it.
    static Dialogs d = dialogs();
    return d;
}

// The game's message boxes shown for real, each read while it is up and then
// answered with its own buttons. Made after a window's recorder, gone before it.
class RealBoxes {
public:
    // Saves the functions in force, which may be a DialogRecorder's, and puts its own in their
    // place. These functions hold a pointer to this object. So the object must not be copied, and
    // its destructor must put the old ones back before the recorder beneath it goes away.
    explicit RealBoxes(RussianFinder* finder = nullptr) : saved_(dialogs()), finder_(finder) {
        dialogs().askYesNo = [this](QWidget* parent, const QString& text) {
            questions << text;
            // The watcher has to be started before the box is shown, because the call below
            // returns only when the box has been answered. Its timer then fires inside the event
            // loop of the box.
            watch(true);
            return realDialogs().askYesNo(parent, text);
        };
        dialogs().inform = [this](QWidget* parent, const QString& text, BoxIcon icon) {
            boxes << text;
            watch(false);
            realDialogs().inform(parent, text, icon);
        };
    }
    ~RealBoxes() { dialogs() = saved_; }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

    bool answer = false;        // Yes or No to every question
    QStringList questions;      // texts asked
    QStringList boxes;          // texts of the OK-only boxes
    QStringList captions;       // every box's caption, in order
    QList<QStringList> buttons; // every box's buttons, without their mnemonics

private:
    // Answers one box. The timer looks every 5 ms for a visible message box that is the active
    // modal widget, and simply tries again while there is none. The answer is taken from the
    // member at that moment, so a test can change it at any time before the box comes up.
    void watch(bool question) {
        auto* timer = new QTimer(qApp);
        timer->setInterval(5);
        // The timer is also the context object of the connection, so the lambda goes when the
        // timer does.
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, question] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            // Stopped before the box is read and answered, so that another tick cannot treat the
            // same box a second time. The timer is deleted later and not at once, since this code
            // runs from its own signal.
            timer->stop();
            timer->deleteLater();
            captions << box->windowTitle();
            QStringList names;
            for (QAbstractButton* b : box->buttons())
                names << b->text().remove(u'&');
            // The order of the buttons in a message box depends on the platform's style, so the
            // names are sorted before they are kept. Expected lists must be sorted too: "No",
            // "Yes" and not "Yes", "No".
            names.sort();
            buttons << names;
            if (finder_) finder_->all(box);
            // The box is read first and pressed afterwards, since the press closes it.
            QAbstractButton* press = question
                                         ? box->button(answer ? QMessageBox::Yes : QMessageBox::No)
                                         : box->button(QMessageBox::Ok);
            // A box without the expected button is dismissed instead. Left open, it would hold the
            // test in the modal call for good; now the test goes on and the list of buttons shows
            // what was wrong.
            if (press)
                press->click();
            else
                box->reject();
        });
        timer->start();
    }

    Dialogs saved_;
    RussianFinder* finder_;
};

QPushButton* connectButton(FormMain& w) {
    return w.findChild<QPushButton*>(QStringLiteral("CommandConnection"));
}

void chooseClient(FormMain& w) {
    QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("OptionServer(1)")),
                      Qt::LeftButton);
}

// A missing interface gives a text that no expectation matches, so the comparison fails with a
// readable message and a null pointer is not followed.
QString accessibleName(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The cell is the index of a child of the sea's accessible object, counted from 0;
// textsFollowTheLanguage expects child 0 to be called A1. A missing sea and a missing child both
// end in "<no cell>".
QString cellName(FormMain& w, bool mine, int cell) {
    QAccessibleInterface* sea = QAccessible::queryAccessibleInterface(w.findChild<QWidget*>(
        mine ? QStringLiteral("LabelMeBack") : QStringLiteral("LabelAdverBack")));
    QAccessibleInterface* c = sea ? sea->child(cell) : nullptr;
    return c ? c->text(QAccessible::Name) : QStringLiteral("<no cell>");
}

// Opens each menu of the menu bar and each of its submenus as a person does and
// reads it while it is open.
void openEveryMenu(FormMain& w, RussianFinder& finder) {
    // A std::function, because the lambda calls itself for submenus and needs a name it can
    // capture. The captures are by reference, which is enough as all calls end before this
    // function does.
    std::function<void(QMenu*)> open = [&](QMenu* menu) {
        // popup() returns at once, unlike exec(), so the menu can be read here while it is open. A
        // submenu is opened while its parent is still up, and the parent is hidden after its last
        // submenu.
        menu->popup(w.mapToGlobal(QPoint(10, 10)));
        // Inside a lambda QVERIFY returns from the lambda only. The failure is recorded, but the
        // loops outside go on, so a caller cannot take a return from this function as success.
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        finder.widgets(menu);
        finder.accessible(menu);
        for (QAction* a : menu->actions())
            if (a->menu()) open(a->menu());
        menu->hide();
    };
    for (QAction* top : w.menuBar()->actions())
        if (top->menu()) open(top->menu());
}

// Reads the About box while it is up, opened from its menu item.
void readAbout(FormMain& w, RussianFinder& finder) {
    // The runner decides how the About box is run. For the length of one menu action it is
    // replaced by one that opens the box without blocking, reads it and closes it, then the former
    // runner is put back. The action must run the box before trigger() returns, since the lambda
    // refers to local variables.
    const AboutRunner saved = aboutRunner();
    bool shown = false;
    aboutRunner() = [&](AboutDialog& about) {
        about.open();
        shown = QTest::qWaitForWindowExposed(&about);
        finder.all(&about);
        about.done(QDialog::Rejected);
    };
    action(w, QStringLiteral("MnuHelpAbout"))->trigger();
    aboutRunner() = saved;
    // This check also proves that the menu item reached the runner at all. If it had not, the flag
    // would still be false and nothing of the box would have been read.
    QVERIFY(shown);
}

QString peerProgram() {
    return QStringLiteral(TARNOK_WINDOW_PEER);
}

} // namespace

void TestEnglish::initTestCase() {
    realDialogs(); // saved while no recorder stands in for them
    installSeaAccessibility();
}

// The rows fix the rule: LANGUAGE goes before LC_ALL, then LC_MESSAGES, then LANG, and an empty
// variable counts as unset. The first one with a value decides: ru, C and POSIX give Russian,
// another language gives English, and nothing at all gives Russian. In the rows on precedence the
// variable that should lose mostly names the other language, so that a wrong order changes the
// result.
void TestEnglish::languageFromEnvironment_data() {
    // Each variable as "NAME=value"; what is not listed is unset.
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<Language>("language");
    const auto ru = Language::Russian;
    const auto en = Language::English;
    QTest::newRow("nothing set") << QStringList() << ru;
    QTest::newRow("LANG=C") << QStringList{"LANG=C"} << ru;
    QTest::newRow("LANG=POSIX") << QStringList{"LANG=POSIX"} << ru;
    QTest::newRow("LANG=C.UTF-8") << QStringList{"LANG=C.UTF-8"} << ru;
    QTest::newRow("LANG=ru_RU.UTF-8") << QStringList{"LANG=ru_RU.UTF-8"} << ru;
    QTest::newRow("LANG=ru") << QStringList{"LANG=ru"} << ru;
    // Only the part before the territory, the encoding or the modifier counts: ru_UA.KOI8-U is
    // "ru" and therefore Russian, whereas uk_UA.UTF-8 is "uk" and therefore English.
    QTest::newRow("LANG=ru_UA.KOI8-U") << QStringList{"LANG=ru_UA.KOI8-U"} << ru;
    QTest::newRow("LANG=en_US.UTF-8") << QStringList{"LANG=en_US.UTF-8"} << en;
    QTest::newRow("LANG=de_DE") << QStringList{"LANG=de_DE"} << en;
    QTest::newRow("LANG=uk_UA.UTF-8") << QStringList{"LANG=uk_UA.UTF-8"} << en;
    QTest::newRow("LANG=en_GB@euro") << QStringList{"LANG=en_GB@euro"} << en;
    // The language part must be exactly "ru"; a test for the first two letters would wrongly take
    // "rus" for Russian.
    QTest::newRow("LANG=rus (not ru)") << QStringList{"LANG=rus"} << en;
    QTest::newRow("LANG empty") << QStringList{"LANG="} << ru;
    QTest::newRow("LC_MESSAGES over LANG")
        << QStringList{"LC_MESSAGES=en_US.UTF-8", "LANG=ru_RU.UTF-8"} << en;
    QTest::newRow("LC_MESSAGES=ru over LANG=en")
        << QStringList{"LC_MESSAGES=ru_RU.UTF-8", "LANG=en_US.UTF-8"} << ru;
    QTest::newRow("LC_ALL over LC_MESSAGES and LANG")
        << QStringList{"LC_ALL=de_DE.UTF-8", "LC_MESSAGES=ru_RU.UTF-8", "LANG=ru_RU.UTF-8"} << en;
    QTest::newRow("LC_ALL=C over LANG=en") << QStringList{"LC_ALL=C", "LANG=en_US.UTF-8"} << ru;
    QTest::newRow("LC_ALL=ru over LANG=en")
        << QStringList{"LC_ALL=ru_RU.UTF-8", "LANG=en_US.UTF-8"} << ru;
    QTest::newRow("LANGUAGE over all")
        << QStringList{"LANGUAGE=en", "LC_ALL=ru_RU.UTF-8", "LANG=ru_RU.UTF-8"} << en;
    QTest::newRow("LANGUAGE=ru over LANG=en")
        << QStringList{"LANGUAGE=ru", "LANG=en_US.UTF-8"} << ru;
    QTest::newRow("LANGUAGE list, first entry counts")
        << QStringList{"LANGUAGE=de:ru", "LANG=ru_RU.UTF-8"} << en;
    QTest::newRow("LANGUAGE list led by ru")
        << QStringList{"LANGUAGE=ru:en", "LANG=en_US.UTF-8"} << ru;
    // The two leading colons make two empty entries, which are passed over. The first entry with a
    // text is en_GB, so the result is English, although ru follows in the list and LANG is
    // Russian.
    QTest::newRow("LANGUAGE with empty entries")
        << QStringList{"LANGUAGE=::en_GB:ru", "LANG=ru_RU.UTF-8"} << en;
    // A list made of empty entries counts as no list, and the search goes on to LANG. Had it ended
    // here, the result would be Russian, as it is with nothing set.
    QTest::newRow("LANGUAGE of empty entries only falls through")
        << QStringList{"LANGUAGE=::", "LANG=en_US.UTF-8"} << en;
    QTest::newRow("LANGUAGE empty falls through") << QStringList{"LANGUAGE=", "LANG=de_DE"} << en;
    QTest::newRow("LANGUAGE empty, LANG=ru") << QStringList{"LANGUAGE=", "LANG=ru_RU.UTF-8"} << ru;
    QTest::newRow("empty LC_ALL falls through to LANG")
        << QStringList{"LC_ALL=", "LANG=en_US.UTF-8"} << en;
}

void TestEnglish::languageFromEnvironment() {
    QFETCH(QStringList, environment);
    QFETCH(Language, language);
    QHash<QString, QString> env;
    // The entry is split at the first "=" only: the second call takes everything from there to the
    // end. "LANG=" thus becomes the name LANG with an empty value.
    for (const QString& entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    // The function under test gets its variables through this reader, so the test need not change
    // the environment of its own process. A name that is not in the row reads as an empty string.
    const auto read = [&env](const char* name) { return env.value(QString::fromLatin1(name)); };
    QCOMPARE(tarnok::languageFromEnvironment(read), language);
}

// The rows hold the arguments as typed, the expected language as a number and the exact message.
// An int is used for the language because it needs a third value, -1, for "none chosen". A row
// that expects an error also carries -1, but there the test compares only the message.
void TestEnglish::languageFromArguments_data() {
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<int>("language");          // -1 none chosen
    QTest::addColumn<QString>("error");
    const int ru = static_cast<int>(Language::Russian);
    const int en = static_cast<int>(Language::English);
    QTest::newRow("none") << QStringList() << -1 << "";
    QTest::newRow("--language en") << QStringList{"--language", "en"} << en << "";
    QTest::newRow("--language ru") << QStringList{"--language", "ru"} << ru << "";
    QTest::newRow("--language=en") << QStringList{"--language=en"} << en << "";
    QTest::newRow("--language=ru") << QStringList{"--language=ru"} << ru << "";
    QTest::newRow("the last one counts")
        << QStringList{"--language", "en", "--language=ru"} << ru << "";
    // Arguments that are not about the language are passed over without an error, before the
    // option and after it.
    QTest::newRow("other arguments around")
        << QStringList{"-style", "fusion", "--language", "en", "x"} << en << "";
    QTest::newRow("unknown value") << QStringList{"--language", "xx"} << -1
                                   << "unknown language \"xx\" for --language: ru or en";
    QTest::newRow("unknown value after =")
        << QStringList{"--language=de"} << -1 << "unknown language \"de\" for --language: ru or en";
    QTest::newRow("upper case is not a code") << QStringList{"--language", "EN"} << -1
                                              << "unknown language \"EN\" for --language: ru or en";
    QTest::newRow("empty value") << QStringList{"--language="} << -1
                                 << "unknown language \"\" for --language: ru or en";
    QTest::newRow("missing value")
        << QStringList{"--language"} << -1 << "--language needs a value: ru or en";
    // The error wins although "en" was given first: a later bad value is not covered by an earlier
    // good one.
    QTest::newRow("a bad one after a good one")
        << QStringList{"--language=en", "--language", "x"} << -1
        << "unknown language \"x\" for --language: ru or en";
    // The option must match as a whole word or be followed by "=". "--languages=en" begins with
    // the same letters but is ignored, without a language and without a message.
    QTest::newRow("a look-alike option is not it") << QStringList{"--languages=en"} << -1 << "";
}

void TestEnglish::languageFromArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(int, language);
    QFETCH(QString, error);
    // The list starts with the program's name, as the application's own argument list does.
    // Without it the first real argument would stand in that place.
    const LanguageOption option =
        tarnok::languageFromArguments(QStringList{QStringLiteral("Tarnok")} + arguments);
    QCOMPARE(option.error, error);
    if (language < 0) {
        // With an error expected, the language is left unchecked, so the table makes no promise
        // about its value in that case.
        if (error.isEmpty()) QVERIFY(!option.language);
    } else {
        QVERIFY(option.language);
        QCOMPARE(static_cast<int>(*option.language), language);
    }
}

// The rows are made from the translation file itself, so a text added there is tested without a
// change here. The reader goes through the file once and gathers source, comment and the numerus
// mark until a message ends.
void TestEnglish::everyTextHasItsEnglish_data() {
    // Every text of the game's English translation file, as the sources give it.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<bool>("plural");
    QFile ts(QStringLiteral(TARNOK_I18N_DIR "/tarnok_en.ts"));
    QVERIFY(ts.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&ts);
    QString source, comment;
    bool plural = false;
    int rows = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"message") {
            // The fields are reset at the start of a message because the comment element is
            // optional. Without this, a message that has none would be looked up with the comment
            // of the one before it and might not be found.
            plural = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
            source.clear();
            comment.clear();
        } else if (xml.isStartElement() && xml.name() == u"source") {
            // readElementText also consumes the end tag of the element, so the loop goes on behind
            // it and still meets the end of the message.
            source = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == u"comment") {
            comment = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == u"message") {
            // The row is added at the end tag, when all parts of the message are known. The
            // running number keeps the row names distinct, since two long texts may share the 40
            // characters that are shown.
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(++rows).arg(source.left(40))))
                << source << comment << plural;
        }
    }
    // The loop also ends on a broken file, because atEnd() turns true after a parse error. Without
    // this check the texts behind the error would be left out in silence.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Guards against a file that parses but holds few or no messages, for example after a change
    // of its format; the test would then check almost nothing and still pass.
    QVERIFY(rows > 100);
}

// Each text comes out of the built English translation as English: not empty,
// no Russian letter, the same placeholders (a lost %1 would drop a path or a
// number from a message) and the same blanks at its ends, which the status
// line's layout counts on.
void TestEnglish::everyTextHasItsEnglish() {
    QFETCH(QString, source);
    QFETCH(QString, comment);
    QFETCH(bool, plural);
    LanguageScope english(Language::English);
    QVERIFY(english.ok);
    // Both byte arrays must live to the end of the function, since the loop passes pointers into
    // them to translate().
    const QByteArray src = source.toUtf8();
    const QByteArray disambiguation = comment.toUtf8();
    // A message without a comment is looked up with a null pointer, which is how a call without a
    // disambiguation looks. With a comment the same source may have several translations, and the
    // comment picks the right one.
    const char* c = comment.isEmpty() ? nullptr : disambiguation.constData();
    // Finds %1 to %9 by a single digit, and %n. It is static so that the expression is compiled
    // once and not again for each row.
    static const QRegularExpression placeholder(QStringLiteral("%(\\d|n)"));
    // The list is sorted because a translation may put its placeholders in another order: "%2 of
    // %1" has the same ones as "%1: %2". Repeated ones are kept, so a placeholder used twice must
    // also appear twice in the English.
    auto placeholders = [](const QString& text) {
        QStringList found;
        for (auto m = placeholder.globalMatch(text); m.hasNext();)
            found << m.next().captured();
        found.sort();
        return found;
    };
    // Counts the blanks at the start and at the end. "Соединение установлено " gives 0 and 1, and
    // its English "Connected " must give the same pair.
    auto blanks = [](const QString& text) {
        qsizetype lead = 0, trail = 0;
        while (lead < text.size() && text[lead].isSpace())
            ++lead;
        while (trail < text.size() && text[text.size() - 1 - trail].isSpace())
            ++trail;
        return std::pair{lead, trail};
    };
    // A plural text comes with its count put in for %n.
    QStringList wanted = placeholders(source);
    // translate() has already replaced %n by the number, so the result cannot contain it any more.
    // Instead the loop below requires the number itself.
    if (plural) wanted.removeAll(QStringLiteral("%n"));
    // A text without a plural is looked up once with -1, which is the value translate() takes for
    // "no count". The others are tried with one and with several; 21 is among them because it
    // takes the singular in Russian but the plural in English.
    const QList<int> counts = plural ? QList<int>{1, 2, 5, 21} : QList<int>{-1};
    for (const int n : counts) {
        // The inner variable hides the LanguageScope of the same name only by name. That object is
        // still alive and keeps the English translation installed.
        const QString english = QCoreApplication::translate("Tarnok", src.constData(), c, n);
        QVERIFY2(!english.isEmpty(), "no English");
        // This is also the check for a missing translation: translate() then returns the Russian
        // source, which is not empty and would pass the line above.
        QVERIFY2(!hasCyrillic(english), qPrintable(english));
        QCOMPARE(placeholders(english), wanted);
        QCOMPARE(blanks(english), blanks(source));
        if (plural) QVERIFY2(english.contains(QString::number(n)), qPrintable(english));
    }
}

// The rows stand for the three Russian forms: 1 and 21 take the first, 2 to 4 and 22 the second, 5
// and 11 the third. 11 and 21 show that neither the last digit alone nor "equal to one" is enough.
// English has two forms, and 21 takes the plural.
void TestEnglish::pluralForms_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("name");
    const auto ru = Language::Russian;
    const auto en = Language::English;
    QTest::newRow("ru 1") << ru << 1 << "Корабль, 1 клетка";
    QTest::newRow("ru 2") << ru << 2 << "Корабль, 2 клетки";
    QTest::newRow("ru 3") << ru << 3 << "Корабль, 3 клетки";
    QTest::newRow("ru 4") << ru << 4 << "Корабль, 4 клетки";
    QTest::newRow("ru 5") << ru << 5 << "Корабль, 5 клеток";
    QTest::newRow("ru 11") << ru << 11 << "Корабль, 11 клеток";
    QTest::newRow("ru 21") << ru << 21 << "Корабль, 21 клетка";
    QTest::newRow("ru 22") << ru << 22 << "Корабль, 22 клетки";
    QTest::newRow("en 1") << en << 1 << "Ship, 1 cell";
    QTest::newRow("en 2") << en << 2 << "Ship, 2 cells";
    QTest::newRow("en 4") << en << 4 << "Ship, 4 cells";
    QTest::newRow("en 21") << en << 21 << "Ship, 21 cells";
}

// A count is said through the plural forms of the window's language.
void TestEnglish::pluralForms() {
    QFETCH(Language, language);
    QFETCH(int, n);
    QFETCH(QString, name);
    LanguageScope scope(language);
    QVERIFY(scope.ok);
    QCOMPARE(shipBarName(n), name);
}

// An English window played through every screen of a game against the computer:
// start, placement (a bar dragged, turned, then "Auto"), shots and their hints,
// the end of the game with its box and the Admirals table, every menu opened and
// the About box. Nothing it shows or tells a screen reader is in Russian.
void TestEnglish::computerGameShowsNoRussian() {
    LanguageScope english(Language::English);
    QVERIFY(english.ok);
    Ui ui;
    // The finder gets no data values here, so any Cyrillic text is a find, even in the controls
    // where names are allowed.
    RussianFinder finder;
    // Made after Ui, whose recorder it covers, and before the window is opened, so that a box at
    // start-up would be read as well.
    RealBoxes boxes(&finder);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    auto walk = [&](const char* step) { finder.step(step, {&w}); };
    walk("start");
    QCOMPARE(w.windowTitle(), QStringLiteral("Tarnok"));
    openEveryMenu(w, finder);

    action(w, QStringLiteral("MnuGameNewComp"))->trigger();
    QVERIFY(w.state().placing);
    walk("placement");
    // A bar in hand over the sea, then dropped on it.
    SeaLabel* bar = meBar(w, 0);
    // The pointer takes the bar at the point (5, 5) and first moves by one pixel, so that the drag
    // begins near its starting place before the long move.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(bar, QPoint(6, 5));
    const QPoint target = cellCorner(0);
    // Mouse positions are relative to the bar. The corner of the cell minus the bar's place, plus
    // the grip of (5, 5), puts the bar's own corner on the cell. The release below is at (5, 5)
    // again, as the bar has followed the pointer.
    QTest::mouseMove(bar, target - bar->pos() + QPoint(5, 5));
    walk("a bar in hand");
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, 5));
    // Shows that the sea took the bar. The next steps need a ship standing there, otherwise the
    // second bar would not be refused.
    QCOMPARE(barTwips(w, true, 0).Left, Single{420});
    walk("a bar dropped");
    // A second bar held over the first, where it may not stand, and dropped there.
    SeaLabel* second = meBar(w, 1);
    QTest::mousePress(second, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(second, QPoint(6, 5));
    QTest::mouseMove(second, cellCorner(11) - second->pos() + QPoint(5, 5));
    // This step needs its status text to be the right one, since the walk would also accept an
    // English text that belongs to another situation.
    QCOMPARE(status(w), shown("Здесь корабль поместить нельзя"));
    walk("a bar in hand where it may not stand");
    QTest::mouseRelease(second, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(status(w), shown("Отмена перемещения корабля"));
    walk("a drop refused");
    for (int k = 0; k < 3; ++k) {
        hover(command(w, k));
        walk("a command under the pointer");
    }
    click(command(w, 0)); // "Rotate"
    walk("a bar turned");
    for (int cell : {55, 99}) {
        hover(meCell(w, cell));
        walk("my sea under the pointer");
    }
    click(command(w, 2)); // "Auto"
    walk("ships placed");
    click(command(w, 1)); // "Ready"
    // "Ready" ends the placement. Had it been refused, the steps below would be read in the wrong
    // screen.
    QCOMPARE(w.state().placing, false);
    walk("battle");

    // The cell is picked from the game's state, so the shot is a certain miss. The target for the
    // hit is picked the same way, but only after the computer has played and the sea is open
    // again.
    const int water = firstWater(w.state());
    hover(adverCell(w, water));
    walk("the adversary's sea under the pointer");
    shoot(w, water);
    QTRY_VERIFY(w.adverSeaOpen());
    hover(adverCell(w, water));
    QCOMPARE(status(w), shown("Вы сюда уже стреляли"));
    walk("after a miss");
    const int hit = firstAdverShipCellNotShot(w.state());
    shoot(w, hit);
    hover(adverCell(w, hit));
    walk("after a hit");
    // Takes every eleventh cell, 0, 11, 22 and so on, as a sample.
    for (int cell = 0; cell < CellCount; cell += 11) {
        hover(meCell(w, cell));
        walk("my sea under fire");
    }
    // The menus are read at the start, in battle and after the game, because their items may
    // differ with the state of the game.
    openEveryMenu(w, finder);

    winByHits(w);
    QTRY_COMPARE(w.state().gameMode, GameMode::None);
    // Compares the whole list, so a second box would fail the test as much as a wrong text.
    QCOMPARE(boxes.boxes, QStringList{shown("Вы выиграли!")});
    QVERIFY(frame(w, QStringLiteral("FrameLiders"))->isVisible());
    walk("the game won, the Admirals table");
    click(w.findChild<QPushButton*>(QStringLiteral("CommandLiders")));
    walk("after the table");
    action(w, QStringLiteral("MnuGameLiders"))->trigger();
    QVERIFY(frame(w, QStringLiteral("FrameLiders"))->isVisible());
    walk("the Admirals table from the menu");
    click(w.findChild<QPushButton*>(QStringLiteral("CommandLiders")));
    openEveryMenu(w, finder);
    readAbout(w, finder);

    QVERIFY2(finder.found.isEmpty(), qPrintable(finder.found.join(QStringLiteral("\n"))));
    // An empty list of finds proves nothing if the walks read nothing. The count makes sure that
    // they reached the controls.
    QVERIFY(finder.texts > 500);
}

// Two English windows through a network game: the panel in the server's and in
// the client's role, the connection, the chat both ways, the fleets placed one
// after the other, the battle, a cut line being restored and the game's end on
// both sides. The names and the chat are Russian, as players may type them:
// they are data and are allowed where they belong, and nowhere else.
void TestEnglish::networkGameShowsNoRussian() {
    LanguageScope english(Language::English);
    QVERIFY(english.ok);
    // Lies beneath RealBoxes and should stay empty. A question or box that arrived here would have
    // gone round the real ones, and the end of the test checks for that.
    DialogRecorder recorder;
    CueRecorder cues;
    RussianFinder finder;
    RealBoxes boxes(&finder);
    const QString serverName = QStringLiteral("Капитан");
    const QString clientName = QStringLiteral("Боцман");
    const QString chatText = QStringLiteral("Привет, соперник");
    // The suffix is listed on its own because the windows show it joined to either name. It
    // belongs to what goes over the wire and stays Russian in an English window.
    finder.dataValues = {serverName, clientName, chatText, netNameSuffix()};
    const quint16 port = freePort();
    CuttingProxy proxy;
    QVERIFY(proxy.start(port));
    // The windows are declared after the boxes, the finder and the language, so they are destroyed
    // first and those are still in place while the windows go. The object that refers to both
    // windows comes after them for the same reason.
    auto s = std::make_unique<FormMain>(nullptr, testServices());
    auto c = std::make_unique<FormMain>(nullptr, testServices());
    const BothSeasSeen seen(*s, *c);
    s->state().Set.LocalPortNum = port;
    // The client is pointed at the proxy and the server listens on the real port, so the line can
    // be cut in the middle while both windows stay open.
    c->state().Set.LocalPortNum = proxy.port();
    for (FormMain* w : {s.get(), c.get()}) {
        quiet(*w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    auto walk = [&](const char* step) { finder.step(step, {s.get(), c.get()}); };
    action(*s, QStringLiteral("MnuGameNewNet"))->trigger();
    action(*c, QStringLiteral("MnuGameNewNet"))->trigger();
    QVERIFY(frame(*s, QStringLiteral("FrameNetParam"))->isVisible());
    box(*s, QStringLiteral("TextMeName(0)"))->setText(serverName);
    box(*c, QStringLiteral("TextMeName(0)"))->setText(clientName);
    walk("the network panel, server role");
    chooseClient(*c);
    QVERIFY(box(*c, QStringLiteral("TextIPAdver"))->isVisible());
    walk("the network panel, client role");
    // The server is started first, so that somebody listens when the client connects.
    click(connectButton(*s));
    QCOMPARE(status(*s), shown("Попытка установить соединение..."));
    walk("the server waits");
    typeText(box(*c, QStringLiteral("TextIPAdver")), QStringLiteral("127.0.0.1"));
    click(connectButton(*c));
    // Waits for the names too, not just for the mode, as they come over the line. Each side shows
    // the other's name with the suffix.
    QTRY_VERIFY(s->state().gameMode == GameMode::Network &&
                c->state().gameMode == GameMode::Network &&
                s->state().AdverName == clientName + netNameSuffix() &&
                c->state().AdverName == serverName + netNameSuffix());
    QCOMPARE(status(*s, 1), shown("Соединение установлено "));
    walk("connected");
    auto* mine = s->findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromMe"));
    mine->setFocus();
    typeText(mine, chatText);
    auto* theirs = c->findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromAdver"));
    QTRY_COMPARE(theirs->toPlainText(), chatText);
    walk("a chat message");
    QVERIFY(autoAndReady(*s));
    QCOMPARE(status(*s), shown("Соперник еще не расставил корабли"));
    // The server's own status is there at once, but the client learns of it over the network and
    // has to be waited for.
    QTRY_COMPARE(status(*c), shown("Соперник расставил корабли. Он стреляет"));
    walk("one side ready");
    QVERIFY(autoAndReady(*c));
    QTRY_VERIFY(s->adverSeaOpen());
    walk("both ready");
    // The side that was ready first has the first shot. It goes into the water, so the turn passes
    // to the client, which the next line waits for.
    shoot(*s, firstWater(s->state()));
    QTRY_VERIFY(c->adverSeaOpen());
    walk("a shot over the network");
    // A person renames in place: the box and its hint.
    QTest::mouseDClick(c->findChild<QWidget*>(QStringLiteral("LabelMeName")), Qt::LeftButton);
    QVERIFY(box(*c, QStringLiteral("TextMeName(1)"))->isVisible());
    walk("renaming in place");
    // Return closes the box with the name unchanged, so the data values still cover what the
    // windows show.
    QTest::keyClick(box(*c, QStringLiteral("TextMeName(1)")), Qt::Key_Return);
    openEveryMenu(*s, finder);
    // The line is cut and restored.
    proxy.setRefusing(true);
    // Refusal is switched on before the cut. In the other order a window could connect again in
    // between, and the text of the restoring state might not be seen.
    proxy.cut();
    QTRY_VERIFY(status(*s, 1) == NetworkGame::restoringText() &&
                status(*c, 1) == NetworkGame::restoringText());
    // The status lines were compared with the game's own function, which says nothing about the
    // language, so the text itself is checked here.
    QVERIFY(!hasCyrillic(NetworkGame::restoringText()));
    walk("the line being restored");
    proxy.setRefusing(false);
    // Allows 10 seconds, as restoring the line may take several attempts.
    QTRY_COMPARE_WITH_TIMEOUT(status(*c, 1), shown("Соединение установлено "), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(status(*s, 1), shown("Соединение установлено "), 10000);
    // The client sinks the server's fleet.
    for (int k = 0; k < 100 && c->state().gameMode != GameMode::None; ++k) {
        // The mode is tested again after the wait, because the game may end while the test waits
        // for its turn. The limit of 100 rounds keeps the loop from running on if the end does not
        // come.
        QTRY_VERIFY(c->adverSeaOpen() || c->state().gameMode == GameMode::None);
        if (c->state().gameMode != GameMode::None) shoot(*c, firstAdverShipCellNotShot(c->state()));
    }
    QTRY_VERIFY(s->state().gameMode == GameMode::None && c->state().gameMode == GameMode::None);
    QCOMPARE(status(*c), shown("Вы выиграли!"));
    QCOMPARE(status(*s), shown("Вы проиграли!"));
    // One RealBoxes serves both windows, so the two boxes are the winner's and the loser's.
    QCOMPARE(boxes.boxes.size(), 2);
    walk("the game's end");
    // The server's person leaves the table and starts again: the panel once more.
    click(s->findChild<QPushButton*>(QStringLiteral("CommandLiders")));
    action(*s, QStringLiteral("MnuGameNewNet"))->trigger();
    QVERIFY(frame(*s, QStringLiteral("FrameNetParam"))->isVisible());
    walk("a new network game");
    QVERIFY(recorder.questions.isEmpty() && recorder.boxes.isEmpty()); // all were real boxes

    QVERIFY2(finder.found.isEmpty(), qPrintable(finder.found.join(QStringLiteral("\n"))));
    // The data values were there to be allowed: the walk read them where they belong.
    QCOMPARE(frame(*c, QStringLiteral("FrameAdver"))->property("caption").toString(),
             serverName + netNameSuffix());
    // The winner is the client: its own table has the plain name, the server's table the name with
    // the suffix.
    QCOMPARE(box(*c, QStringLiteral("TextLiders(1)"))->text(), clientName);
    QCOMPARE(box(*s, QStringLiteral("TextLiders(1)"))->text(), clientName + netNameSuffix());
}

// The row's name is itself the trigger, which the test compares with in its chain of branches. A
// new box needs a row here and a branch there; without the branch nothing is brought up and the
// wait for one box fails.
void TestEnglish::messageBoxesShowNoRussian_data() {
    QTest::addColumn<QString>("trigger");
    for (const char* name :
         {"end-game question", "port out of range", "missing name", "client role mismatch",
          "missing address", "help file missing", "unreadable settings", "settings not saved",
          "network module missing", "refused fleet", "game won", "game lost"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Every message box and question the game can show, brought on as a person
// meets it, shown for real in an English window: its text is the English one,
// its caption "Tarnok", its buttons the toolkit's English ones.
void TestEnglish::messageBoxesShowNoRussian() {
    QFETCH(QString, trigger);
    LanguageScope english(Language::English);
    QVERIFY(english.ok);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The services are changed before the window is made, because the window receives them in its
    // constructor.
    AppServices services = testServices();
    QString expected;
    bool question = false;
    if (trigger == u"unreadable settings" || trigger == u"settings not saved")
        services.settings = settingsFileIn(dir.path());
    if (trigger == u"unreadable settings") {
        // A folder with the name of the settings file cannot be read as a file. This works for any
        // user, whereas taking away the read permission would not stop a superuser.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Tarnok.ini")));
        expected = shown("Не удалось прочитать настройки из файла %1.\n"
                         "Игра идет с настройками по умолчанию, и изменения "
                         "настроек не будут сохранены.")
                       .arg(QDir::toNativeSeparators(services.settings.path));
    }
    // The path leads into the new, empty folder, so there is no module to load.
    if (trigger == u"network module missing")
        services.network = networkFromModule(dir.filePath(QStringLiteral("libtarnok_network.so")));

    CueRecorder cues;
    RussianFinder finder;
    RealBoxes boxes(&finder);
    SeedRandom(5);
    auto window = std::make_unique<FormMain>(nullptr, services);
    FormMain& w = *window;
    quiet(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The listener and the socket are declared outside the branches because they must stay open
    // until the box has been checked at the end.
    QTcpServer taken;
    QTcpSocket peer;
    if (trigger == u"end-game question") {
        QVERIFY(autoAndReady(w));
        question = true;
        expected = shown("Закончить текущую игру?");
        // The question is answered inside this call, with "No", as the answer is false unless a
        // test changes it.
        action(w, QStringLiteral("MnuGameNewComp"))->trigger();
    } else if (trigger == u"port out of range") {
        w.state().Set.LocalPortNum = 70000;
        w.newNetworkGame();
        click(connectButton(w));
        // The text has two placeholders. The second is filled with an empty string, so it must
        // still be replaced, or "%2" would stay in the expected text.
        expected = shown("Неверный номер порта %1: номер порта должен быть от 1 до 65535. "
                         "Его задает параметр LocalPortNum в файле настроек%2")
                       .arg(70000)
                       .arg(QString());
    } else if (trigger == u"missing name") {
        w.newNetworkGame();
        box(w, QStringLiteral("TextMeName(0)"))->clear();
        click(connectButton(w));
        expected = shown("Введите Ваше имя!");
    } else if (trigger == u"client role mismatch") {
        // Port 0 lets the system choose a free port, and the test keeps it occupied. The window
        // then cannot listen there as the server, which brings up the advice to be the client.
        QVERIFY(taken.listen(QHostAddress::Any, 0));
        w.state().Set.LocalPortNum = taken.serverPort();
        w.newNetworkGame();
        click(connectButton(w));
        expected = shown("Установите Ваш компьютер клиентом и повторите соединение!");
    } else if (trigger == u"missing address") {
        w.newNetworkGame();
        chooseClient(w);
        click(connectButton(w));
        expected = shown("Введите IP адрес компьютера соперника и повторите соединение!");
    } else if (trigger == u"help file missing") {
        const QString missing = dir.filePath(QStringLiteral("missing.html"));
        w.state().Set.AppHelpFile = missing;
        QTest::keyClick(&w, Qt::Key_F1);
        expected = shown("Файл справки %1 не найден").arg(QDir::toNativeSeparators(missing));
    } else if (trigger == u"unreadable settings") {
        // The expected text was set before the window was made, since the path is part of it. Here
        // the test only waits, as the box is a matter of start-up.
        QTRY_COMPARE(boxes.boxes.size(), 1);
    } else if (trigger == u"settings not saved") {
        // The file was there at start; a folder stands in its place at the end.
        QTRY_VERIFY(QFileInfo::exists(services.settings.path));
        // The wait above is needed because the file is written after the window appears. Removing
        // it earlier would leave no file to remove, and the folder could not take its name.
        QVERIFY(QFile::remove(services.settings.path));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Tarnok.ini")));
        w.close();
        expected = shown("Не удалось сохранить настройки в файл %1")
                       .arg(QDir::toNativeSeparators(services.settings.path));
    } else if (trigger == u"network module missing") {
        action(w, QStringLiteral("MnuGameNewNet"))->trigger();
        expected = shown("Игра по сети недоступна: не загружен сетевой модуль игры");
    } else if (trigger == u"refused fleet") {
        w.state().Set.LocalPortNum = freePort();
        w.newNetworkGame();
        click(connectButton(w));
        // A bare socket plays the other side, so that it can send a fleet no real window would
        // allow.
        peer.connectToHost(QHostAddress::LocalHost,
                           static_cast<quint16>(w.state().Set.LocalPortNum));
        QVERIFY(peer.waitForConnected(5000));
        QTRY_COMPARE(w.state().gameMode, GameMode::Network);
        peer.write("SHP" + QByteArray(30, '0')); // ten ships on one cell
        peer.flush();
        expected = shown("Корабли соперника расставлены не по правилам! Игра по сети прекращена.");
        QTRY_COMPARE(boxes.boxes.size(), 1);
    } else if (trigger == u"game won") {
        QVERIFY(autoAndReady(w));
        winByHits(w);
        expected = shown("Вы выиграли!");
    } else if (trigger == u"game lost") {
        action(w, QStringLiteral("MnuViewLevel1(0)"))->trigger();
        QVERIFY(autoAndReady(w));
        // The test keeps shooting into the water until the computer has won. The mode is asked
        // again after each wait, because the computer's last hit ends the game during that wait.
        for (int k = 0; k < 100 && w.state().gameMode != GameMode::None; ++k) {
            QTRY_VERIFY(w.adverSeaOpen() || w.state().gameMode == GameMode::None);
            if (w.state().gameMode != GameMode::None) shoot(w, firstWater(w.state()));
        }
        expected = shown("Вы проиграли!");
    }
    // Questions and boxes are added up, so exactly one of either kind may have come. This also
    // makes the calls to front() below valid.
    QTRY_COMPARE(boxes.questions.size() + boxes.boxes.size(), 1);
    QCOMPARE(question ? boxes.questions.front() : boxes.boxes.front(), expected);
    // The expected text comes from shown(), which falls back to Russian without a translation.
    // Both sides would then agree, and only this line would tell.
    QVERIFY2(!hasCyrillic(expected), qPrintable(expected));
    QCOMPARE(boxes.captions, QStringList{QStringLiteral("Tarnok")});
    QCOMPARE(boxes.buttons.front(), question ? (QStringList{"No", "Yes"}) : QStringList{"OK"});
    QVERIFY2(finder.found.isEmpty(), qPrintable(finder.found.join(QStringLiteral("\n"))));
    QVERIFY(finder.texts > 0);
}

// The test uses the sixteen texts by their index, 0 to 15, so both rows must keep the same order
// and a new text belongs at the end.
void TestEnglish::textsFollowTheLanguage_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("texts");
    // caption, menu item, button, frame caption, status, message box, Admirals
    // heading, cell A1's accessible name, the bars of 1, 2, 3 and 4 cells, Qt's
    // Yes and No, the chat's Copy, column letter A on the board
    QTest::newRow("Russian") << Language::Russian
                             << QStringList{"Тарнок",
                                            "Игра с компьютером",
                                            "Готово",
                                            "Адмиралы",
                                            "Расставте свои корабли и нажмите кнопку \"Готово\"",
                                            "Введите Ваше имя!",
                                            "Место",
                                            "А1",
                                            "Корабль, 1 клетка",
                                            "Корабль, 2 клетки",
                                            "Корабль, 3 клетки",
                                            "Корабль, 4 клетки",
                                            "Да",
                                            "Нет",
                                            "Копировать",
                                            "А"};
    QTest::newRow("English") << Language::English
                             << QStringList{"Tarnok",
                                            "Play the Computer",
                                            "Ready",
                                            "Admirals",
                                            "Place your ships and press \"Ready\"",
                                            "Enter your name!",
                                            "Place",
                                            "A1",
                                            "Ship, 1 cell",
                                            "Ship, 2 cells",
                                            "Ship, 3 cells",
                                            "Ship, 4 cells",
                                            "Yes",
                                            "No",
                                            "Copy",
                                            "A"};
}

// A few texts of each kind, in a window made in each language; the toolkit's
// own texts (the question's buttons, a text box's context menu) follow.
void TestEnglish::textsFollowTheLanguage() {
    QFETCH(Language, language);
    QFETCH(QStringList, texts);
    LanguageScope scope(language);
    QVERIFY(scope.ok);
    Ui ui;
    // Made without a finder: here the boxes are only answered and noted, since Russian texts are
    // expected in one of the two rows.
    RealBoxes boxes;
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    QCOMPARE(w.windowTitle(), texts[0]);
    QCOMPARE(action(w, QStringLiteral("MnuGameNewComp"))->text(), texts[1]);
    action(w, QStringLiteral("MnuGameNewComp"))->trigger();
    QCOMPARE(command(w, 1)->text(), texts[2]);
    QCOMPARE(status(w), texts[4]);
    QCOMPARE(cellName(w, true, 0), texts[7]);
    QCOMPARE(cellName(w, false, 0), texts[7]);
    QCOMPARE(adverAlf(w, 0)->text(), texts[15]);
    // Bars 9, 3, 1 and 0 are of 1, 2, 3 and 4 cells.
    QCOMPARE(accessibleName(meBar(w, 9)), texts[8]);
    QCOMPARE(accessibleName(meBar(w, 3)), texts[9]);
    QCOMPARE(accessibleName(meBar(w, 1)), texts[10]);
    QCOMPARE(accessibleName(meBar(w, 0)), texts[11]);
    // Qt's question: Yes/No in the window's language.
    QVERIFY(autoAndReady(w));
    // "No" keeps the running game, and the test relies on that game further down.
    boxes.answer = false;
    action(w, QStringLiteral("MnuGameNewComp"))->trigger();
    QCOMPARE(boxes.buttons.size(), 1);
    // Sorted in the same way as the buttons that RealBoxes keeps.
    QStringList yesNo{texts[12], texts[13]};
    yesNo.sort();
    QCOMPARE(boxes.buttons.front(), yesNo);
    QCOMPARE(boxes.captions, QStringList{texts[0]});
    QCOMPARE(w.state().gameOn, true); // "No" kept the game
    // The Admirals table and its heading.
    action(w, QStringLiteral("MnuGameLiders"))->trigger();
    QWidget* table = frame(w, QStringLiteral("FrameLiders"));
    QVERIFY(table->isVisible());
    QCOMPARE(table->property("caption").toString(), texts[3]);
    // The headings are the labels of the table that have no object name; the names tell the cells
    // apart from them.
    QStringList headings;
    for (SeaLabel* l : table->findChildren<SeaLabel*>())
        if (l->objectName().isEmpty()) headings << l->text();
    QVERIFY2(headings.contains(texts[6]), qPrintable(headings.join(u'|')));
    click(w.findChild<QPushButton*>(QStringLiteral("CommandLiders")));
    // A message box of the network panel, and the chat's context menu.
    boxes.answer = true;
    // The game is still on, so this asks the question again, and now "Yes" lets the network panel
    // open. Questions and boxes are kept in separate lists, so the next box is still the first one
    // in its own list.
    action(w, QStringLiteral("MnuGameNewNet"))->trigger();
    box(w, QStringLiteral("TextMeName(0)"))->clear();
    click(connectButton(w));
    QCOMPARE(boxes.boxes, QStringList{texts[5]});
    auto* chat = w.chat().findChild<QPlainTextEdit*>(QStringLiteral("TextMessageFromAdver"));
    QVERIFY(chat);
    std::unique_ptr<QMenu> menu(chat->createStandardContextMenu());
    QStringList items;
    // Takes away the mnemonic sign and the shortcut behind the tab: "&Copy" followed by a tab and
    // "Ctrl+C" becomes "Copy". The items can then be compared without regard to the platform's
    // shortcuts.
    for (QAction* a : menu->actions())
        items << a->text().remove(u'&').section(u'\t', 0, 0);
    QVERIFY2(items.contains(texts[14]), qPrintable(items.join(u'|')));
}

void TestEnglish::defaultsFollowTheLanguage_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("admiral");
    QTest::addColumn<QString>("you");
    QTest::addColumn<QStringList>("computers"); // by level: professional, intermediate, novice
    QTest::newRow("Russian") << Language::Russian << "Адмирал"
                             << "Вы"
                             << QStringList{"Компьютер (Профессионал)", "Компьютер (Специалист)",
                                            "Компьютер (Новичок)"};
    QTest::newRow("English") << Language::English << "Admiral"
                             << "You"
                             << QStringList{"Computer (Professional)", "Computer (Intermediate)",
                                            "Computer (Novice)"};
}

// What the game makes up follows the window's language: a new settings file's
// Admirals rows and name, the name an emptied name falls back to, the
// computer's name at each level.
void TestEnglish::defaultsFollowTheLanguage() {
    QFETCH(Language, language);
    QFETCH(QString, admiral);
    QFETCH(QString, you);
    QFETCH(QStringList, computers);
    LanguageScope scope(language);
    QVERIFY(scope.ok);
    QTemporaryDir dir;
    AppServices services = testServices();
    services.settings = settingsFileIn(dir.path());
    DialogRecorder dialogs;
    CueRecorder cues;
    {
        // The window lives in a block of its own, so it is gone, with its settings stored, before
        // the file is read below.
        FormMain w(nullptr, services);
        quiet(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(QFileInfo::exists(services.settings.path));
        QCOMPARE(label(w, QStringLiteral("LabelMeName"))->text(), QStringLiteral(" %1 ").arg(you));
        // The level's index in the menu is also the index in the expected list, so the order of
        // the computers' names in the rows matters.
        for (int k = 0; k < 3; ++k) {
            action(w, QStringLiteral("MnuViewLevel1(%1)").arg(k))->trigger();
            action(w, QStringLiteral("MnuGameNewComp"))->trigger();
            QCOMPARE(
                frame(w, QStringLiteral("FrameAdver"))->property("caption").toString().trimmed(),
                computers[k]);
        }
        // The name emptied in place falls back to the default.
        QTest::mouseDClick(label(w, QStringLiteral("LabelMeName")), Qt::LeftButton);
        QLineEdit* edit = box(w, QStringLiteral("TextMeName(1)"));
        QVERIFY(edit && edit->isVisible());
        edit->clear();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(w.state().Set.CurName, you);
        QCOMPARE(label(w, QStringLiteral("LabelMeName"))->text(), QStringLiteral(" %1 ").arg(you));
    }
    // The file as written at the first start and at the end: the made-up names
    // in the window's language, in Windows-1251.
    QFile f(services.settings.path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The bytes are compared undecoded. The key with its closing bracket and the line end enclose
    // the name, so a longer name or row 10 in place of row 1 does not match.
    for (int row = 1; row <= LiderRows; ++row)
        QVERIFY2(text.contains("LiderName(" + QByteArray::number(row) +
                               ")=" + encodeCp1251(admiral) + "\r\n"),
                 text.constData());
    QVERIFY(text.contains("CurName=" + encodeCp1251(you) + "\r\n"));
    // Read back through the game's own reader, the names must also come out of the encoding as
    // they went in.
    GameState read;
    QCOMPARE(ReadSettings(read, services.settings), ReadResult::Read);
    QCOMPARE(read.LiderName[1], admiral);
    QCOMPARE(read.Set.CurName, you);
}

// Names read from the file are shown as written: Russian ones stay Russian in an
// English window, and a Russian window shows an English file's names as they
// are; the file comes back unchanged.
void TestEnglish::namesFromTheFileStayAsWritten() {
    for (const Language language : {Language::English, Language::Russian}) {
        LanguageScope scope(language);
        QVERIFY(scope.ok);
        QTemporaryDir dir;
        AppServices services = testServices();
        services.settings = settingsFileIn(dir.path());
        GameState stored;
        // Starts from the defaults of the language in force, and four rows are then given names.
        // Row 5 keeps its default, which is why its expected text further down depends on the
        // language.
        DefaultSettings(stored);
        stored.Set.CurName = QStringLiteral("Капитан");
        stored.LiderName[1] = QStringLiteral("Нахимов");
        stored.LiderName[2] = QStringLiteral("Nelson");
        stored.LiderName[3] = QStringLiteral("Адмирал");
        stored.LiderName[4] = QStringLiteral("Admiral");
        // With random colours the window could store others than it read, and the comparison of
        // the whole file at the end would fail by chance.
        stored.Set.meColorRandom = false;
        stored.Set.adverColorRandom = false;
        QVERIFY(WriteSettings(stored, services.settings));
        QFile f(services.settings.path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        // The file is closed while the window works with it. Opening it again below also starts
        // the reading from its beginning.
        f.close();
        DialogRecorder dialogs;
        CueRecorder cues;
        {
            FormMain w(nullptr, services);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(label(w, QStringLiteral("LabelMeName"))->text(), QStringLiteral(" Капитан "));
            action(w, QStringLiteral("MnuGameLiders"))->trigger();
            for (int row = 1; row <= 4; ++row)
                QCOMPARE(box(w, QStringLiteral("TextLiders(%1)").arg(row))->text(),
                         stored.LiderName[static_cast<size_t>(row)]);
            QCOMPARE(box(w, QStringLiteral("TextLiders(5)"))->text(),
                     language == Language::English ? QStringLiteral("Admiral")
                                                   : QStringLiteral("Адмирал"));
            click(w.findChild<QPushButton*>(QStringLiteral("CommandLiders")));
            // Closing is checked explicitly, because a window that refused to close would not have
            // gone through its normal end, where the file is written.
            QVERIFY(w.close());
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QVERIFY(dialogs.boxes.isEmpty());
    }
}

void TestEnglish::wholeGameInEnglish_data() {
    QTest::addColumn<bool>("win");
    QTest::newRow("won") << true;
    QTest::newRow("lost") << false;
}

// A whole English game against the computer by mouse, to its end: the status
// texts on the way, the box at the end and the Admirals row.
void TestEnglish::wholeGameInEnglish() {
    QFETCH(bool, win);
    LanguageScope english(Language::English);
    QVERIFY(english.ok);
    Ui ui(win ? 3 : 4);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    action(w, QStringLiteral("MnuViewLevel1(0)"))->trigger(); // the professional
    action(w, QStringLiteral("MnuGameNewComp"))->trigger();
    QCOMPARE(status(w), QStringLiteral("Place your ships and press \"Ready\""));
    QCOMPARE(frame(w, QStringLiteral("FrameAdver"))->property("caption").toString().trimmed(),
             QStringLiteral("Computer (Professional)"));
    click(command(w, 2)); // "Auto"
    click(command(w, 1)); // "Ready"
    QCOMPARE(w.state().placing, false);
    QCOMPARE(status(w), shown("Вы стреляете"));
    // shown() gives the Russian text back if the translation is missing, and the line above would
    // still pass. This comparison rules that out.
    QVERIFY(status(w) != QStringLiteral("Вы стреляете"));
    int shots = 0;
    if (win) {
        // A miss first: the computer plays, the turn comes back.
        shoot(w, firstWater(w.state()));
        ++shots;
        // The computer may win during its turn, so the wait accepts the end of the game as well as
        // the open sea.
        QTRY_VERIFY(w.adverSeaOpen() || w.state().gameMode == GameMode::None);
        if (w.state().gameMode != GameMode::None) {
            QCOMPARE(status(w), shown("Вы стреляете"));
            while (w.state().gameMode != GameMode::None) {
                QTRY_VERIFY(w.adverSeaOpen() || w.state().gameMode == GameMode::None);
                const int cell = firstAdverShipCellNotShot(w.state());
                // A negative cell means that no ship cell is left to shoot at. Leaving here keeps
                // an invalid index away from shoot(), and the wait below still requires the game
                // to end.
                if (w.state().gameMode == GameMode::None || cell < 0) break;
                shoot(w, cell);
                ++shots;
            }
        }
    } else {
        // The limit on the shots ends the loop if the game does not; the comparison after it then
        // fails.
        while (w.state().gameMode != GameMode::None && shots < 100) {
            QTRY_VERIFY(w.adverSeaOpen() || w.state().gameMode == GameMode::None);
            if (w.state().gameMode == GameMode::None) break;
            shoot(w, firstWater(w.state()));
            ++shots;
        }
    }
    QTRY_COMPARE(w.state().gameMode, GameMode::None);
    const QString result = win ? QStringLiteral("You won!") : QStringLiteral("You lost!");
    QCOMPARE(status(w), result);
    QCOMPARE(ui.dialogs.boxes, QStringList{result});
    QVERIFY(frame(w, QStringLiteral("FrameLiders"))->isVisible());
    // The row is checked before it is used, as it becomes part of the names of controls that are
    // looked up next.
    const int row = w.state().LiderNewRow;
    QVERIFY(row >= 1 && row <= LiderRows);
    QCOMPARE(box(w, QStringLiteral("TextLiders(%1)").arg(row))->text(),
             win ? QStringLiteral("You") : QStringLiteral("Computer (Professional)"));
    // The row shows the number of shots the winner needed. If the player won, that is the test's
    // own count; if the computer won, it is the number of shots recorded for the player's sea.
    QCOMPARE(label(w, QStringLiteral("LabelRat(%1)").arg(row))->text(),
             QString::number(win ? shots : w.state().Me.Status.Shots));
    for (int other = 1; other <= LiderRows; ++other)
        if (other != row)
            QCOMPARE(box(w, QStringLiteral("TextLiders(%1)").arg(other))->text(),
                     QStringLiteral("Admiral"));
    QCOMPARE(statsMismatch(w, QStringLiteral("Adver"), w.state().Adver.Status), QString());
    QCOMPARE(statsMismatch(w, QStringLiteral("Me"), w.state().Me.Status), QString());
}

void TestEnglish::englishAgainstRussian_data() {
    QTest::addColumn<bool>("englishWins");
    QTest::newRow("the English window wins") << true;
    QTest::newRow("the Russian window wins") << false;
}

// An English window serves a network game to a Russian window in a process of
// its own, over loopback. The wire is the same in both: each shows the other's
// name with " (сеть)", and both agree on the result and the Admirals row.
void TestEnglish::englishAgainstRussian() {
    QFETCH(bool, englishWins);
    LanguageScope english(Language::English);
    QVERIFY(english.ok);
    Ui ui(9);
    QVERIFY(ui.open());
    FormMain& w = ui.w();
    quiet(w);
    const quint16 port = freePort();
    w.state().Set.LocalPortNum = port;
    w.newNetworkGame();
    box(w, QStringLiteral("TextMeName(0)"))->setText(QStringLiteral("Captain"));
    click(connectButton(w));
    QCOMPARE(status(w), QStringLiteral("Connecting..."));

    // The Russian side needs its own process because translators are installed for a whole
    // application, so one process cannot show both languages at once. The separate channels keep
    // the peer's report on the standard output apart from its messages.
    QProcess peer;
    peer.setProcessChannelMode(QProcess::SeparateChannels);
    // The peer gets its language, the port, its name and the part it has to play, which is the
    // opposite of this side's result.
    peer.start(peerProgram(),
               {QStringLiteral("ru"), QString::number(port), QStringLiteral("Боцман"),
                englishWins ? QStringLiteral("lose") : QStringLiteral("win")});
    QVERIFY2(peer.waitForStarted(10000), qPrintable(peer.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(w.state().gameMode == GameMode::Network &&
                                 w.state().AdverName == QStringLiteral("Боцман (сеть)"),
                             20000);
    QCOMPARE(frame(w, QStringLiteral("FrameAdver"))->property("caption").toString(),
             QStringLiteral("Боцман (сеть)"));
    QCOMPARE(status(w, 1), QStringLiteral("Connected "));
    QVERIFY(autoAndReady(w));
    // Each window tells the other its fleet, as a tester who sees both would.
    peer.write("fleet: " + fleetText(w.state().Me).toLatin1() + "\n");
    // The output is collected, because one read may end in the middle of a line. The search below
    // goes through all of it again until the fleet is found.
    QByteArray heard; // the peer's output so far
    std::unique_ptr<AdverFleetTold> told;
    // The English window shoots whenever its turn comes: at the fleet to win,
    // into the water to lose.
    QElapsedTimer clock;
    clock.start();
    while (w.state().gameMode != GameMode::None && clock.elapsed() < 60000) {
        heard += peer.readAllStandardOutput();
        // A complete line has 37 characters: 7 for "fleet: " and 30 for the fleet. A line that has
        // only partly arrived is shorter and is left for the next round. The object is created
        // once and lives on after the loop.
        if (!told)
            for (const QByteArray& line : heard.split('\n'))
                if (line.startsWith("fleet: ") && line.size() == 37)
                    told = std::make_unique<AdverFleetTold>(w.state(),
                                                            QString::fromLatin1(line.mid(7)));
        // No shot is fired before the peer's fleet is known, since both choices of a cell depend
        // on where its ships are.
        if (told && w.adverSeaOpen() && !w.inputLocked()) {
            const int cell =
                englishWins ? firstAdverShipCellNotShot(w.state()) : firstWater(w.state());
            if (cell >= 0) shoot(w, cell);
        }
        // Runs the event loop for a moment. Without it no message from the network would be
        // handled, and the game would stand still until the time is up.
        QTest::qWait(10);
    }
    QCOMPARE(w.state().gameMode, GameMode::None);
    QVERIFY2(peer.waitForFinished(30000), peer.readAllStandardError().constData());
    // Collects what the peer wrote between the last round and its end, which includes its report
    // on the result.
    heard += peer.readAllStandardOutput();
    const QStringList out = QString::fromUtf8(heard).split(u'\n');
    const QString err = QString::fromUtf8(peer.readAllStandardError());
    QCOMPARE(peer.exitCode(), 0);
    // Returns the rest of the first line that begins with the key, a colon and a blank: for
    // "status" the first 8 characters are cut off. A missing line gives "<no status>", so the
    // comparison fails and names the key.
    auto value = [&out](const QString& key) {
        for (const QString& line : out)
            if (line.startsWith(key + QStringLiteral(": "))) return line.mid(key.size() + 2);
        return QStringLiteral("<no %1>").arg(key);
    };
    QCOMPARE(value(QStringLiteral("adversary")), QStringLiteral("Captain (сеть)"));
    QCOMPARE(status(w), englishWins ? QStringLiteral("You won!") : QStringLiteral("You lost!"));
    QCOMPARE(value(QStringLiteral("status")),
             englishWins ? QStringLiteral("Вы проиграли!") : QStringLiteral("Вы выиграли!"));
    QCOMPARE(value(QStringLiteral("box")), value(QStringLiteral("status")));
    // The winner's row on both sides, each in its own words.
    const int row = w.state().LiderNewRow;
    // Each side shows its own player's name plain and the other's with the suffix, so the same
    // winner is "Captain" here and "Captain (сеть)" at the peer.
    QCOMPARE(box(w, QStringLiteral("TextLiders(%1)").arg(row))->text(),
             englishWins ? QStringLiteral("Captain") : QStringLiteral("Боцман (сеть)"));
    QCOMPARE(value(QStringLiteral("admiral")),
             englishWins ? QStringLiteral("Captain (сеть)") : QStringLiteral("Боцман"));
    QCOMPARE(value(QStringLiteral("shots")),
             label(w, QStringLiteral("LabelRat(%1)").arg(row))->text());
    QCOMPARE(value(QStringLiteral("other rows")), QStringLiteral("Адмирал"));
    // Other output on the error channel is tolerated, such as warnings of the platform; only a
    // reported failure of the peer counts.
    QVERIFY2(err.isEmpty() || !err.contains(QStringLiteral("FAIL")), qPrintable(err));
}
