// The About box: the application's name and version, a mail link to its maker
// and the machine's physical memory.
#pragma once

#include "Language.h"

#include <QDialog>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace tarnok {

// The maker's address behind the mail link.
inline constexpr char16_t MakerMail[] = u"tarnok@example.org";

// The game's version, "1.4.47".
QString applicationVersion();

// "Tarnok  Версия 1.4.47" for the executable "Tarnok".
QString versionLine(const QString& executable, const QString& version);

// The locale of the window's language, for the figures it shows.
QLocale windowLocale(Language language);

// The memory line for a total of `bytes`: whole kilobytes, digits grouped as
// `locale` groups them, "Доступная физическая память: 524 288 КБ" in Russian
// (a no-break space between the groups), "Available physical memory:
// 524,288 KB" in English.
QString memoryLine(std::uint64_t bytes, const QLocale& locale);

// The machine's total physical memory in bytes; 0 when the system does not say.
std::uint64_t totalPhysicalMemory();

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* owner);

    // Fills the memory line from the system's figure.
    void ShowMemory();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* labelMailTo_ = nullptr;
    QLabel* labelMemory_ = nullptr;
    QPushButton* command1_ = nullptr;
};

// Shows the About box modally (exec() unless a test replaced it: a test looks at
// the box and closes it without a nested event loop).
using AboutRunner = std::function<void(AboutDialog& box)>;
AboutRunner& aboutRunner();

} // namespace tarnok
