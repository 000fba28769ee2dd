#include "platform/qt_audio_system.h"

#include <QString>

#include "platform/qt_audio_output.h"

namespace glimdrop {

namespace {

QtMessageHandler forward_to = nullptr;

// Qt's sound back end reports a missing server with messages of its own prefix; everything else
// goes on to whoever handled messages before.
void quiet_about_missing_audio(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("PulseAudioService:"))) return;
    if (context.category != nullptr && QLatin1String(context.category).startsWith(QLatin1String("qt.multimedia")) &&
        type != QtFatalMsg)
        return;
    if (forward_to != nullptr) {
        forward_to(type, context, message);
    } else {
        qt_message_output(type, context, message);
    }
}

}  // namespace

QtAudioSystem::QtAudioSystem() {
    previous_ = qInstallMessageHandler(quiet_about_missing_audio);
    forward_to = previous_;
}

QtAudioSystem::~QtAudioSystem() {
    qInstallMessageHandler(previous_);
    forward_to = nullptr;
}

std::unique_ptr<AudioOutput> QtAudioSystem::make_player(int64_t frames_per_second, double buffer_seconds,
                                                        double volume_db) {
    return std::make_unique<QtAudioOutput>(frames_per_second, buffer_seconds, volume_db);
}

}  // namespace glimdrop
