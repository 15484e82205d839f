/*
 * Shows the update notice in a small frameless window that stays on top at the bottom right of the
 * primary screen. update_from_notice fetches the notice page for type 0 only, writes the values it
 * parses into settings, shows the notice, and imports the page's draw list into the store,
 * recording the outcome in last_update_. FormShow sets the window's text, size and position and
 * starts a half-second timer that closes the window after close_after_ms. Clicking the window, or
 * calling open_pages_at_exit when the flag is "是", opens the web pages from the list.
 */
#include "gui/maintenance/notice_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "engine/data/gbk.h"
#include "engine/maintenance/notice_page.h"

namespace duzuvad::gui {
namespace {

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

Tf_informdownload::Tf_informdownload(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ctx_(ctx) {
    setWindowTitle(QStringLiteral("提示"));
    Button1 = new QPushButton;
    Button1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    text_ = new QLabel;
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    // The label ignores the mouse, so a click anywhere on the text goes to the button.
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* inside = new QVBoxLayout(Button1);
    inside->addWidget(text_);
    auto* layout = new QVBoxLayout(this);
    // With no margins, the button fills the whole window.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Button1);

    Timer1 = new QTimer(this);
    // The timer only checks the elapsed time, so the window closes up to 500 ms after
    // close_after_ms has passed.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &Tf_informdownload::Timer1Timer);
    connect(Button1, &QPushButton::clicked, this, &Tf_informdownload::Button1Click);
}

bool Tf_informdownload::update_from_notice() {
    using Status = UpdateReport::Status;
    // The report is cleared so that a status from the previous run cannot remain after an early
    // return.
    last_update_ = {};
    // The notice page serves the home game only.
    if (ctx_.ws.cur_cpstyle != 0) {
        last_update_.status = Status::other_type;
        return false;
    }
    const QString address = ctx_.settings.read(setting::noticeurl).value_or(QString()).trimmed();
    if (address.isEmpty()) {
        last_update_.status = Status::no_address;
        return false;
    }
    const NoticeFetcher::Result fetched = fetcher_.get(QUrl(address), fetch_timeout_ms);
    if (!fetched.ok) {
        last_update_.status = Status::fetch_failed;
        last_update_.error = fetched.error;
        return false;
    }
    // The status is set to updated as soon as the fetch succeeds. A draw-list import error is only
    // shown to the user, and the method still returns true.
    last_update_.status = Status::updated;

    // The body is converted from GBK to UTF-8 before parsing.
    const std::string page = gbk_to_utf8(fetched.body.toStdString());
    const NoticeValues values = parse_notice(page);
    open_pages_flag_ = text_of(values.open_pages_flag);
    notice_text_ = text_of(values.version_notice);
    page_list_ = text_of(values.page_list);
    ctx_.settings.write(setting::inform, text_of(values.inform()));
    ctx_.settings.write(setting::newbbh, values.newest_version);
    ctx_.settings.write(setting::readieonrun, text_of(values.update_at_start));
    ctx_.settings.write(setting::downloadie, page_list_);
    // flush returns a message only when writing the settings fails, and that message is shown to
    // the user.
    const QString stored = ctx_.settings.flush();
    if (!stored.isEmpty()) ctx_.prompter.message(stored);

    show_notice();

    const DrawListImport imported = import_draw_list(ctx_.ws.s_dm, page, ctx_.ws.cur);
    last_update_.added = imported.added;
    last_update_.skipped = imported.skipped;
    if (!imported.error.empty()) ctx_.prompter.message(text_of(imported.error));
    return true;
}

void Tf_informdownload::show_notice() {
    // A window that is already showing keeps its text and its running close timer.
    if (isVisible()) return;
    FormShow();
    show();
}

void Tf_informdownload::FormShow() {
    shown_at_.start();
    QString text = notice_text_;
    // When the stored newest version is above this program's version, the stored inform text and
    // download list replace the notice text from the page.
    if (ctx_.settings.read(setting::newbbh).value_or(0) > kProgramVersion) {
        text = ctx_.settings.read(setting::inform).value_or(QString());
        page_list_ = ctx_.settings.read(setting::downloadie).value_or(QString());
    }
    if (text.isEmpty()) text = QStringLiteral("欢迎使用。");
    text_->setText(text);

    // As many lines as the text is wide, and four more; never less than the wrapped text needs.
    const QFontMetrics fm(text_->font());
    // Integer division counts whole widths: a text 3.5 widths long gives 3 lines, so with a 16 px
    // font the height is 7 × 16 = 112, unless the wrapped height plus two lines is taller.
    const int lines = fm.horizontalAdvance(text) / kWidth;
    const int wrapped = text_->heightForWidth(kWidth - 24) + 2 * fm.height();
    int height = std::max((lines + 4) * fm.height(), wrapped);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The height is capped at half the screen height.
    if (screen) height = std::min(height, screen->geometry().height() / 2);
    setFixedSize(kWidth, height);
    if (screen) {
        const QRect s = screen->geometry();
        // The window's right edge lines up with the screen's right edge, and its bottom sits 30 px
        // above the screen's bottom.
        move(s.right() + 1 - kWidth, s.bottom() + 1 - 30 - height);
    }
    Timer1->start();
}

void Tf_informdownload::Timer1Timer() {
    // If the show time was never started, the timer never closes the window.
    if (shown_at_.isValid() && shown_at_.elapsed() > close_after_ms) {
        Timer1->stop();
        close();
    }
}

void Tf_informdownload::Button1Click() {
    // Clicking closes the window at once instead of waiting for the timer, then opens the pages.
    Timer1->stop();
    close();
    open_pages();
}

void Tf_informdownload::open_pages_at_exit() {
    if (open_pages_flag_ == QStringLiteral("是")) open_pages();
}

void Tf_informdownload::open_pages() {
    // Only web addresses reach the browser; a path or a command in the list is never started.
    for (const std::string& page : web_pages(page_list_.toStdString()))
        ctx_.shell.open_web_page(text_of(page));
}

}  // namespace duzuvad::gui
