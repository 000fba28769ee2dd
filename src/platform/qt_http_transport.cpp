/*
 * Sends one HTTP request at a time and hands its result to a callback. The constructor prepares
 * one TLS configuration, which each later exchange is given. start() drops whatever is still
 * running, checks the URL and the method, then makes an HttpExchange; exchange_ points at the
 * running one and is cleared by its completion or by cancel(), whichever comes first.
 */
#include "platform/qt_http_transport.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <utility>

#include "platform/http_exchange.h"

namespace glimdrop {

QtHttpTransport::QtHttpTransport(const QString& extra_ca_path, QObject* parent)
    : QObject(parent), ssl_(QSslConfiguration::defaultConfiguration()) {
    ssl_.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // A file that cannot be read or holds no certificate just fills ca_error_: the system's
    // authorities stay in force and requests can still start.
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
    if (request.method != "GET" && request.method != "POST") return false;
    auto* exchange = new HttpExchange(
        request, url, ssl_, MAX_ANSWER_BYTES, time_limit_,
        [this, done = std::move(done)](const HttpResult& result) {
            // The exchange is still on the stack: it goes once control is back in the event loop.
            if (exchange_) exchange_->deleteLater();
            // Cleared before done runs, so that done may call start() for the next request without
            // its pointer being wiped here.
            exchange_ = nullptr;
            if (done) done(result);
        },
        this);
    exchange_ = exchange;
    exchange->start();
    return true;
}

void QtHttpTransport::cancel() {
    if (!exchange_) return;
    HttpExchange* exchange = exchange_;
    exchange_ = nullptr;
    exchange->abandon();
    exchange->deleteLater();
}

}  // namespace glimdrop
