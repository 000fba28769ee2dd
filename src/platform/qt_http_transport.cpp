#include "platform/qt_http_transport.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <utility>

namespace glimdrop {

QtHttpTransport::QtHttpTransport(const QString& extra_ca_path, QObject* parent)
    : QObject(parent), ssl_(QSslConfiguration::defaultConfiguration()) {
    ssl_.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extra_ca_path.isEmpty()) {
        QFile file(extra_ca_path);
        if (!file.open(QIODevice::ReadOnly)) {
            ca_error_ = QStringLiteral("cannot read the leaderboard certificate %1").arg(extra_ca_path);
        } else {
            const QList<QSslCertificate> extra = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
            if (extra.isEmpty())
                ca_error_ = QStringLiteral("no PEM certificate in %1").arg(extra_ca_path);
            else
                ssl_.addCaCertificates(extra);
        }
    }
}

QtHttpTransport::~QtHttpTransport() { cancel(); }

bool QtHttpTransport::is_allowed(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    if (scheme != QLatin1String("http")) return false;
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost")) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool QtHttpTransport::start(const HttpRequest& request, Completion done) {
    cancel();
    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    if (!is_allowed(url)) return false;

    QNetworkRequest outgoing(url);
    for (const auto& [name, value] : request.headers)
        outgoing.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    outgoing.setSslConfiguration(ssl_);
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply* reply = nullptr;
    if (request.method == "GET")
        reply = manager_.get(outgoing);
    else if (request.method == "POST")
        reply = manager_.post(outgoing, QByteArray::fromStdString(request.body));
    if (reply == nullptr) return false;

    reply_ = reply;
    done_ = std::move(done);
    connect(reply, &QNetworkReply::finished, this, &QtHttpTransport::_finished);
    return true;
}

void QtHttpTransport::cancel() {
    done_ = nullptr;
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    // abort() emits finished at once: nothing may hear it.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void QtHttpTransport::_finished() {
    QNetworkReply* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply == nullptr || reply != reply_) return;
    reply_ = nullptr;
    reply->deleteLater();
    Completion done = std::exchange(done_, nullptr);

    HttpResult result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    // Errors below 200 are about the connection (refused, closed, timed out, TLS, proxy): no
    // whole answer came. Above, the server answered with a status of its own.
    const bool connection_failed = (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
                                   error == QNetworkReply::ProtocolUnknownError ||
                                   error == QNetworkReply::ProtocolFailure;
    if (status.isValid() && !connection_failed) {
        result.answered = true;
        result.status = status.toInt();
        result.body = reply->readAll().toStdString();
    }
    if (done) done(result);
}

}  // namespace glimdrop
