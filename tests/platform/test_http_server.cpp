#include "test_http_server.h"

#include <sys/socket.h>
#include <QFile>
#include <QHostAddress>
#include <QTimer>

namespace glimdrop::testing {

namespace {

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TestHttpServer::TestHttpServer(const QString& certificate_pem, const QString& key_pem)
    : tls_(true), certificate_(read_all(certificate_pem), QSsl::Pem), key_(read_all(key_pem), QSsl::Ec, QSsl::Pem) {}

TestHttpServer::~TestHttpServer() { close(); }

bool TestHttpServer::start() { return listen(QHostAddress::LocalHost, 0); }

QString TestHttpServer::base_url() const {
    return QStringLiteral("%1://127.0.0.1:%2/glimdrop-leaderboard").arg(tls_ ? "https" : "http").arg(serverPort());
}

void TestHttpServer::incomingConnection(qintptr descriptor) {
    QTcpSocket* socket = nullptr;
    if (tls_) {
        auto* secure = new QSslSocket(this);
        secure->setSocketDescriptor(descriptor);
        secure->setLocalCertificate(certificate_);
        secure->setPrivateKey(key_);
        connect(secure, &QSslSocket::sslErrors, this, [this] { ++handshake_failures; });
        connect(secure, &QAbstractSocket::errorOccurred, this, [this, secure](QAbstractSocket::SocketError) {
            if (!secure->isEncrypted()) ++handshake_failures;
        });
        secure->startServerEncryption();
        socket = secure;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { _read(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        buffers_.remove(socket);
        socket->deleteLater();
    });
}

void TestHttpServer::_read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    Received request;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (buffer.size() < end + 4 + length) return;
    request.body = buffer.mid(end + 4, length);
    buffer.clear();
    received.push_back(request);

    Answer answer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    if (answer.hold) {
        held_.emplace_back(socket, answer);
        return;
    }
    _answer(socket, answer);
}

void TestHttpServer::_answer(QTcpSocket* socket, const Answer& answer) {
    if (answer.endless || answer.trickle) {
        _stream(socket, answer);
        return;
    }
    if (!answer.raw.isEmpty()) {
        socket->write(answer.raw);
        socket->disconnectFromHost();
        return;
    }
    if (answer.reset) {
        // No lingering: closing sends RST at once.
        const linger now{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
        socket->abort();
        return;
    }
    if (!answer.drop) {
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " Test\r\n";
        reply += "Content-Type: application/json\r\nConnection: close\r\n" + answer.headers;
        reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n" + answer.body;
        socket->write(reply);
    }
    socket->disconnectFromHost();
}

void TestHttpServer::release_held() {
    for (auto& [socket, answer] : held_) {
        // A client that gave up has closed its side; answer what is still there.
        if (socket && socket->state() == QAbstractSocket::ConnectedState) {
            Answer plain = answer;
            plain.hold = false;
            _answer(socket, plain);
        }
    }
    held_.clear();
}

}  // namespace glimdrop::testing

namespace glimdrop::testing {

void TestHttpServer::_stream(QTcpSocket* socket, const Answer& answer) {
    socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " Test\r\nContent-Type: application/json\r\n" +
                  answer.headers + "\r\n[");
    QPointer<QTcpSocket> alive(socket);
    if (answer.endless) {
        // Topped up whenever the client has taken most of what was written.
        const QByteArray chunk(64 * 1024, ' ');
        auto top_up = [this, alive, chunk] {
            while (alive && alive->state() == QAbstractSocket::ConnectedState &&
                   alive->bytesToWrite() < 4 * chunk.size()) {
                alive->write(chunk);
                stream_bytes += chunk.size();
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, this, top_up);
        top_up();
        return;
    }
    auto* timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, this, [this, alive] {
        if (!alive || alive->state() != QAbstractSocket::ConnectedState) return;
        alive->write(" ");
        ++stream_bytes;
    });
    timer->start(5);
}

}  // namespace glimdrop::testing
