/*
 * Builds the settings page: two read-only tabs whose text is regenerated from engine functions,
 * and an address box saved through the shared settings store. pc_setChange compares the newly
 * current tab's widget with ts_fqsm and TabSheet1 and refills only that tab, so text is built when
 * it is looked at. showEvent reloads the stored address and makes the partitions tab current,
 * which refills it either directly or through currentChanged. Saving validates the address, writes
 * and flushes the settings, and reports through the prompter.
 */
#include "gui/main/settings_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "engine/indicators/partition.h"
#include "engine/indicators/pattern_names_text.h"
#include "gui/maintenance/notice_fetcher.h"

namespace duzuvad::gui {

Tf_set::Tf_set(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("设置"));
    pc_set = new QTabWidget(this);

    ts_fqsm = new QWidget;
    Memo1 = new QPlainTextEdit;
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Button1 = new QPushButton(QStringLiteral("刷新"));
    auto* fqsm = new QVBoxLayout(ts_fqsm);
    fqsm->addWidget(Memo1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    fqsm->addLayout(buttons);
    pc_set->addTab(ts_fqsm, QStringLiteral("分区说明"));

    TabSheet1 = new QWidget;
    m_xtsm = new QPlainTextEdit;
    m_xtsm->setReadOnly(true);
    m_xtsm->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* xtsm = new QVBoxLayout(TabSheet1);
    xtsm->addWidget(m_xtsm);
    pc_set->addTab(TabSheet1, QStringLiteral("形态取值说明"));

    e_noticeurl = new QLineEdit;
    e_noticeurl->setPlaceholderText(QStringLiteral("http://"));
    b_noticeurl = new QPushButton(QStringLiteral("保存"));
    auto* notice = new QHBoxLayout;
    notice->addWidget(new QLabel(QStringLiteral("公告页地址:")));
    notice->addWidget(e_noticeurl, 1);
    notice->addWidget(b_noticeurl);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pc_set);
    layout->addLayout(notice);

    connect(Button1, &QPushButton::clicked, this, &Tf_set::Button1Click);
    connect(pc_set, &QTabWidget::currentChanged, this, &Tf_set::pc_setChange);
    connect(b_noticeurl, &QPushButton::clicked, this, &Tf_set::b_noticeurlClick);
}

void Tf_set::b_noticeurlClick() {
    const QString address = e_noticeurl->text().trimmed();
    // An empty address passes and is stored, so clearing the box removes the address. Any other
    // text must pass is_web_address, or nothing is written.
    if (!address.isEmpty() && !NoticeFetcher::is_web_address(QUrl(address))) {
        ctx_.prompter.message(QStringLiteral("公告页地址必须是以http://或https://开头的网址"));
        return;
    }
    ctx_.settings.write(setting::noticeurl, address);
    // flush returns an error text that is empty on success, so the one message call below shows
    // either the confirmation or the error.
    const QString error = ctx_.settings.flush();
    ctx_.prompter.message(error.isEmpty() ? QStringLiteral("公告页地址已保存") : error);
    // Puts the trimmed text back, so the box shows exactly what was stored.
    e_noticeurl->setText(address);
}

void Tf_set::Button1Click() {
    // Built from the workspace's current partitions each time, so a refresh reflects changes made
    // since the tab was last filled.
    Memo1->setPlainText(QString::fromStdString(partition_description(ctx_.ws.partitions)));
}

void Tf_set::fill_pattern_names() {
    m_xtsm->setPlainText(QString::fromStdString(pattern_names_text()));
}

void Tf_set::pc_setChange(int index) {
    if (pc_set->widget(index) == ts_fqsm)
        Button1Click();
    else if (pc_set->widget(index) == TabSheet1)
        fill_pattern_names();
}

void Tf_set::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    e_noticeurl->setText(ctx_.settings.read(setting::noticeurl).value_or(QString()));
    // When the partitions tab is already current, setCurrentWidget would not change the index and
    // would emit nothing, so it is refilled directly. Otherwise the switch emits currentChanged,
    // and pc_setChange fills it.
    if (pc_set->currentWidget() == ts_fqsm)
        Button1Click();
    else
        pc_set->setCurrentWidget(ts_fqsm);
}

}  // namespace duzuvad::gui
