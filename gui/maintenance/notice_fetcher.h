#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

namespace duzuvad::gui {

// One HTTP GET that the caller waits for. Meanwhile timers, network and painting go on, so a
// waiting window stays drawn, but user input waits, so nothing else starts in between.
class NoticeFetcher {
public:
    struct Result {
        bool ok = false;
        QByteArray body;
        QString error;  // why it failed, for a log or a test; the update itself stays silent
    };

    static constexpr int kDefaultTimeoutMs = 10000;
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    // Only http and https addresses with a host are fetched; anything else fails at once.
    static bool is_web_address(const QUrl& url);

    // The whole exchange, redirects included, ends within timeout_ms. A status other than 2xx,
    // a body larger than kMaxBytes, or any network error is a failure.
    Result get(const QUrl& url, int timeout_ms = kDefaultTimeoutMs);

private:
    QNetworkAccessManager manager_;
};

}  // namespace duzuvad::gui
