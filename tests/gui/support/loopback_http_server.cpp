/*
 * Serves canned HTTP/1.0 replies on the loopback interface: each accepted socket is kept for
 * aborting at teardown, and its readyRead runs serve, which waits for a full request head, counts
 * it, runs on_request, then writes the set status and body unless silent.
 */
#include "tests/gui/support/loopback_http_server.h"

namespace duzuvad::gui::test {

LoopbackHttpServer::LoopbackHttpServer() {
    // Port 0 lets the system pick a free port, which url() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            open_.push_back(socket);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    for (QTcpSocket* socket : open_)
        socket->abort();
}

QUrl LoopbackHttpServer::url(const QString& path) const {
    QUrl u;
    u.setScheme(QStringLiteral("http"));
    u.setHost(QStringLiteral("127.0.0.1"));
    u.setPort(server_.serverPort());
    u.setPath(path);
    return u;
}

void LoopbackHttpServer::answer(int status, QByteArray body) {
    status_ = status;
    body_ = std::move(body);
    silent_ = false;
}

void LoopbackHttpServer::serve(QTcpSocket* socket) {
    // Answer once the request's head is complete.
    if (!socket->peek(64 * 1024).contains("\r\n\r\n") || socket->property("served").toBool())
        return;
    // The served mark stops later readyRead signals on the same socket from counting or answering
    // the request twice.
    socket->setProperty("served", true);
    ++requests;
    if (on_request) on_request();
    if (silent_) return;
    // Any status other than 200 gets the reason Not Found.
    const QByteArray reason = status_ == 200 ? "OK" : "Not Found";
    socket->write("HTTP/1.0 " + QByteArray::number(status_) + " " + reason +
                  "\r\nContent-Type: text/html; charset=gb2312\r\nContent-Length: " +
                  QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
    socket->disconnectFromHost();
}

}  // namespace duzuvad::gui::test
