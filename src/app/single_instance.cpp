#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

namespace glimdrop {

namespace {

constexpr const char* RAISE = "raise\n";

}  // namespace

SingleInstance::SingleInstance(const QString& data_dir, QObject* parent) : QObject(parent) {
    const QFileInfo info(data_dir);
    folder_ = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    // A socket path is short: name it by a hash of the folder, not the folder itself.
    const QByteArray hash = QCryptographicHash::hash(folder_.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    server_name_ = "glimdrop-" + QString::fromLatin1(hash);
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

bool SingleInstance::acquire() {
    lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(LOCK_FILE));
    // Only a lock of a process that no longer runs is stale, however old it is.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        const bool held = lock_->error() == QLockFile::LockFailedError;
        lock_.reset();
        if (held) {
            problem_ = "Glimdrop is already running on the data folder \"" + folder_ + "\"";
            return false;
        }
        // A folder that takes no lock (read-only, say) takes no save either: the game runs and
        // says so, it only can't stop a second copy.
        problem_ = "the data folder \"" + folder_ + "\" takes no lock file, so a second copy could run beside this one";
        return true;
    }
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a copy that was killed would refuse the name.
    QLocalServer::removeServer(server_name_);
    if (!server_->listen(server_name_)) {
        // The game runs all the same; only a later copy can't bring it to the front.
        problem_ = "later copies can't reach this one: " + server_->errorString();
        return true;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains("raise")) emit activation_requested();
                peer->write("ok\n");
                peer->flush();
            });
        }
    });
    return true;
}

bool SingleInstance::hand_over() {
    // The owner may be starting up still: try for a few seconds.
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(server_name_);
        if (socket.waitForConnected(500)) {
            socket.write(RAISE);
            socket.flush();
            if (socket.waitForReadyRead(2000) && socket.readAll().contains("ok")) return true;
        }
        // An owner that went away (or was killed) while we looked lets this copy run after all.
        if (acquire()) {
            problem_.clear();
            return false;
        }
        QThread::msleep(50);
    }
    problem_ = "Glimdrop is already running on the data folder \"" + folder_ + "\" and does not answer";
    return false;
}

}  // namespace glimdrop
