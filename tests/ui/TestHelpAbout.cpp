/*
 * Checks the help request and the About box of the main window without opening a real document or
 * mail program. OpenerRecorder and BoxRecorder swap the global hooks for opening a URL and showing
 * a message, keep what was passed to them and put the old hooks back when they go out of scope.
 * The help tests lay out files in a temporary folder, point the help setting at them, ask by F1 or
 * by the menu and compare the recorded URLs and messages. The About tests mostly go through
 * withAbout, which shows the box without a nested loop and hands it to a callback. A
 * LanguageScope, where one is needed, must exist before the window is built.
 */
#include "TestHelpAbout.h"

#include "Icon.h"
#include "UiFixture.h"
#include "ui/AboutDialog.h"
#include "ui/HelpFile.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

#include <unistd.h>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// Stands in for the desktop's opener: records what it is asked to open.
struct OpenerRecorder {
    // desktopOpener() gives access to the shared hook itself, so it can be assigned to. The old
    // one is saved before the new one goes in.
    OpenerRecorder() : saved(desktopOpener()) {
        desktopOpener() = [this](const QUrl& url) {
            urls << url;
            return result;
        };
    }
    ~OpenerRecorder() { desktopOpener() = saved; }
    // The hook holds this object's address, so a copy would record nothing itself and would
    // restore the hook a second time.
    OpenerRecorder(const OpenerRecorder&) = delete;
    OpenerRecorder& operator=(const OpenerRecorder&) = delete;

    // What the opener reports back to its caller; false plays a desktop that could not open the
    // file or link.
    bool result = true;
    QList<QUrl> urls;
    DesktopOpener saved;
};

// Records the OK-only boxes with their icon and owner, made after the window's
// own recorder and gone before it.
struct BoxRecorder {
    // Nothing is passed on to the saved hook, so while this object lives the boxes land here and
    // not in ui.dialogs.boxes. The three lists grow together: the same index in each belongs to
    // the same box.
    BoxRecorder() : saved(dialogs().inform) {
        dialogs().inform = [this](QWidget* parent, const QString& text, BoxIcon icon) {
            texts << text;
            icons << icon;
            parents << parent;
        };
    }
    ~BoxRecorder() { dialogs().inform = saved; }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    QStringList texts;
    QList<BoxIcon> icons;
    QList<QWidget*> parents;
    std::function<void(QWidget*, const QString&, BoxIcon)> saved;
};

// Opens the About box from the menu item, shown without a nested event loop;
// `look` runs while it is on the screen. A box `look` leaves open is closed.
void withAbout(FormMain& w, const std::function<void(AboutDialog&)>& look) {
    // The runner is shared by the whole program, so it is saved here and put back once the item
    // has been triggered. `look` can be captured by reference because the box is shown and
    // finished inside trigger().
    const AboutRunner saved = aboutRunner();
    aboutRunner() = [&look](AboutDialog& box) {
        // open() shows the box modally and returns at once, unlike exec(), so the callback can act
        // on it in plain sequence.
        box.open();
        // A failing QVERIFY returns only from the function it stands in, here the lambda. `look`
        // is then never called and the test itself runs on, which is why the callers set a flag in
        // `look` and check it afterwards.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        look(box);
        if (box.isVisible()) box.done(QDialog::Rejected);
    };
    action(w, QStringLiteral("MnuHelpAbout"))->trigger();
    aboutRunner() = saved;
}

// Gives null when no descendant has both the name and the type. With T left out any widget of that
// name will do.
template <typename T = QWidget> T* child(QWidget& box, const char* name) {
    return box.findChild<T*>(QString::fromLatin1(name));
}

// The content does not matter, since nothing in these tests reads it back; what counts is that the
// file exists and can be read. Closing it is left to QFile's destructor at the end of the
// function.
void writeFile(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
}

// Makes `names` under `base`: a name ending in "/" is a folder, one starting
// with "!" a file nobody may read.
void makeFiles(const QString& base, const QStringList& names) {
    // Taken by value because the "!" is cut off the name below.
    for (QString name : names) {
        const bool locked = name.startsWith(QLatin1Char('!'));
        if (locked) name.remove(0, 1);
        // cleanPath also folds "..": with a base of /tmp/x/app, "../share/Tarnok.en" becomes
        // /tmp/x/share/Tarnok.en. It drops a closing "/" as well, so the folder test below looks
        // at the name and not at the path.
        const QString path = QDir::cleanPath(QDir(base).filePath(name));
        if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        // mkpath succeeds when the folder is there already, so several files may share one.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        writeFile(path);
        // An empty permission set takes away every read and write bit. It comes after the writing,
        // which would fail on a locked file.
        if (locked) QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    }
}

// Asks for the help as a person does: F1 on the window, or the item clicked in
// the help menu.
void askForHelp(FormMain& w, const QString& how) {
    if (how == QLatin1String("F1")) {
        QTest::keyClick(&w, Qt::Key_F1);
        return;
    }
    auto* menu = w.findChild<QMenu*>(QStringLiteral("MnuHelp"));
    QVERIFY(menu);
    QAction* item = action(w, QStringLiteral("MnuHelpShow"));
    QVERIFY(item);
    menu->popup(w.mapToGlobal(QPoint(10, 10)));
    // The click needs the menu laid out on the screen, since its place is taken from the item's
    // rectangle.
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QRect at = menu->actionGeometry(item);
    // An item that is not shown has an empty rectangle, and a click at its centre would land on
    // something else.
    QVERIFY(!at.isEmpty());
    QTest::mouseClick(menu, Qt::LeftButton, {}, at.center());
    QTRY_VERIFY(!menu->isVisible());
}

} // namespace

// The folder given to the function is /opt/tarnok. A relative setting is joined to it and "..", as
// in ../share, is folded away; an absolute one ignores it. An empty setting stays empty instead of
// turning into the folder itself.
void TestHelpAbout::helpPathResolves_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("path");
    QTest::newRow("name alone") << "Tarnok.html"
                                << "/opt/tarnok/Tarnok.html";
    QTest::newRow("relative folder") << "doc/Справка.html"
                                     << "/opt/tarnok/doc/Справка.html";
    QTest::newRow("up a folder") << "../share/Tarnok.html"
                                 << "/opt/share/Tarnok.html";
    QTest::newRow("absolute") << "/usr/share/doc/tarnok/index.html"
                              << "/usr/share/doc/tarnok/index.html";
    QTest::newRow("empty") << ""
                           << "";
}

void TestHelpAbout::helpPathResolves() {
    QFETCH(QString, setting);
    QFETCH(QString, path);
    QCOMPARE(resolveHelpPath(setting, QStringLiteral("/opt/tarnok")), path);
}

// The message depends on what is wrong: a folder that does not exist gives the "wrong path" text,
// an existing folder without the file gives "not found", and a file that cannot be opened gives
// the error text. Where `asked` is false the trouble must be noticed before the desktop is called.
void TestHelpAbout::helpOutcomes_data() {
    // `setting` is relative to a fresh temporary folder unless it is the
    // default; `files` are made there first.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("openerWorks");
    QTest::addColumn<QString>("message"); // %1 is the setting as it stands
    QTest::addColumn<bool>("asked");      // whether the desktop was asked

    const QString missing = QStringLiteral("Файл справки %1 не найден");
    const QString badPath = QStringLiteral("Не верный путь к файлу справки %1");
    const QString failed = QStringLiteral("Ошибка при открытии файла справки %1");
    QTest::newRow("default name, no file beside the executable")
        << "default" << QStringList() << true << missing << false;
    QTest::newRow("existing file")
        << "Справка.html" << QStringList{"Справка.html"} << true << QString() << true;
    QTest::newRow("missing file in an existing folder")
        << "нет.html" << QStringList() << true << missing << false;
    QTest::newRow("file in a missing folder")
        << "нет/Справка.html" << QStringList() << true << badPath << false;
    // The parent in this path exists but is a file, so it counts as a wrong path and not as a
    // missing file.
    QTest::newRow("folder under a file")
        << "Справка.html/x.html" << QStringList{"Справка.html"} << true << badPath << false;
    // An empty name joined to the temporary folder and cleaned gives the folder itself. It exists,
    // yet it is reported as not found because it is no file.
    QTest::newRow("folder instead of a file") << "" << QStringList() << true << missing << false;
    QTest::newRow("desktop cannot open it")
        << "Справка.xyz" << QStringList{"Справка.xyz"} << false << failed << true;
    // Root is not held back by permission bits, so the row would fail there and is left out. The
    // text is the same as for a desktop that cannot open the file, but here the desktop is not
    // asked.
    if (::geteuid() != 0) // the owner of every file reads it anyway
        QTest::newRow("unreadable file")
            << "locked.html" << QStringList{"locked.html"} << true << failed << false;
}

void TestHelpAbout::helpOutcomes() {
    QFETCH(QString, setting);
    QFETCH(QStringList, files);
    QFETCH(bool, openerWorks);
    QFETCH(QString, message);
    QFETCH(bool, asked);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& name : files) {
        writeFile(dir.filePath(name));
        // The name itself is the sign to lock the file; no other row may use it for a readable
        // one.
        if (name == QLatin1String("locked.html"))
            QFile::setPermissions(dir.filePath(name), QFileDevice::Permissions());
    }
    Ui ui;
    FormMain& w = ui.w();
    QVERIFY(ui.open());
    if (setting == QLatin1String("default")) {
        setting = ui.g().Set.AppHelpFile;
        QCOMPARE(setting, QStringLiteral("Tarnok.html"));
        // The row expects "not found", which holds only if no such file lies beside the test
        // program. This check tells a stray file apart from a real failure.
        QVERIFY(!QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(setting)));
    } else {
        // The path is cleaned first because the same text is expected in the message and in the
        // URL, where an unfolded one would not compare equal.
        setting = QDir::cleanPath(dir.filePath(setting));
        ui.g().Set.AppHelpFile = setting;
    }
    // Made after the fixture, so they are destroyed before it and hand back the hooks they found.
    OpenerRecorder opener;
    opener.result = openerWorks;
    BoxRecorder boxes;

    QTest::keyClick(&w, Qt::Key_F1);

    if (message.isEmpty()) {
        QCOMPARE(boxes.texts, QStringList());
    } else {
        // The message carries the setting as it stands, not the resolved path: the default row
        // expects plain "Tarnok.html" without the program's folder.
        QCOMPARE(boxes.texts, QStringList{message.arg(setting)});
        QCOMPARE(boxes.icons, QList<BoxIcon>{BoxIcon::Exclamation});
        // The main window must be the owner of the box, so that the message belongs to it.
        QCOMPARE(boxes.parents, QList<QWidget*>{&w});
    }
    if (asked)
        QCOMPARE(opener.urls, QList<QUrl>{QUrl::fromLocalFile(setting)});
    else
        QCOMPARE(opener.urls, QList<QUrl>());
    QCOMPARE(ui.g().Set.AppHelpFile, setting); // the setting stays as it was
}

void TestHelpAbout::helpFromTheExecutablesFolder() {
    // A name without a folder is the file beside the executable.
    const QString name = QStringLiteral("tst_ui-help-probe.html");
    // The probe lies in the real folder of the test program, so it has a name of its own. A file
    // called Tarnok.html there would upset the default row of helpOutcomes.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    writeFile(path);
    // A failing QCOMPARE returns from the test at once. The destructor removes the probe on that
    // path too, so it is not left in the program's folder.
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove{path};
    Ui ui;
    ui.g().Set.AppHelpFile = name;
    OpenerRecorder opener;
    BoxRecorder boxes;
    // The window is never opened here: the menu action has to work on a window that is not on the
    // screen.
    action(ui.w(), QStringLiteral("MnuHelpShow"))->trigger();
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(opener.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
}

void TestHelpAbout::helpOpensOncePerClick() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tarnok.html"));
    writeFile(path);
    Ui ui;
    ui.g().Set.AppHelpFile = path;
    OpenerRecorder opener;
    BoxRecorder boxes;
    // The same action is triggered three times: with the file there, with it gone and with it
    // back. The opener's count goes 1, 1, 2, and the one box comes from the middle request.
    QAction* item = action(ui.w(), QStringLiteral("MnuHelpShow"));
    item->trigger();
    QCOMPARE(opener.urls.size(), 1);
    // Nothing is remembered: the file gone, the next click says so.
    QVERIFY(QFile::remove(path));
    item->trigger();
    QCOMPARE(opener.urls.size(), 1);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Файл справки %1 не найден").arg(path)});
    writeFile(path);
    item->trigger();
    QCOMPARE(opener.urls.size(), 2);
    QCOMPARE(boxes.texts.size(), 1);
}

void TestHelpAbout::helpMenuClosesTheNameEditor() {
    Ui ui;
    FormMain& w = ui.w();
    QVERIFY(ui.open());
    // A double click on my name opens the editor that the menu is to close; the check below makes
    // sure that it was open at all.
    QTest::mouseDClick(label(w, QStringLiteral("LabelMeName")), Qt::LeftButton);
    auto* editor = w.findChild<QLineEdit*>(QStringLiteral("TextMeName(1)"));
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    auto* menu = w.findChild<QMenu*>(QStringLiteral("MnuHelp"));
    QVERIFY(menu);
    menu->popup(w.mapToGlobal(QPoint(10, 10)));
    // There is no waiting here: the editor has to be gone as soon as popup() returns, before any
    // further events are handled.
    QVERIFY(!editor->isVisible());
    menu->close();
}

// The setting names the plain file in every row; the English one is found from it by putting ".en"
// before the extension. The loop gives five cases in two ways of asking, ten rows, and the rows
// after it need only one way each.
void TestHelpAbout::helpInTheWindowsLanguage_data() {
    // `files` and `setting` are in a fresh temporary folder (see makeFiles);
    // `opened` is the file the desktop is asked for there, if any.
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("message"); // %1 is the setting as it stands

    const QStringList both{"Tarnok.html", "Tarnok.en.html"};
    const QStringList russian{"Tarnok.html"};
    const QStringList english{"Tarnok.en.html"};
    const QString en = QStringLiteral("Tarnok.en.html");
    const QString ru = QStringLiteral("Tarnok.html");
    const QString enMissing = QStringLiteral("Help file %1 not found");
    const QString ruMissing = QStringLiteral("Файл справки %1 не найден");
    for (const char* how : {"F1", "menu"}) {
        QTest::addRow("English, both files, %s", how)
            << true << how << both << ru << en << QString();
        QTest::addRow("English, only the Russian file, %s", how)
            << true << how << russian << ru << ru << QString();
        // With neither file there, the message is in English but names the file of the setting,
        // not the English name that was tried first.
        QTest::addRow("English, no file, %s", how)
            << true << how << QStringList() << ru << QString() << enMissing;
        QTest::addRow("Russian, both files, %s", how)
            << false << how << both << ru << ru << QString();
        // A Russian window does not fall back on the English help, though the file lies next to
        // the missing one.
        QTest::addRow("Russian, only the English file, %s", how)
            << false << how << english << ru << QString() << ruMissing;
    }
    QTest::newRow("English, only the English file")
        << true << "F1" << english << ru << en << QString();
    // The closing "/" makes a folder of that name. It exists but is no file, so the Russian help
    // is opened.
    QTest::newRow("English, a folder of the English name")
        << true << "F1" << QStringList{"Tarnok.html", "Tarnok.en.html/"} << ru << ru << QString();
    // "!" locks the English file. One that cannot be read is passed over like a missing one,
    // without a message.
    if (::geteuid() != 0) // the owner of every file reads it anyway
        QTest::newRow("English, an unreadable English file")
            << true << "F1" << QStringList{"Tarnok.html", "!Tarnok.en.html"} << ru << ru
            << QString();
    QTest::newRow("English, a missing folder")
        << true << "menu" << QStringList() << "нет/Tarnok.html" << QString()
        << QStringLiteral("Wrong path to the help file %1");
    // With no extension to put it before, ".en" goes to the end of the name.
    QTest::newRow("English, a name without extension")
        << true << "F1" << QStringList{"Справка", "Справка.en"} << "Справка"
        << "Справка.en" << QString();
}

void TestHelpAbout::helpInTheWindowsLanguage() {
    QFETCH(bool, english);
    QFETCH(QString, how);
    QFETCH(QStringList, files);
    QFETCH(QString, setting);
    QFETCH(QString, opened);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    makeFiles(dir.path(), files);
    // Optional, so that the Russian rows make no scope at all while an English one lasts to the
    // end of the test. It is declared before the fixture: the window is then built in that
    // language and destroyed before the language is put back.
    std::optional<LanguageScope> language;
    if (english) {
        language.emplace(Language::English);
        QVERIFY(language->ok);
    }
    Ui ui;
    FormMain& w = ui.w();
    QVERIFY(ui.open());
    // The window speaks the language asked for.
    QCOMPARE(w.findChild<QMenu*>(QStringLiteral("MnuHelp"))->title(),
             english ? QStringLiteral("Help") : QStringLiteral("Справка"));
    QCOMPARE(action(w, QStringLiteral("MnuHelpShow"))->text(),
             english ? QStringLiteral("Show Help") : QStringLiteral("Вызов справки"));
    // From here on the setting is a full path, so the message must show that path and the
    // program's own folder plays no part.
    setting = dir.filePath(setting);
    ui.g().Set.AppHelpFile = setting;
    OpenerRecorder opener;
    BoxRecorder boxes;

    askForHelp(w, how);

    if (opened.isEmpty())
        QCOMPARE(opener.urls, QList<QUrl>());
    else
        QCOMPARE(opener.urls, QList<QUrl>{QUrl::fromLocalFile(dir.filePath(opened))});
    if (message.isEmpty()) {
        QCOMPARE(boxes.texts, QStringList());
    } else {
        QCOMPARE(boxes.texts, QStringList{message.arg(setting)});
        QCOMPARE(boxes.icons, QList<BoxIcon>{BoxIcon::Exclamation});
    }
    QCOMPARE(ui.g().Set.AppHelpFile, setting); // still the Russian file's name
}

void TestHelpAbout::englishHelpFollowsTheFiles() {
    // Nothing is remembered between requests: each one looks at the files
    // as they are then, and a Russian window made afterwards opens the Russian help.
    QTemporaryDir dir;
    // The requests below run against a changing folder: Russian only, both, Russian only, neither,
    // both. The opener's count goes 1, 3, 4, 4, 5.
    QVERIFY(dir.isValid());
    const QString ru = dir.filePath(QStringLiteral("Tarnok.html"));
    const QString en = dir.filePath(QStringLiteral("Tarnok.en.html"));
    writeFile(ru);
    {
        // The block ends the window, the recorders and then the language, in the reverse order of
        // their making, so the Russian part below starts with none of them left.
        LanguageScope english(Language::English);
        QVERIFY(english.ok);
        Ui ui;
        FormMain& w = ui.w();
        QVERIFY(ui.open());
        ui.g().Set.AppHelpFile = ru;
        OpenerRecorder opener;
        BoxRecorder boxes;

        askForHelp(w, QStringLiteral("F1"));
        QCOMPARE(opener.urls, QList<QUrl>{QUrl::fromLocalFile(ru)});
        // The English file appears while the window is open, and the two requests after it, one by
        // the menu and one by F1, must both find it.
        writeFile(en);
        askForHelp(w, QStringLiteral("menu"));
        askForHelp(w, QStringLiteral("F1"));
        QCOMPARE(opener.urls, (QList<QUrl>{QUrl::fromLocalFile(ru), QUrl::fromLocalFile(en),
                                           QUrl::fromLocalFile(en)}));
        // With the English file gone, the next request has to come back to the Russian one.
        QVERIFY(QFile::remove(en));
        askForHelp(w, QStringLiteral("F1"));
        QCOMPARE(opener.urls.size(), 4);
        QCOMPARE(opener.urls.last(), QUrl::fromLocalFile(ru));
        QVERIFY(QFile::remove(ru));
        askForHelp(w, QStringLiteral("menu"));
        // Neither file is left, so the count stands still and the request ends in a box instead.
        QCOMPARE(opener.urls.size(), 4);
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Help file %1 not found").arg(ru)});
        writeFile(ru);
        writeFile(en);
        askForHelp(w, QStringLiteral("F1"));
        QCOMPARE(opener.urls.size(), 5);
        QCOMPARE(opener.urls.last(), QUrl::fromLocalFile(en));
        // Still the single box from the request that found nothing; the success after it adds
        // none.
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(ui.g().Set.AppHelpFile, ru);
    }
    // Proves that the scope has put the language back, without which the window below would not be
    // a Russian one.
    QCOMPARE(currentLanguage(), Language::Russian);
    Ui ui;
    QVERIFY(ui.open());
    ui.g().Set.AppHelpFile = ru;
    OpenerRecorder opener;
    BoxRecorder boxes;
    askForHelp(ui.w(), QStringLiteral("F1"));
    QCOMPARE(opener.urls, QList<QUrl>{QUrl::fromLocalFile(ru)});
    QCOMPARE(boxes.texts, QStringList());
}

// The result is a setting and not a resolved path: a relative name stays relative, and only ".en"
// is added, provided that such a file exists. Otherwise the setting comes back unchanged. Several
// rows plant a decoy, a file that a careless way of placing ".en" would find.
void TestHelpAbout::helpSettingForNames_data() {
    // "@" stands for the executable's folder, a fresh one inside a temporary
    // folder; `files` are made there first (see makeFiles).
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Tarnok.html") << "Tarnok.html" << QStringList{"Tarnok.en.html"} << true
                                 << "Tarnok.en.html";
    QTest::newRow("Tarnok.html, no English file")
        << "Tarnok.html" << QStringList{"Tarnok.html"} << true << "Tarnok.html";
    QTest::newRow("Tarnok.html, a folder of the English name")
        << "Tarnok.html" << QStringList{"Tarnok.en.html/"} << true << "Tarnok.html";
    QTest::newRow("English off") << "Tarnok.html" << QStringList{"Tarnok.en.html"} << false
                                 << "Tarnok.html";
    QTest::newRow("absolute path") << "@/doc/Tarnok.html" << QStringList{"doc/Tarnok.en.html"}
                                   << true << "@/doc/Tarnok.en.html";
    // The English file lies in the program's folder, not in doc. The search has to stay in the
    // folder named by the setting.
    QTest::newRow("absolute path, no English file")
        << "@/doc/Tarnok.html" << QStringList{"Tarnok.en.html"} << true << "@/doc/Tarnok.html";
    // The only dot is in the folder's name, so the file has no extension and ".en" goes to the
    // end.
    QTest::newRow("dotted folder, no extension")
        << "doc.v2/Tarnok" << QStringList{"doc.v2/Tarnok.en"} << true << "doc.v2/Tarnok.en";
    // Where ".en" would go before the folder's dot.
    QTest::newRow("dotted folder, no extension, no English file")
        << "doc.v2/Tarnok" << QStringList{"doc.en.v2/Tarnok"} << true << "doc.v2/Tarnok";
    QTest::newRow("dotted folder with extension")
        << "doc.v2/Tarnok.html" << QStringList{"doc.v2/Tarnok.en.html"} << true
        << "doc.v2/Tarnok.en.html";
    QTest::newRow("up a folder, no extension")
        << "../share/Tarnok" << QStringList{"../share/Tarnok.en"} << true << "../share/Tarnok.en";
    // Of several dots the last one starts the extension: Tarnok.v2.html becomes Tarnok.v2.en.html,
    // not Tarnok.en.v2.html.
    QTest::newRow("several dots") << "Tarnok.v2.html" << QStringList{"Tarnok.v2.en.html"} << true
                                  << "Tarnok.v2.en.html";
    // A leading dot is part of the name and starts no extension, so ".en" is added at the end.
    QTest::newRow("only dot first")
        << ".tarnok" << QStringList{".tarnok.en"} << true << ".tarnok.en";
    // The decoy is the name that would result if the leading dot were taken for an extension.
    QTest::newRow("only dot first, no English file")
        << ".tarnok" << QStringList{".en.tarnok"} << true << ".tarnok";
    QTest::newRow("only dot first, in a folder")
        << "doc/.tarnok" << QStringList{"doc/.tarnok.en"} << true << "doc/.tarnok.en";
    // Adding ".en" to nothing would give the decoy's name, but an empty setting has to stay empty.
    QTest::newRow("empty") << "" << QStringList{".en"} << true << "";
    QTest::newRow("empty, English off") << "" << QStringList{".en"} << false << "";
}

void TestHelpAbout::helpSettingForNames() {
    QFETCH(QString, setting);
    QFETCH(QStringList, files);
    QFETCH(bool, english);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The program's folder is one level down, so that "../share" in a row still lies inside the
    // temporary folder and is removed with it.
    const QString base = dir.filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(base));
    makeFiles(base, files);
    // Both sides are filled in with the same folder, so the absolute rows compare as full paths.
    // `files` need no such step, being relative to the base already.
    setting.replace(QLatin1Char('@'), base);
    expected.replace(QLatin1Char('@'), base);
    QCOMPARE(helpSettingFor(setting, base, english), expected);
}

// The figures are written with plain spaces between the groups; the test changes them to the
// separator of each language.
void TestHelpAbout::memoryLine_data() {
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("kilobytes");
    QTest::newRow("512 MiB") << quint64{536870912} << "524 288";
    QTest::newRow("16 GiB") << quint64{17179869184} << "16 777 216";
    // 4294967295 / 1024 is 4194303.999, so the expected figure shows that kilobytes are cut off
    // and not rounded.
    QTest::newRow("one byte under 4 GiB") << quint64{4294967295} << "4 194 303";
    QTest::newRow("4 GiB, past 32 bits") << quint64{4294967296} << "4 194 304";
    QTest::newRow("nothing") << quint64{0} << "0";
    QTest::newRow("under a kilobyte") << quint64{1023} << "0";
    QTest::newRow("one kilobyte") << quint64{1024} << "1";
    // 999 * 1024 + 1023 is the largest amount that still gives three digits, and so no separator.
    // One byte more is the next row's 1 000.
    QTest::newRow("three digits") << quint64{999 * 1024 + 1023} << "999";
    QTest::newRow("four digits") << quint64{1000 * 1024} << "1 000";
    QTest::newRow("seven digits") << quint64{1000000 * 1024ull} << "1 000 000";
    QTest::newRow("1 TiB, past the nine places") << quint64{1ull << 40} << "1 073 741 824";
    // 2^64 - 1 bytes divided by 1024 leaves 2^54 - 1, which a signed or a narrower count of bytes
    // would not give.
    QTest::newRow("largest figure") << quint64{~0ull} << "18 014 398 509 481 983";
}

// The figures of the table grouped in Russian (a no-break space, as the
// Russian locale groups) and in English (a comma), one space after the colon.
void TestHelpAbout::memoryLine() {
    QFETCH(quint64, bytes);
    QFETCH(QString, kilobytes);
    QString russian = kilobytes;
    russian.replace(QLatin1Char(' '), QChar(0x00A0));
    // The tarnok:: is needed: inside the class the plain name means this test slot and hides the
    // function under test.
    QCOMPARE(tarnok::memoryLine(bytes, windowLocale(Language::Russian)),
             QStringLiteral("Доступная физическая память: ") + russian + QStringLiteral(" КБ"));
    // The scope comes only now, because the Russian line above needs the default language. The
    // words follow the language in force, while the grouping follows the locale passed in.
    LanguageScope english(Language::English);
    QVERIFY(english.ok);
    QString grouped = kilobytes;
    grouped.replace(QLatin1Char(' '), QLatin1Char(','));
    QCOMPARE(tarnok::memoryLine(bytes, windowLocale(Language::English)),
             QStringLiteral("Available physical memory: ") + grouped + QStringLiteral(" KB"));
}

void TestHelpAbout::memoryOfThisMachine() {
    // The total the kernel reports, not what is free.
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    // The file exists only where the kernel offers it; elsewhere there is nothing to compare with,
    // so the test is skipped and does not fail.
    if (!meminfo.open(QIODevice::ReadOnly)) QSKIP("no /proc/meminfo");
    // The file is matched as one text, so the multiline option is needed for ^ and $ to stand for
    // the ends of each line.
    const QRegularExpression memTotal(QStringLiteral("^MemTotal:\\s+(\\d+) kB$"),
                                      QRegularExpression::MultilineOption);
    const auto m = memTotal.match(QString::fromLatin1(meminfo.readAll()));
    QVERIFY(m.hasMatch());
    // The kernel's figure is in units of 1024 bytes, hence the division before the two are
    // compared.
    QCOMPARE(totalPhysicalMemory() / 1024, m.captured(1).toULongLong());
}

void TestHelpAbout::versionLine_data() {
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("line");
    // Two spaces stand between the program's name and the word for the version.
    QTest::newRow("Tarnok") << "Tarnok"
                            << "Tarnok  Версия 1.4.47";
    QTest::newRow("letter case kept") << "tarnok"
                                      << "tarnok  Версия 1.4.47";
}

void TestHelpAbout::versionLine() {
    QFETCH(QString, baseName);
    QFETCH(QString, line);
    // The version is also written out in the table above and in the About tests, so a change of
    // version has to be made in each of those places.
    QCOMPARE(applicationVersion(), QStringLiteral("1.4.47"));
    QCOMPARE(tarnok::versionLine(baseName, applicationVersion()), line);
}

// The places are those of the controls in the box itself. Line2 starts at 1935, just where Line1
// ends (1920 + 15), so the two form one double rule.
void TestHelpAbout::aboutLayout_data() {
    // Twips; a size of -1 is the control sized to its content.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Picture1") << "Picture1" << QRect(180, 240, 540, 540);
    QTest::newRow("Label1") << "Label1" << QRect(960, 240, 2910, 300);
    QTest::newRow("Label4") << "Label4" << QRect(960, 840, 2895, 195);
    QTest::newRow("Label3") << "Label3" << QRect(960, 1140, 2895, 195);
    QTest::newRow("Label2") << "Label2" << QRect(960, 1440, 555, 255);
    QTest::newRow("LabelMailTo") << "LabelMailTo" << QRect(1560, 1440, -1, -1);
    QTest::newRow("Line1") << "Line1" << QRect(960, 1920, 3660, 15);
    QTest::newRow("Line2") << "Line2" << QRect(960, 1935, 3660, 15);
    QTest::newRow("LabelMemory") << "LabelMemory" << QRect(960, 2160, -1, -1);
    QTest::newRow("Command1") << "Command1" << QRect(3180, 2880, 1455, 315);
}

void TestHelpAbout::aboutLayout() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    Ui ui;
    QVERIFY(ui.open());
    bool seen = false;
    withAbout(ui.w(), [&](AboutDialog& box) {
        seen = true;
        QCOMPARE(box.size(), QSize(px(4755), px(3330)));
        auto* control = box.findChild<QWidget*>(name);
        QVERIFY(control);
        QVERIFY(control->isVisible());
        // pos() is relative to the parent, so the comparison below means something only if the
        // control sits directly in the box.
        QCOMPARE(control->parentWidget(), &box);
        QCOMPARE(control->pos(), QPoint(px(twips.x()), px(twips.y())));
        // A negative width marks a control that takes its size from its text, which varies with
        // fonts, so it is held against its own size hint and not against a number.
        if (twips.width() < 0)
            QCOMPARE(control->size(), control->sizeHint());
        else
            QCOMPARE(control->size(), QSize(px(twips.width()), px(twips.height())));
        // For the controls sized to their text this is the only check that a long text does not
        // run out of the box.
        QVERIFY(box.rect().contains(control->geometry()));
    });
    QVERIFY(seen);
}

void TestHelpAbout::aboutTexts() {
    Ui ui;
    QVERIFY(ui.open());
    bool seen = false;
    withAbout(ui.w(), [&](AboutDialog& box) {
        seen = true;
        QCOMPARE(box.objectName(), QStringLiteral("FormAbout"));
        QCOMPARE(box.windowTitle(), QStringLiteral("О программе Тарнок"));
        const Qt::WindowFlags flags = box.windowFlags();
        // Without the system menu and the title bar's buttons, the box is closed through its own
        // button; aboutClosesWith shows that the keys lead there too.
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        // Equal limits mean that the player cannot resize the box.
        QCOMPARE(box.minimumSize(), box.maximumSize());

        auto* label1 = child<QLabel>(box, "Label1");
        QCOMPARE(label1->text(), QStringLiteral("Тарнок"));
        QVERIFY(label1->font().bold());
        QCOMPARE(label1->font().pointSizeF(), 12.0);
        QVERIFY(label1->wordWrap());
        // The running executable is this test program.
        QCOMPARE(child<QLabel>(box, "Label4")->text(), QStringLiteral("tst_ui  Версия 1.4.47"));
        QVERIFY(!child<QLabel>(box, "Label3")->text().isEmpty());
        QCOMPARE(child<QLabel>(box, "Label2")->text(), QStringLiteral("E-mail:"));
        QCOMPARE(child<QLabel>(box, "LabelMemory")->text(),
                 tarnok::memoryLine(totalPhysicalMemory(), windowLocale(Language::Russian)));
        // The comparison above uses the same functions as the box and would pass on a wrong figure
        // too. The pattern asks for a number that does not begin with 0, in groups of three split
        // by a no-break space.
        QVERIFY(child<QLabel>(box, "LabelMemory")
                    ->text()
                    .contains(QRegularExpression(QStringLiteral(
                        "^Доступная физическая память: [1-9]\\d{0,2}(\\x{a0}\\d{3})* КБ$"))));

        auto* link = child<QLabel>(box, "LabelMailTo");
        QCOMPARE(link->text(), QString::fromUtf16(MakerMail));
        // A look at the content itself, since the comparison above would also hold if both texts
        // were empty.
        QVERIFY(link->text().contains(QLatin1Char('@')));
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(link->font().underline());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link->toolTip(), QStringLiteral("Отправить сообщение"));

        auto* picture = child<QLabel>(box, "Picture1");
        QVERIFY(!picture->pixmap().isNull());
        // The images are compared pixel by pixel, so the icon has to be drawn at the label's size
        // and at its pixel ratio.
        QCOMPARE(picture->pixmap().toImage(),
                 applicationIcon().pixmap(picture->size(), picture->devicePixelRatio()).toImage());

        auto* ok = child<QPushButton>(box, "Command1");
        QCOMPARE(ok->text(), QStringLiteral("ОК"));
        // The default button is the one that Enter presses in a dialog.
        QVERIFY(ok->isDefault());
        // The window's own face, not the toolkit's default.
        QCOMPARE(child<QLabel>(box, "Label4")->font().pointSizeF(), ui.w().font().pointSizeF());
    });
    QVERIFY(seen);
}

void TestHelpAbout::aboutInWindowLanguage_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("memory");
    QTest::newRow("Russian") << false << "tst_ui  Версия 1.4.47"
                             << "^Доступная физическая память: [1-9]\\d{0,2}(\\x{a0}\\d{3})* КБ$";
    QTest::newRow("English") << true << "tst_ui  Version 1.4.47"
                             << "^Available physical memory: [1-9]\\d{0,2}(,\\d{3})* KB$";
}

// The real box in each language: the executable as it is named here (no
// ".exe"), and this machine's memory grouped as the window's language groups
// figures, whatever the other language would do.
void TestHelpAbout::aboutInWindowLanguage() {
    QFETCH(bool, english);
    QFETCH(QString, version);
    QFETCH(QString, memory);
    std::optional<LanguageScope> scope;
    if (english) {
        scope.emplace(Language::English);
        QVERIFY(scope->ok);
    }
    Ui ui;
    QVERIFY(ui.open());
    bool seen = false;
    withAbout(ui.w(), [&](AboutDialog& box) {
        seen = true;
        QCOMPARE(child<QLabel>(box, "Label4")->text(), version);
        // The line is kept in a variable so that a failed check can print what the box really
        // showed.
        const QString line = child<QLabel>(box, "LabelMemory")->text();
        QVERIFY2(line.contains(QRegularExpression(memory)), qPrintable(line));
        // The locale is built here straight from the language, not taken from windowLocale, so
        // that a wrong locale in the program cannot confirm itself.
        const QLocale locale(english ? QLocale::English : QLocale::Russian);
        QVERIFY2(line.contains(locale.toString(qulonglong{totalPhysicalMemory() / 1024})),
                 qPrintable(line));
    });
    QVERIFY(seen);
}

void TestHelpAbout::aboutClosesWith_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("click on ОК") << "click";
}

void TestHelpAbout::aboutClosesWith() {
    QFETCH(QString, how);
    Ui ui;
    FormMain& w = ui.w();
    QVERIFY(ui.open());
    // Both start with values that fail the checks at the end, so the test cannot pass if the
    // callback leaves early.
    bool closed = false;
    int result = -1;
    withAbout(w, [&](AboutDialog& box) {
        // Without an active window the application has no focus widget, and the keys below would
        // have nowhere to go.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QVERIFY(box.isModal());
        QCOMPARE(QApplication::activeModalWidget(), &box);
        auto* ok = child<QPushButton>(box, "Command1");
        QCOMPARE(QApplication::focusWidget(), ok);
        if (how == QLatin1String("escape"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
        // Read inside the callback, because withAbout closes a box left open and would hide the
        // difference.
        closed = !box.isVisible();
        result = box.result();
    });
    QVERIFY(closed);
    // A plain QDialog answers Escape with Rejected, so Accepted in that row shows that the key is
    // taken as a press of the button.
    QCOMPARE(result, int(QDialog::Accepted)); // each of them presses "ОК"
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(ui.dialogs.boxes.isEmpty());
}

void TestHelpAbout::aboutBlocksTheWindowCentredOverIt() {
    // The box as the player gets it: shown by exec(), closed from inside its loop.
    Ui ui;
    FormMain& w = ui.w();
    QVERIFY(ui.open());
    w.move(40, 30);
    QString modalName;
    Qt::WindowModality modality = Qt::NonModal;
    QPoint boxCentre;
    // Zero is the value hoped for, so the start is -1: if the steps below never run, the check
    // fails instead of passing by chance.
    qsizetype boxesWhileOpen = -1;
    // Queued before the box is opened, since trigger() does not return until exec() ends. The zero
    // timer fires once the box's own event loop runs, and the locals it refers to are still alive
    // then.
    QTimer::singleShot(0, &w, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        if (QTest::qWaitForWindowExposed(box)) {
            modalName = box->objectName();
            modality = box->windowModality();
            boxCentre = box->frameGeometry().center();
            // F1 pressed on the main window goes nowhere while the box is open.
            QTest::keyClick(w.windowHandle(), Qt::Key_F1);
            boxesWhileOpen = ui.dialogs.boxes.size();
        }
        // Stands outside the check for exposure, so the box is closed even if it never appeared
        // properly.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Should the box stay open, the test must not hang.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, &w, [] {
        // Rejects whatever dialog is modal at that moment, which ends its loop and lets trigger()
        // return.
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
    });
    watchdog.start(10000);
    action(w, QStringLiteral("MnuHelpAbout"))->trigger();
    // A single-shot timer is no longer active once it has fired.
    QVERIFY(watchdog.isActive()); // closed by its Escape, not by the watchdog
    QCOMPARE(modalName, QStringLiteral("FormAbout"));
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(boxesWhileOpen, 0);
    const QPoint windowCentre = w.frameGeometry().center();
    // Centring an odd size over an even one loses half a pixel each way, so a pixel of difference
    // in x and one in y are let through.
    QVERIFY2((boxCentre - windowCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box centre (%1, %2), window centre (%3, %4)")
                            .arg(boxCentre.x())
                            .arg(boxCentre.y())
                            .arg(windowCentre.x())
                            .arg(windowCentre.y())));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Closed, the box gives the window its keys back (the offscreen platform
    // hands the activation back only when asked).
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Sent to the window's handle, not to the widget, so that the key passes the check for a modal
    // box as a real key press does. The same call had no effect while the box was open.
    QTest::keyClick(w.windowHandle(), Qt::Key_F1);
    // No BoxRecorder is made in this test, so the message reaches the fixture's own list. It is
    // the first entry there, which also confirms that the earlier F1 was not merely delayed.
    QCOMPARE(ui.dialogs.boxes, QStringList{QStringLiteral("Файл справки Tarnok.html не найден")});
}

void TestHelpAbout::mailLink_data() {
    // The button travels through the table as a plain int and is turned back into a
    // Qt::MouseButton at the click.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("openerWorks");
    QTest::addColumn<bool>("asked");
    QTest::newRow("left button") << int(Qt::LeftButton) << true << true;
    // The desktop is asked and says no. The test expects the same as for success: the box stays
    // open and no message appears.
    QTest::newRow("left button, no mail program") << int(Qt::LeftButton) << false << true;
    QTest::newRow("right button") << int(Qt::RightButton) << true << false;
    QTest::newRow("middle button") << int(Qt::MiddleButton) << true << false;
}

void TestHelpAbout::mailLink() {
    QFETCH(int, button);
    QFETCH(bool, openerWorks);
    QFETCH(bool, asked);
    Ui ui;
    QVERIFY(ui.open());
    OpenerRecorder opener;
    opener.result = openerWorks;
    BoxRecorder boxes;
    bool stillOpen = false;
    withAbout(ui.w(), [&](AboutDialog& box) {
        QTest::mouseClick(child(box, "LabelMailTo"), Qt::MouseButton(button));
        // Noted while the callback runs, because withAbout closes the box right after it. The flag
        // starts as false, so it also proves that the callback got this far.
        stillOpen = box.isVisible();
    });
    QVERIFY(stillOpen);
    if (asked)
        QCOMPARE(opener.urls, QList<QUrl>{QUrl(QStringLiteral("mailto:tarnok@example.org"))});
    else
        QCOMPARE(opener.urls, QList<QUrl>());
    QCOMPARE(boxes.texts, QStringList()); // a failure is not reported
}
