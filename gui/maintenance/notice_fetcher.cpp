/*
 * Performs a single blocking HTTP GET. get checks the address, starts the request, then runs a
 * local event loop until one of three things happens: the reply finishes, a single-shot deadline
 * aborts it, or the progress handler aborts it for size. The flags those handlers set decide which
 * error is reported, checked in this order: timeout, size, network error, then status.
 */
#include "gui/maintenance/notice_fetcher.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace duzuvad::gui {

bool NoticeFetcher::is_web_address(const QUrl& url) {
    // The scheme is lower-cased so that "HTTPS" is accepted as well as "https".
    const QString scheme = url.scheme().toLower();
    return url.isValid() &&
           (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) &&
           !url.host().isEmpty();
}

NoticeFetcher::Result NoticeFetcher::get(const QUrl& url, int timeout_ms) {
    Result result;
    if (!is_web_address(url)) {
        result.error = QStringLiteral("not a web address: ") + url.toString();
        return result;
    }
    QNetworkRequest request(url);
    // Redirects are followed, but never from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // The unique_ptr deletes the reply on return, which also drops the connections that use it as
    // their context.
    std::unique_ptr<QNetworkReply> reply(manager_.get(request));

    bool timed_out = false;
    bool too_big = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&] {
        timed_out = true;
        reply->abort();
    });
    // Any received count above kMaxBytes, even one byte over 4 MiB, aborts the reply; too_big
    // keeps the abort to a single call.
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&](qint64 received, qint64) {
                         if (received > kMaxBytes && !too_big) {
                             too_big = true;
                             reply->abort();
                         }
                     });
    deadline.start(timeout_ms);
    // A reply that has already finished will not emit finished again, so the loop is skipped;
    // otherwise it would wait out the whole deadline.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The timer is stopped so it cannot fire after the wait is over.
    deadline.stop();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An abort also sets a network error, so the flags are checked first to report the real cause.
    if (timed_out) {
        result.error = QStringLiteral("timed out");
    } else if (too_big) {
        result.error = QStringLiteral("page too large");
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (status < 200 || status > 299) {
        result.error = QStringLiteral("HTTP status ") + QString::number(status);
    } else {
        result.body = reply->readAll();
        result.ok = true;
    }
    return result;
}

}  // namespace duzuvad::gui
