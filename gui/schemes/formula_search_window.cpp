/*
 * Tf_searchgs sets up a formula search from the shared formula controls, a target accuracy band
 * and an optional longest wrong run. It runs the search through a SearchWorker on a Job that holds
 * a shared history snapshot, the scorer, the random generator and the result. tick_ shows the
 * worker's trial count every 100 ms. The worker's finished signal leads to search_finished, which
 * shows the found formula and accuracy or a message. stop and reject detach the worker at once, so
 * a late result is dropped.
 */
#include "gui/schemes/formula_search_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace duzuvad::gui {
namespace {

// Trials before a search gives up: hours of work, so only a band nothing can reach ends it.
constexpr std::int64_t kSearchBudget = 200'000'000;
// Trials per call of the search between two looks at the stop flag.
constexpr std::int64_t kQuickSlice = 4096;
// Used when the settings are not quick. The smaller slice keeps the time between two stop checks
// short.
constexpr std::int64_t kSlowSlice = 16;
// How often the window shows the trials so far.
constexpr int kTickMs = 100;

QLineEdit* new_edit(const char* name, const char* text, int width) {
    auto* e = new QLineEdit(QString::fromUtf8(text));
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(width);
    return e;
}

QLabel* label(const char* text) {
    return new QLabel(QString::fromUtf8(text));
}

}  // namespace

// The worker's lambda shares the Job through a shared_ptr, so the Job outlives stop() resetting
// job_. Its history pointer keeps the snapshot alive even if FormShow replaces history_.
struct Tf_searchgs::Job {
    std::shared_ptr<const SearchHistory> history;  // what the scorer reads
    std::optional<SearchScorer> scorer;
    std::optional<FormulaGenerator> random;
    SearchResult result;
};

Tf_searchgs::Tf_searchgs(AppContext& ctx, SchemeKind kind, std::string expression,
                         std::optional<std::int32_t> start_issue, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      kind_(kind),
      expression_(std::move(expression)),
      start_issue_(start_issue) {
    setObjectName(QStringLiteral("Tf_searchgs"));
    setWindowTitle(QStringLiteral("公式搜索"));
    tick_ = new QTimer(this);
    tick_->setInterval(kTickMs);
    connect(tick_, &QTimer::timeout, this, &Tf_searchgs::show_trials);
    build();
}

Tf_searchgs::~Tf_searchgs() {
    // Only the running worker is asked to stop; a worker already detached by stop() was told then.
    if (worker_) worker_->stop();
}

void Tf_searchgs::build() {
    build_formula_controls(formula_controls());
    // The band defaults to 80 to 100 percent. The wrong-run list offers 1 to 20, preselects 3
    // (index 2), and stays disabled until its box is ticked.
    e_mbzql = new_edit("e_mbzql", "80", 60);
    e_mbzqlto = new_edit("e_mbzqlto", "100", 60);
    cb_contwrong = new QCheckBox(QStringLiteral("允许最大连错"));
    cb_contwrong->setObjectName(QStringLiteral("cb_contwrong"));
    combo_contwrong = new QComboBox;
    combo_contwrong->setObjectName(QStringLiteral("combo_contwrong"));
    for (int n = 1; n <= 20; ++n)
        combo_contwrong->addItem(QString::number(n));
    combo_contwrong->setCurrentIndex(2);
    combo_contwrong->setEnabled(false);
    b_beginss = new QPushButton(QStringLiteral("开始搜索"));
    b_beginss->setObjectName(QStringLiteral("b_beginss"));
    l_trials = new QLabel;
    l_trials->setObjectName(QStringLiteral("l_trials"));
    e_xdzql = new_edit("e_xdzql", "", 180);
    e_xdzql->setReadOnly(true);
    e_ssgs = new QLineEdit;
    e_ssgs->setObjectName(QStringLiteral("e_ssgs"));
    e_ssgs->setMinimumWidth(460);
    e_contwrong = new_edit("e_contwrong", "", 180);
    e_contwrong->setReadOnly(true);
    b_ok = new QPushButton(QStringLiteral("应用"));
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_cancel = new QPushButton(QStringLiteral("取消"));
    b_cancel->setObjectName(QStringLiteral("b_cancel"));

    auto* settings = new QGroupBox(QStringLiteral("搜索设置"));
    auto* grid = new QGridLayout(settings);
    const auto row = [grid](int at, std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* w : widgets)
            line->addWidget(w);
        line->addStretch(1);
        grid->addLayout(line, at, 0);
    };
    row(0, {label("公式所用指标："), cb_gszb});
    row(1, {label("回溯期数："), e_hsqs});
    row(2, {e_qzfrom, label("=<取值范围<="), e_qzto, cb_quick});
    row(3, {e_mbzql, label("%"), label("<=目标准确率<="), e_mbzqlto, label("%")});
    row(4, {cb_ssfw_from, label("期"), label("=<搜索范围<="), cb_ssfw_to, label("期")});
    row(5, {cb_contwrong, combo_contwrong});
    row(6, {b_beginss, l_trials});

    auto* results = new QGroupBox(QStringLiteral("搜索结果"));
    auto* found = new QGridLayout(results);
    found->addWidget(label("新的准确率："), 0, 0);
    found->addWidget(e_xdzql, 0, 1, Qt::AlignLeft);
    found->addWidget(e_contwrong, 0, 2, Qt::AlignLeft);
    found->addWidget(label("搜索到的公式："), 1, 0);
    found->addWidget(e_ssgs, 1, 1, 1, 2);
    found->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(settings);
    layout->addWidget(results);
    layout->addLayout(buttons);

    connect(b_beginss, &QPushButton::clicked, this, &Tf_searchgs::b_beginssClick);
    connect(cb_contwrong, &QCheckBox::clicked, this, &Tf_searchgs::cb_contwrongClick);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel goes to this class's reject, which stops a running search before closing.
    connect(b_cancel, &QPushButton::clicked, this, &Tf_searchgs::reject);
}

void Tf_searchgs::showEvent(QShowEvent* event) {
    // A spontaneous show, such as a restore from minimised, and a show during a search keep the
    // results and trial count. Only a real opening while idle refreshes them.
    if (!event->spontaneous() && !running()) FormShow();
    QDialog::showEvent(event);
}

// The store is left alone: the history copy leaves a predict placeholder out.
void Tf_searchgs::FormShow() {
    e_xdzql->clear();
    e_ssgs->clear();
    l_trials->clear();
    // A new snapshot is taken on each opening. The search range lists come from its issues,
    // preselecting start_issue_ when given.
    history_ = std::make_shared<const SearchHistory>(ctx_.ws);
    fill_stretch(cb_ssfw_from, cb_ssfw_to, history_->issues(), start_issue_);
}

void Tf_searchgs::cb_contwrongClick() {
    combo_contwrong->setEnabled(cb_contwrong->isChecked() && !running());
}

void Tf_searchgs::b_beginssClick() {
    if (running())
        stop();
    else
        start();
}

FormulaControls Tf_searchgs::formula_controls() {
    return {cb_gszb, e_hsqs, e_qzfrom, e_qzto, cb_quick, cb_ssfw_from, cb_ssfw_to};
}

// Any invalid field returns nullopt and nothing starts. Ticked wrong-run limits are index + 1, so
// index 2 gives 3. An unticked box leaves max_wrong_run unset.
std::optional<SearchSettings> Tf_searchgs::read_settings() {
    SearchSettings s;
    s.kind = kind_;
    s.expression = expression_;
    if (!read_formula_controls(ctx_.prompter, formula_controls(), s)) return std::nullopt;
    if (!read_wholes(ctx_.prompter, {{e_mbzql, &s.band_low}, {e_mbzqlto, &s.band_high}}))
        return std::nullopt;
    if (cb_contwrong->isChecked()) s.max_wrong_run = combo_contwrong->currentIndex() + 1;
    return s;
}

void Tf_searchgs::start() {
    // A start before any opening still has a history to read.
    if (!history_) FormShow();
    const std::optional<SearchSettings> settings = read_settings();
    if (!settings) return;
    auto job = std::make_shared<Job>();
    job->history = history_;
    SearchScorer::Built built =
        SearchScorer::build(*settings, job->history->view(), job->history->context());
    // A scorer that cannot be built is reported, and no worker is made.
    if (!built.scorer) {
        ctx_.prompter.message(QString::fromStdString(built.message));
        return;
    }
    job->scorer = std::move(built.scorer);
    // Seeded once per search: re-seeding per formula repeats formulas within a clock tick.
    job->random.emplace(FormulaGenerator::from_clock());
    job_ = job;
    worker_ = new SearchWorker(this);
    SearchWorker* worker = worker_;
    // A stopped worker no longer equals worker_ (now null or a newer worker), so its finish is
    // ignored. Either way it is deleted later.
    connect(worker, &SearchWorker::finished, this, [this, worker] {
        if (worker == worker_) search_finished();
        worker->deleteLater();
    });
    set_running(true);
    worker->start([job](SearchWorker& w) {
        const SearchSettings& s = job->scorer->settings();
        // Searched in slices, so a stop is seen within a slice, however slow each trial is.
        const std::int64_t slice = s.quick ? kQuickSlice : kSlowSlice;
        std::int64_t trials = 0;
        // done counts only the current slice, so earlier slices' trials are added to keep reports
        // cumulative. Returning false asks the search to stop.
        const SearchProgress progress = [&w, &trials](std::int64_t done, int accepted) {
            w.report(trials + done, accepted);
            return !w.stopping();
        };
        // With quick slices, 200,000,000 trials take 48,829 calls: 48,828 of 4096 and a last one
        // of 512. The loop ends early on a find, a stop or an error.
        while (!w.stopping() && trials < kSearchBudget) {
            SearchResult r = search(s, *job->scorer, *job->random,
                                    std::min(slice, kSearchBudget - trials), progress);
            trials += r.trials;
            // Stored cumulative, so job->result reports the whole search rather than the last
            // slice.
            r.trials = trials;
            w.report(trials, r.found ? 1 : 0);
            job->result = std::move(r);
            if (job->result.found || job->result.stopped || !job->result.error.empty()) break;
        }
        job->result.trials = trials;
        // A stop request marks the result stopped even if the last slice ended for another reason.
        if (w.stopping()) job->result.stopped = true;
        w.report(trials, job->result.found ? 1 : 0);
    });
}

// At once: the window is idle again; the worker notices at its next report and its result,
// whatever it is, is dropped.
void Tf_searchgs::stop() {
    // The worker is not waited for. Clearing worker_ and job_ makes its later finish do nothing.
    if (!worker_) return;
    worker_->stop();
    worker_ = nullptr;
    job_.reset();
    set_running(false);
}

void Tf_searchgs::search_finished() {
    // job_ is moved out, so it is empty again once this runs.
    const std::shared_ptr<Job> job = std::move(job_);
    show_trials();
    worker_ = nullptr;
    set_running(false);
    const SearchResult& r = job->result;
    // An error wins over a find. "Nothing found" is said only for a search that ran out its
    // budget, not for one the user stopped.
    if (!r.error.empty()) {
        ctx_.prompter.message(QString::fromStdString(r.error));
        return;
    }
    if (r.found) {
        e_xdzql->setText(QString::fromStdString(search_accuracy_text(r.right, r.scored)));
        e_ssgs->setText(QString::fromStdString(r.formula.text));
        e_ssgs->setCursorPosition(0);
        // The longest wrong run is shown only when the search was limited by one; otherwise an old
        // value is cleared.
        if (job->scorer->settings().max_wrong_run)
            e_contwrong->setText(QString::fromStdString(wrong_run_text(r.longest_run)));
        else
            e_contwrong->clear();
        return;
    }
    if (!r.stopped) ctx_.prompter.message(QString::fromUtf8(kSearchNothingFound));
}

void Tf_searchgs::show_trials() {
    // Reads the worker's count; nothing changes while no worker runs.
    if (worker_) l_trials->setText(QStringLiteral("已试公式%1个").arg(worker_->trials()));
}

void Tf_searchgs::set_running(bool running) {
    b_beginss->setText(running ? QStringLiteral("停止搜索") : QStringLiteral("开始搜索"));
    setWindowTitle(running ? QStringLiteral("正在搜索中，请稍候") : QStringLiteral("公式搜索"));
    // The value range and "加速" stay open, as they always did; they count from the next start.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cb_gszb, e_hsqs, e_mbzql, e_mbzqlto, cb_ssfw_from,
                                         cb_ssfw_to, cb_contwrong, b_ok, b_cancel})
        w->setEnabled(!running);
    // The list follows the box when idle, and is always disabled while running.
    combo_contwrong->setEnabled(!running && cb_contwrong->isChecked());
    if (running) {
        l_trials->setText(QStringLiteral("已试公式0个"));
        tick_->start();
    } else {
        tick_->stop();
    }
}

void Tf_searchgs::reject() {
    // Stopping first keeps a closed dialog from receiving the worker's result.
    stop();
    QDialog::reject();
}

}  // namespace duzuvad::gui
