#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>

#include "platform/http_transport.h"

class QTcpSocket;

namespace glimdrop {

// One HTTP/1.1 request on a connection of its own, and its answer: the request is written
// once, with "Connection: close", and never sent again, whatever the connection does. The
// answer is read as it comes and kept up to `max_body` bytes of body (after any chunked
// encoding); past that, or past `time_limit` for the whole exchange, or when the connection
// breaks before the answer is whole, it ends as no answer. The socket reads no more than it
// keeps, so an answer that never ends costs no more memory than a short one.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const HttpResult&)>;

    // `url` is an http or https URL already checked by the caller; `ssl` is used for https.
    HttpExchange(const HttpRequest& request, const QUrl& url, const QSslConfiguration& ssl, qint64 max_body,
                 std::chrono::milliseconds time_limit, Completion done, QObject* parent = nullptr);
    ~HttpExchange() override;

    // Connects and sends. `done` runs once, later, unless the exchange is abandoned first.
    void start();
    // From now on nothing of the exchange is heard; the connection is closed.
    void abandon();

private:
    void _send();
    void _read();
    void _closed();
    // Parses what has come; true when the answer is whole.
    bool _parse();
    bool _parse_head();
    bool _parse_chunks();
    void _finish(bool answered);

    QByteArray request_;
    QUrl url_;
    QSslConfiguration ssl_;
    qint64 max_body_;
    Completion done_;
    QPointer<QTcpSocket> socket_;
    QTimer deadline_;

    QByteArray buffer_;  // read and not yet parsed
    bool head_done_ = false;
    int64_t status_ = 0;
    qint64 length_ = -1;  // Content-Length, -1 when none
    bool chunked_ = false;
    qint64 chunk_left_ = -1;  // of the chunk being read; -1 before a chunk's size line
    bool no_body_ = false;
    QByteArray body_;
    bool failed_ = false;
    bool finished_ = false;
};

}  // namespace glimdrop
