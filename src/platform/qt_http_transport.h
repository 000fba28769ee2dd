#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include "platform/http_transport.h"

namespace glimdrop {

// HttpTransport over QNetworkAccessManager, on the thread that made it. Certificates are always
// verified, against the system's authorities plus, when given, one extra PEM file (a self-hosted
// server's own certificate or authority), set once here: a failed handshake stays in the
// manager's connection cache. Plain http:// goes to loopback hosts only; redirects are not
// followed, so a request never leaves the host it was meant for.
class QtHttpTransport : public QObject, public HttpTransport {
    Q_OBJECT
public:
    // `extra_ca_path`: a PEM file of certificates to trust as well ("" for none).
    explicit QtHttpTransport(const QString& extra_ca_path = QString(), QObject* parent = nullptr);
    ~QtHttpTransport() override;

    // What went wrong with the extra certificate file, "" when it was read or none was given.
    const QString& ca_error() const { return ca_error_; }

    bool start(const HttpRequest& request, Completion done) override;
    void cancel() override;

    // A URL the game may send to: https to any host, http to a loopback host only.
    static bool is_allowed(const QUrl& url);

private:
    void _finished();

    QNetworkAccessManager manager_;
    QSslConfiguration ssl_;
    QString ca_error_;
    QPointer<QNetworkReply> reply_;
    Completion done_;
};

}  // namespace glimdrop
