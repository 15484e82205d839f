#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "gui/maintenance/notice_fetcher.h"
#include "gui/services/app_context.h"

namespace duzuvad::gui {

// The notice pop-up of the online update, and the update itself: the notice page is fetched
// from the address in the settings (type 0 only), its values stored, the notice shown at the
// bottom right of the screen and the page's new draws appended to the history.
class Tf_informdownload : public QWidget {
    Q_OBJECT
public:
    explicit Tf_informdownload(AppContext& ctx, QWidget* parent = nullptr);

    // How the last update ended, for a window that reports it (the start-up update stays silent).
    struct UpdateReport {
        enum class Status { updated, other_type, no_address, fetch_failed };
        Status status = Status::no_address;
        QString error;  // fetch_failed: why
        int added = 0;
        int skipped = 0;
    };

    // The whole update; false when nothing was fetched (no address, another type, any network
    // failure), which leaves everything as it was.
    virtual bool update_from_notice();
    const UpdateReport& last_update() const { return last_update_; }
    // Shows the notice unless it is showing already.
    virtual void show_notice();
    // Opens the notice's web pages when the program ends, if the notice asks for it.
    virtual void open_pages_at_exit();

    // The text the pop-up shows.
    QString shown_text() const { return text_->text(); }
    const QString& page_list() const { return page_list_; }
    const QString& open_pages_flag() const { return open_pages_flag_; }

    QPushButton* Button1;
    QTimer* Timer1;
    int fetch_timeout_ms = NoticeFetcher::kDefaultTimeoutMs;
    int close_after_ms = 8000;
    static constexpr int kWidth = 260;

public Q_SLOTS:
    void Button1Click();
    void Timer1Timer();

private:
    void FormShow();
    void open_pages();

    AppContext& ctx_;
    QLabel* text_;  // the button's wrapped text
    NoticeFetcher fetcher_;
    QElapsedTimer shown_at_;
    QString notice_text_;
    QString page_list_;
    UpdateReport last_update_;
    QString open_pages_flag_;
};

}  // namespace duzuvad::gui
