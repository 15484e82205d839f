#include "gui/schemes/search_worker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QThread>
#include <algorithm>

#include "engine/data/number_text.h"
#include "engine/schemes/formula_search.h"
#include "engine/schemes/scheme_run.h"

namespace duzuvad::gui {

SearchHistory::SearchHistory(const Workspace& ws) : context_(ws.indicator_context()) {
    SchemeRunInput drawn;
    set_scheme_history(drawn, ws.s_dm.view());
    records_.resize(static_cast<std::size_t>(drawn.history.count) + 1);
    for (int n = 1; n <= drawn.history.count; ++n)
        records_[static_cast<std::size_t>(n)] = drawn.history.record_at(n);
}

QStringList SearchHistory::issues() const {
    QStringList issues;
    issues.reserve(count());
    for (int n = 1; n <= count(); ++n)
        issues << QString::number(records_[static_cast<std::size_t>(n)][0]);
    return issues;
}

SearchWorker::SearchWorker(QObject* parent) : QObject(parent) {}

SearchWorker::~SearchWorker() {
    stopping_ = true;
    if (!thread_) return;
    thread_->wait();
    delete thread_;
}

void SearchWorker::start(std::function<void(SearchWorker&)> work) {
    thread_ = QThread::create([this, work = std::move(work)] { work(*this); });
    // Emitted by the ending thread, delivered in ours (queued, as this object lives here).
    connect(thread_, &QThread::finished, this, &SearchWorker::finished);
    thread_->start();
}

void fill_indicator_items(QComboBox* box) {
    box->clear();
    const std::vector<std::string>& codes = search_indicator_codes();
    for (const std::string& code : codes)
        box->addItem(QString::fromStdString(search_indicator_item(code)));
    const auto chosen = std::find(codes.begin(), codes.end(), kDefaultSearchIndicator);
    box->setCurrentIndex(chosen == codes.end() ? 0 : static_cast<int>(chosen - codes.begin()));
}

void fill_stretch(QComboBox* from, QComboBox* to, const QStringList& issues,
                  std::optional<std::int32_t> start) {
    // The start issue offered first: this many draws from the end.
    constexpr int kDefaultSpan = 50;
    from->clear();
    to->clear();
    from->addItems(issues);
    to->addItems(issues);
    const int wanted = start ? static_cast<int>(issues.indexOf(QString::number(*start))) : -1;
    from->setCurrentIndex(
        wanted >= 0 ? wanted : std::max(0, static_cast<int>(issues.size()) - kDefaultSpan));
    to->setCurrentIndex(static_cast<int>(issues.size()) - 1);
}

std::optional<int> read_whole(Prompter& prompter, const QLineEdit* edit) {
    const std::string text = edit->text().trimmed().toStdString();
    const std::optional<int> value = parse_whole_number(text);
    if (!value) prompter.message(QString::fromStdString(not_a_number_message(text)));
    return value;
}

std::int32_t chosen_issue(const QComboBox* box) {
    return parse_whole_number(box->currentText().toStdString()).value_or(0);
}

}  // namespace duzuvad::gui
