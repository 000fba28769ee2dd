#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace glimdrop {

// One game per data folder. The first copy holds a lock file in the folder and listens on a
// local socket named after the folder; a second copy finds the lock held, asks the first over
// the socket to bring its window to the front, and leaves. A lock left by a copy that was
// killed is taken over by the next one (the lock names a process that no longer runs).
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr const char* LOCK_FILE = "glimdrop.lock";

    explicit SingleInstance(const QString& data_dir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy may run: it owns the folder (and listens for later copies), or the
    // folder takes no lock at all (`problem` then says so). False when another copy owns it.
    bool acquire();
    // For a copy that could not acquire: asks the owner to come to the front. True when the
    // owner answered. False when it did not: then either the owner went away meanwhile and
    // this copy owns the folder after all (`owns`), or `problem` says why.
    bool hand_over();
    bool owns() const { return lock_ != nullptr; }
    // Why `acquire` or `hand_over` failed, or what `acquire` could not do, in plain words.
    const QString& problem() const { return problem_; }
    // The socket's name for this folder (the same for every copy).
    const QString& server_name() const { return server_name_; }

signals:
    // A later copy was started on this folder.
    void activation_requested();

private:
    QString folder_;
    QString server_name_;
    QString problem_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace glimdrop
