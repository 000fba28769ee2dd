#pragma once

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <deque>
#include <vector>

namespace glimdrop::testing {

// A small HTTP/1.1 server on loopback, in the test's own event loop: it reads each request,
// keeps it, and answers with the next canned status and body (200 and an empty body when none is
// left), closing the connection after. With a certificate and key it speaks HTTPS only.
class TestHttpServer : public QTcpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        // Read the request but answer nothing until release_held(); `drop` closes the
        // connection without a word instead.
        bool hold = false;
        bool drop = false;
        // More header lines, each ending in "\r\n".
        QByteArray headers = {};
        // `endless`: the status line and headers (no length unless `headers` gives one), then
        // bytes as fast as the client takes them, for ever. `trickle`: the same, a byte every
        // few milliseconds. `reset`: the connection is reset (RST) without a word.
        bool endless = false;
        bool trickle = false;
        bool reset = false;
        // Written as it stands in place of the answer, and the connection closed.
        QByteArray raw = {};
    };
    struct Received {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };

    TestHttpServer() = default;
    TestHttpServer(const QString& certificate_pem, const QString& key_pem);
    ~TestHttpServer() override;

    // Listens on 127.0.0.1 at a free port.
    bool start();
    // "http://127.0.0.1:port/glimdrop-leaderboard", or https.
    QString base_url() const;
    // Answers every held request now.
    void release_held();

    std::deque<Answer> answers;
    std::vector<Received> received;
    // Connections whose TLS handshake failed.
    int handshake_failures = 0;
    // Bytes of endless and trickling answers written so far.
    qint64 stream_bytes = 0;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void _read(QTcpSocket* socket);
    void _answer(QTcpSocket* socket, const Answer& answer);
    void _stream(QTcpSocket* socket, const Answer& answer);

    bool tls_ = false;
    QSslCertificate certificate_;
    QSslKey key_;
    QMap<QTcpSocket*, QByteArray> buffers_;
    std::vector<std::pair<QPointer<QTcpSocket>, Answer>> held_;
};

}  // namespace glimdrop::testing
