#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>
#include <vector>

namespace duzuvad::gui::test {

// A tiny HTTP/1.0 server on 127.0.0.1 in the test's own thread: it answers every request with
// one fixed status and body, or never answers at all.
class LoopbackHttpServer : public QObject {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    // The address of a page on this server.
    QUrl url(const QString& path = QStringLiteral("/notice.htm")) const;

    void answer(int status, QByteArray body);
    void stay_silent() { silent_ = true; }

    int requests = 0;
    // Runs when a request has arrived, before it is answered.
    std::function<void()> on_request;

private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    int status_ = 200;
    QByteArray body_;
    bool silent_ = false;
    std::vector<QTcpSocket*> open_;
};

}  // namespace duzuvad::gui::test
