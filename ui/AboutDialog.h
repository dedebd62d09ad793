// The About box: the application's name and version, a mail link to its maker
// and the machine's physical memory.
#pragma once

#include <QDialog>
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

// "Tarnok.exe  Версия 1.4.47" for the executable base name "Tarnok".
QString versionLine(const QString& baseName, const QString& version);

// The memory line for a total of `bytes`: whole kilobytes, digits grouped in
// threes with a space, "Доступная физическая память:  524 288 КБ".
QString memoryLine(std::uint64_t bytes);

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
