/*
 * Carries out one HTTP/1.1 exchange on Qt's event loop. The constructor builds the whole request
 * text, start() connects, and _send() writes it once the connection, or its encryption, is ready.
 * Incoming bytes pass through _read() into buffer_, and _parse() moves them on: first the head,
 * then a body delimited by chunks, by a length or by the end of the connection. A whole answer, a
 * failure, a closed connection and the deadline all meet in _finish(), where finished_ lets only
 * the first of them report.
 */
#include "platform/http_exchange.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <algorithm>
#include <utility>

namespace glimdrop {

namespace {

// The status line and headers of an answer; more is no answer of ours.
constexpr qsizetype MAX_HEAD_BYTES = 64 * 1024;
// A chunk's size line, extensions included.
constexpr qsizetype MAX_CHUNK_LINE_BYTES = 1024;
// What the socket reads ahead of the parser.
constexpr qint64 READ_BYTES = 64 * 1024;

bool is_https(const QUrl& url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

int port_of(const QUrl& url) { return url.port(is_https(url) ? 443 : 80); }

QByteArray host_header(const QUrl& url) {
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 address contains colons itself, so it needs brackets to be told apart from a port,
    // as in [::1]:8080.
    if (host.contains(':')) host = '[' + host + ']';
    if (url.port() >= 0 && url.port() != (is_https(url) ? 443 : 80)) host += ':' + QByteArray::number(url.port());
    return host;
}

// A line break inside a name or value would end the header line early and start another, so such
// headers are left out.
bool is_header_text(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

}  // namespace

HttpExchange::HttpExchange(const HttpRequest& request, const QUrl& url, const QSslConfiguration& ssl, qint64 max_body,
                           std::chrono::milliseconds time_limit, Completion done, QObject* parent)
    : QObject(parent), url_(url), ssl_(ssl), max_body_(max_body), done_(std::move(done)) {
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) target = "/";
    if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    request_ =
        QByteArray::fromStdString(request.method) + ' ' + target + " HTTP/1.1\r\nHost: " + host_header(url) + "\r\n";
    for (const auto& [name, value] : request.headers)
        if (is_header_text(name) && is_header_text(value))
            request_ += QByteArray::fromStdString(name) + ": " + QByteArray::fromStdString(value) + "\r\n";
    // A POST with an empty body still states a length of 0, so the server does not have to guess
    // whether a body follows.
    if (request.method != "GET" || !request.body.empty())
        request_ += "Content-Length: " + QByteArray::number(qsizetype(request.body.size())) + "\r\n";
    // One request a connection: nothing is ever sent on it again.
    request_ += "Connection: close\r\n\r\n" + QByteArray::fromStdString(request.body);

    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::PreciseTimer);
    // Started once in start() and not restarted by arriving data, so a slow trickle of bytes
    // cannot stretch the exchange.
    deadline_.setInterval(time_limit);
    connect(&deadline_, &QTimer::timeout, this, [this] { _finish(false); });
}

HttpExchange::~HttpExchange() { abandon(); }

void HttpExchange::start() {
    deadline_.start();
    // Connected from the event loop, so that even a failure at once is reported later.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The exchange may have been abandoned, or its deadline may have passed, before this
            // queued call ran.
            if (finished_) return;
            QTcpSocket* socket = nullptr;
            if (is_https(url_)) {
                auto* secure = new QSslSocket(this);
                secure->setSslConfiguration(ssl_);
                // Waits for encrypted rather than connected, so that the request is written only
                // after the TLS handshake.
                connect(secure, &QSslSocket::encrypted, this, &HttpExchange::_send);
                socket = secure;
            } else {
                socket = new QTcpSocket(this);
                connect(socket, &QTcpSocket::connected, this, &HttpExchange::_send);
            }
            socket_ = socket;
            // The socket reads from the connection only as fast as the answer is parsed.
            socket->setReadBufferSize(READ_BYTES);
            connect(socket, &QTcpSocket::readyRead, this, &HttpExchange::_read);
            connect(socket, &QTcpSocket::disconnected, this, &HttpExchange::_closed);
            connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
                // The server closing the connection can be the normal end of an answer, so
                // _closed() judges it; other errors end the exchange unanswered.
                if (error == QAbstractSocket::RemoteHostClosedError)
                    _closed();
                else
                    _finish(false);
            });
            if (auto* secure = qobject_cast<QSslSocket*>(socket))
                secure->connectToHostEncrypted(url_.host(), quint16(port_of(url_)));
            else
                socket->connectToHost(url_.host(), quint16(port_of(url_)));
        },
        Qt::QueuedConnection);
}

void HttpExchange::abandon() {
    done_ = nullptr;
    finished_ = true;
    deadline_.stop();
    if (socket_) {
        // Disconnected before the abort, because abort() can emit signals that would lead back
        // into this object.
        socket_->disconnect(this);
        socket_->abort();
    }
}

void HttpExchange::_send() {
    if (!finished_ && socket_) socket_->write(request_);
}

void HttpExchange::_read() {
    // Loops until the socket is drained, since one read takes at most READ_BYTES and no further
    // signal is promised for bytes already there.
    while (!finished_ && socket_ && socket_->bytesAvailable() > 0) {
        buffer_ += socket_->read(READ_BYTES);
        const bool whole = _parse();
        if (failed_ || whole) {
            _finish(whole && !failed_);
            return;
        }
    }
}

void HttpExchange::_closed() {
    if (finished_) return;
    // Bytes may still sit in the socket when it closes, and they can complete the answer.
    _read();
    if (finished_) return;
    // Without a length or chunks, the answer's body runs to the end of the connection.
    const bool whole = head_done_ && !chunked_ && length_ < 0 && !failed_;
    _finish(whole);
}

bool HttpExchange::_parse() {
    if (!head_done_ && !_parse_head()) return false;
    if (no_body_) return true;
    if (chunked_) return _parse_chunks();
    if (length_ >= 0) {
        // Takes no more than the body still lacks: with a length of 10 and 7 bytes held, 5 new
        // bytes give 3. A length of 0 is whole at once.
        const qsizetype take = qsizetype(std::min<qint64>(buffer_.size(), length_ - body_.size()));
        body_ += buffer_.left(take);
        buffer_.clear();  // anything after the body is not ours
        return body_.size() == length_;
    }
    body_ += buffer_;
    buffer_.clear();
    if (body_.size() > max_body_) failed_ = true;
    return false;
}

bool HttpExchange::_parse_head() {
    for (;;) {
        const qsizetype end = buffer_.indexOf("\r\n\r\n");
        if (end < 0) {
            if (buffer_.size() > MAX_HEAD_BYTES) failed_ = true;
            return false;
        }
        if (end > MAX_HEAD_BYTES) {
            failed_ = true;
            return false;
        }
        // Splitting at the line feed leaves a carriage return on each line, which the trimming
        // below removes.
        const QList<QByteArray> lines = buffer_.left(end).split('\n');
        buffer_.remove(0, end + 4);
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        bool number = false;
        const int status = first.value(1).toInt(&number);
        if (first.size() < 2 || !first[0].startsWith("HTTP/1.") || !number || status < 100 || status > 999) {
            failed_ = true;
            return false;
        }
        // An interim answer (100 Continue): the real one follows.
        if (status < 200) continue;
        status_ = status;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon <= 0) continue;
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            if (name == "content-length") {
                bool ok = false;
                const qint64 length = value.toLongLong(&ok);
                // A repeated length is accepted only if it agrees with the first, since two
                // different ones leave the body's end unclear.
                if (!ok || length < 0 || (length_ >= 0 && length != length_)) failed_ = true;
                length_ = length;
            } else if (name == "transfer-encoding") {
                chunked_ = value.toLower().trimmed().endsWith("chunked");
            }
        }
        // Chunked encoding overrides a stated length, so only the chunks decide where the body
        // ends.
        if (chunked_) length_ = -1;
        no_body_ = status == 204 || status == 304;
        // Refuses an oversized body by its stated length, before any of it is kept.
        if (length_ > max_body_) failed_ = true;
        head_done_ = true;
        return !failed_;
    }
}

bool HttpExchange::_parse_chunks() {
    for (;;) {
        // chunk_left_ holds the parser's place between calls: -1 awaits a size line, a positive
        // number counts data bytes still due, and 0 awaits the CRLF after the data.
        if (chunk_left_ < 0) {
            const qsizetype line_end = buffer_.indexOf("\r\n");
            if (line_end < 0) {
                if (buffer_.size() > MAX_CHUNK_LINE_BYTES) failed_ = true;
                return false;
            }
            QByteArray line = buffer_.left(line_end);
            buffer_.remove(0, line_end + 2);
            if (const qsizetype semicolon = line.indexOf(';'); semicolon >= 0) line.truncate(semicolon);
            bool ok = false;
            // Sizes are hexadecimal: "1a;x=1" loses its extension and gives 26 bytes.
            const qint64 size = line.trimmed().toLongLong(&ok, 16);
            // Compared with the room left, not by adding to the body's size, so a huge chunk size
            // cannot overflow the sum.
            if (!ok || size < 0 || size > max_body_ - body_.size()) {
                failed_ = true;
                return false;
            }
            // The last chunk; trailers are not read.
            if (size == 0) return true;
            chunk_left_ = size;
        }
        if (chunk_left_ > 0) {
            const qsizetype take = qsizetype(std::min<qint64>(buffer_.size(), chunk_left_));
            body_ += buffer_.left(take);
            buffer_.remove(0, take);
            chunk_left_ -= take;
            if (chunk_left_ > 0) return false;
        }
        // A chunk's data ends with CRLF.
        if (buffer_.size() < 2) return false;
        if (!buffer_.startsWith("\r\n")) {
            failed_ = true;
            return false;
        }
        buffer_.remove(0, 2);
        chunk_left_ = -1;
    }
}

void HttpExchange::_finish(bool answered) {
    if (finished_) return;
    HttpResult result;
    if (answered) {
        result.answered = true;
        result.status = status_;
        result.body = body_.toStdString();
    }
    // Taken out first because abandon() clears done_; it is called only after the socket and timer
    // are shut down.
    Completion done = std::exchange(done_, nullptr);
    abandon();
    if (done) done(result);
}

}  // namespace glimdrop
