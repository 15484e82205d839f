/*
 * Collects the helpers shared by the formula search windows. SearchHistory copies the drawn
 * records and indicator context once, so a worker thread can read them; SearchWorker runs one job
 * on its own QThread and reports the end back on the owning thread. The free functions build, fill
 * and read the shared formula controls: indicator, term count, value range, speed-up and the
 * from/to issue stretch. Reading stops at the first number field that does not parse, after
 * telling the user.
 */
#include "gui/schemes/search_worker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QThread>
#include <algorithm>

#include "engine/data/number_text.h"
#include "engine/schemes/formula_search.h"
#include "engine/schemes/scheme_run.h"

namespace duzuvad::gui {

SearchHistory::SearchHistory(const Workspace& ws) : context_(ws.indicator_context()) {
    const DrawView drawn = drawn_history(ws.s_dm.view());
    // records_ is 1-based: entry 0 stays empty so records_[n] is drawn record n; 120 draws give
    // 121 entries.
    records_.resize(static_cast<std::size_t>(drawn.count) + 1);
    for (int n = 1; n <= drawn.count; ++n)
        records_[static_cast<std::size_t>(n)] = drawn.record_at(n);
}

QStringList SearchHistory::issues() const {
    QStringList issues;
    issues.reserve(count());
    for (int n = 1; n <= count(); ++n)
        issues << QString::number(records_[static_cast<std::size_t>(n)][0]);
    return issues;
}

SearchWorker::SearchWorker(QObject* parent) : QObject(parent) {}

// stopping_ is set before the wait, so a job that checks it can return early; the thread is then
// joined and deleted. With no thread started there is nothing to wait for.
SearchWorker::~SearchWorker() {
    stopping_ = true;
    if (!thread_) return;
    thread_->wait();
    delete thread_;
}

void SearchWorker::start(std::function<void(SearchWorker&)> work) {
    // The lambda captures this, so the worker must outlive the thread; the destructor's wait
    // provides that.
    thread_ = QThread::create([this, work = std::move(work)] { work(*this); });
    // Emitted by the ending thread, delivered in ours (queued, as this object lives here).
    connect(thread_, &QThread::finished, this, &SearchWorker::finished);
    thread_->start();
}

// Items follow the order of search_indicator_codes, so an item's index is its code's index, which
// read_formula_controls relies on. The default code is selected, or the first item when it is not
// listed.
void fill_indicator_items(QComboBox* box) {
    box->clear();
    const std::vector<std::string>& codes = search_indicator_codes();
    for (const std::string& code : codes)
        box->addItem(QString::fromStdString(search_indicator_item(code)));
    const auto chosen = std::find(codes.begin(), codes.end(), kDefaultSearchIndicator);
    box->setCurrentIndex(chosen == codes.end() ? 0 : static_cast<int>(chosen - codes.begin()));
}

// Both lists get every issue. from selects the given start issue when it is listed, else the one
// 50 from the end; to selects the last. With 200 issues and no start, from is index 150 and to
// index 199.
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

// The text is trimmed before parsing; on failure the user sees a message naming the text and
// nothing is returned.
std::optional<int> read_whole(Prompter& prompter, const QLineEdit* edit) {
    const std::string text = edit->text().trimmed().toStdString();
    const std::optional<int> value = parse_whole_number(text);
    if (!value) prompter.message(QString::fromStdString(not_a_number_message(text)));
    return value;
}

// Fields are written in order until the first failure: earlier fields keep their new values, later
// ones stay untouched, and only one message is shown.
bool read_wholes(Prompter& prompter,
                 std::initializer_list<std::pair<const QLineEdit*, int*>> boxes) {
    for (auto [edit, field] : boxes) {
        const std::optional<int> value = read_whole(prompter, edit);
        if (!value) return false;
        *field = *value;
    }
    return true;
}

std::int32_t chosen_issue(const QComboBox* box) {
    // An issue text that is not a whole number reads as 0.
    return parse_whole_number(box->currentText().toStdString()).value_or(0);
}

namespace {

QLineEdit* number_edit(const char* name, const char* text) {
    auto* e = new QLineEdit(QString::fromLatin1(text));
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(60);
    return e;
}

QComboBox* stretch_list(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxVisibleItems(20);
    box->setMinimumWidth(110);
    return box;
}

}  // namespace

// Creates the widgets into c's members with defaults of 6 terms, range 1..10 and speed-up on; the
// stretch lists stay empty until fill_stretch.
void build_formula_controls(const FormulaControls& c) {
    c.indicator = new QComboBox;
    c.indicator->setObjectName(QStringLiteral("cb_gszb"));
    c.indicator->setMaxVisibleItems(20);
    fill_indicator_items(c.indicator);
    c.terms = number_edit("e_hsqs", "6");
    c.lower = number_edit("e_qzfrom", "1");
    c.upper = number_edit("e_qzto", "10");
    c.quick = new QCheckBox(QStringLiteral("加速"));
    c.quick->setObjectName(QStringLiteral("cb_quick"));
    c.quick->setChecked(true);
    c.from = stretch_list("cb_ssfw_from");
    c.to = stretch_list("cb_ssfw_to");
}

bool read_formula_controls(Prompter& prompter, const FormulaControls& c, SearchSettings& s) {
    const std::vector<std::string>& codes = search_indicator_codes();
    const int item = c.indicator->currentIndex();
    // An index outside the code list, such as -1 for no selection, leaves s.formula.indicator
    // unchanged.
    if (item >= 0 && item < static_cast<int>(codes.size()))
        s.formula.indicator = codes[static_cast<std::size_t>(item)];
    // A bad number returns false with s partly written; the issues and speed-up are then not read.
    if (!read_wholes(prompter, {{c.terms, &s.formula.terms},
                                {c.lower, &s.formula.lower},
                                {c.upper, &s.formula.upper}}))
        return false;
    s.from_issue = chosen_issue(c.from);
    s.to_issue = chosen_issue(c.to);
    s.quick = c.quick->isChecked();
    return true;
}

}  // namespace duzuvad::gui
