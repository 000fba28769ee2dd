#pragma once

#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <chrono>

#include "platform/http_transport.h"

namespace glimdrop {

class HttpExchange;

// HttpTransport over Qt's sockets, on the thread that made it: each request is one HttpExchange,
// on a connection of its own that carries nothing else, so a request reaches the server at most
// once (Qt's own HTTP client sends a request again by itself when the connection closes or
// resets before the answer). Certificates are always verified, against the system's
// authorities plus, when given, one extra PEM file (a self-hosted server's own certificate or
// authority). Plain http:// goes to loopback hosts only; redirects are not followed, so a
// request never leaves the host it was meant for. An answer is kept up to MAX_ANSWER_BYTES of
// body, and the whole exchange has a time limit; past either, it ends as no answer.
class QtHttpTransport : public QObject, public HttpTransport {
    Q_OBJECT
public:
    // `extra_ca_path`: a PEM file of certificates to trust as well ("" for none).
    explicit QtHttpTransport(const QString& extra_ca_path = QString(), QObject* parent = nullptr);

    // A board of 100 entries is under 8 KiB.
    static constexpr qint64 MAX_ANSWER_BYTES = qint64(1) << 20;
    static constexpr std::chrono::milliseconds TIME_LIMIT{20000};
    // For the requests started from now on.
    void set_time_limit(std::chrono::milliseconds limit) { time_limit_ = limit; }
    ~QtHttpTransport() override;

    // What went wrong with the extra certificate file, "" when it was read or none was given.
    const QString& ca_error() const { return ca_error_; }

    bool start(const HttpRequest& request, Completion done) override;
    void cancel() override;

    // A URL the game may send to: https to any host, http to a loopback host only.
    static bool is_allowed(const QUrl& url);

private:
    QSslConfiguration ssl_;
    QString ca_error_;
    QPointer<HttpExchange> exchange_;
    std::chrono::milliseconds time_limit_ = TIME_LIMIT;
};

}  // namespace glimdrop
