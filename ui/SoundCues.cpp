#include "SoundCues.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>

#include <utility>

#include <unistd.h>

namespace tarnok {

namespace {

std::function<void(int)>& observer() {
    static std::function<void(int)> o;
    return o;
}

// Qt plays sound through a PulseAudio server (PipeWire's included). Without one
// there is no output device, and the audio system need not be started to say so.
bool soundServerReachable() {
    if (qEnvironmentVariableIsSet("PULSE_SERVER")) return true;
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) runtime = QStringLiteral("/run/user/%1").arg(::getuid());
    return QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("pulse/native")));
}

} // namespace

SoundCues::SoundCues() = default;

SoundCues::~SoundCues() {
    player_.reset(); // before its module goes
}

void SoundCues::start(const QString& folder, const QString& module, QAction* soundItem) {
    QTimer::singleShot(0, soundItem, [this, folder, module, soundItem] {
        if (soundServerReachable()) {
            module_ = std::make_unique<QLibrary>(module);
            if (auto create =
                    reinterpret_cast<CreateSoundPlayer>(module_->resolve(CreateSoundPlayerSymbol)))
                player_.reset(create());
        }
        if (!player_ || !player_->hasOutput()) {
            // Nothing could sound: the switch goes off, and so do the computer's pauses.
            player_.reset();
            available_ = false;
            soundItem->setChecked(false);
            soundItem->setEnabled(false);
            on_ = false;
            return;
        }
        player_->load(folder);
    });
}

void SoundCues::play(Cue cue) {
    if (!on_) return;
    const auto n = static_cast<int>(cue);
    if (observer()) observer()(n);
    if (player_) player_->play(n);
}

void setCueObserver(std::function<void(int)> o) {
    observer() = std::move(o);
}

} // namespace tarnok
