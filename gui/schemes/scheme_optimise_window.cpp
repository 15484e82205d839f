/*
 * Runs the 优化方案 and 单个公式搜索 dialog. It reads the shared formula controls and scheme limits into
 * OptimiseSettings, builds a scorer over a SearchHistory built from the workspace, and hands
 * trial-by-trial generation to a SearchWorker thread. The worker appends accepted formulas to a
 * mutex-guarded list in the shared Job, and a 100 ms timer copies the new tail into generated_ and
 * the table. start, stop and generation_finished each set worker_ and job_ together and call
 * set_running, which toggles the controls and the timer.
 */
#include "gui/schemes/scheme_optimise_window.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>
#include <mutex>

namespace duzuvad::gui {
namespace {

// How often the window takes over what the worker generated.
constexpr int kTickMs = 100;

QLineEdit* new_edit(const char* name, const char* text) {
    auto* e = new QLineEdit(QString::fromUtf8(text));
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(60);
    return e;
}

// Item n sits at index n-1, so chosen must lie in 1..last; chosen() below reads the same offset
// back.
QComboBox* numbers(const char* name, int last, int chosen) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxVisibleItems(20);
    for (int n = 1; n <= last; ++n)
        box->addItem(QString::number(n));
    box->setCurrentIndex(chosen - 1);
    return box;
}

QCheckBox* check(const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel* label(const char* text) {
    return new QLabel(QString::fromUtf8(text));
}

QHBoxLayout* line_of(std::initializer_list<QWidget*> widgets) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        line->addWidget(w);
    line->addStretch(1);
    return line;
}

int chosen(const QComboBox* box) {
    return box->currentIndex() + 1;
}

}  // namespace

// The window and the worker lambda share the Job through shared_ptr, so a stopped worker keeps
// using it after the window drops job_.
struct Tf_scfa::Job {
    std::shared_ptr<const SearchHistory> history;  // what the scorer reads
    std::optional<SearchScorer> scorer;
    std::optional<FormulaGenerator> random;
    OptimiseSettings settings;
    std::mutex mutex;  // guards what follows, written by the worker
    std::vector<Generated> generated;
    std::string error;
};

// Single mode always asks for one formula; otherwise a count below 1 is raised to 1, since the
// progress bar and the 应用 check compare against formulas_.
Tf_scfa::Tf_scfa(AppContext& ctx, Mode mode, SchemeKind kind, std::string expression, int formulas,
                 std::optional<std::int32_t> start_issue, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      mode_(mode),
      kind_(kind),
      expression_(std::move(expression)),
      formulas_(mode == Mode::single ? 1 : std::max(1, formulas)),
      start_issue_(start_issue) {
    setObjectName(QStringLiteral("Tf_scfa"));
    tick_ = new QTimer(this);
    tick_->setInterval(kTickMs);
    connect(tick_, &QTimer::timeout, this, &Tf_scfa::take_generated);
    build();
}

// This only asks a running worker to stop; the worker's lambda holds its own Job and no pointer to
// this window.
Tf_scfa::~Tf_scfa() {
    if (worker_) worker_->stop();
}

void Tf_scfa::build() {
    // This runs before the layout below uses cb_gszb, e_hsqs and the other shared controls.
    build_formula_controls(formula_controls());
    e_mbzqlfrom = new_edit("e_mbzqlfrom", "80");
    e_mbzqlto = new_edit("e_mbzqlto", "100");
    rb_randsc = new QRadioButton(QStringLiteral("随机生成"));
    rb_randsc->setObjectName(QStringLiteral("rb_randsc"));
    rb_sssc = new QRadioButton(QStringLiteral("搜索生成"));
    rb_sssc->setObjectName(QStringLiteral("rb_sssc"));
    // 搜索生成 is the default, so the target band is enabled on first show.
    rb_sssc->setChecked(true);
    auto* generation = new QButtonGroup(this);
    generation->addButton(rb_randsc);
    generation->addButton(rb_sssc);
    cb_contwrong = check("cb_contwrong", "方案中公式允许最大连错<=");
    combo_contwrong = numbers("combo_contwrong", 20, 3);
    cb_fa_contwrong = check("cb_fa_contwrong", "方案允许最大连错<=");
    combo_fa_contwrong = numbers("combo_fa_contwrong", 20, 3);
    cb_gsgs = numbers("cb_gsgs", 100, 5);
    cb_fags_lastlc = check("cb_fags_lastlc", "方案中公式最后连错的期数>=");
    combo_fags_lastlc = numbers("combo_fags_lastlc", 20, 1);
    combo_fags_lastlc_gsgs = numbers("combo_fags_lastlc_gsgs", 100, 5);
    cb_wronggs_per_qs = check("cb_wronggs_per_qs", "每一期同时发生错误的公式数<=");
    combo_wronggs_per_qs = numbers("combo_wronggs_per_qs", 20, 1);
    combo_wronggs_gsgs = numbers("combo_wronggs_gsgs", 100, 5);

    settings_ = new QGroupBox(QStringLiteral("生成设置"));
    auto* grid = new QVBoxLayout(settings_);
    grid->addLayout(line_of({label("公式所用指标："), cb_gszb, label("回溯期数："), e_hsqs}));
    grid->addLayout(line_of({e_qzfrom, label("=<取值范围<="), e_qzto, cb_quick}));
    grid->addLayout(
        line_of({cb_ssfw_from, label("期"), label("=<搜索范围<="), cb_ssfw_to, label("期")}));
    grid->addLayout(line_of({rb_randsc, rb_sssc}));
    grid->addLayout(line_of(
        {e_mbzqlfrom, label("%"), label("<=方案中公式的目标准确率<="), e_mbzqlto, label("%")}));
    grid->addLayout(line_of({cb_contwrong, combo_contwrong}));
    scheme_limits = new QWidget;
    scheme_limits->setObjectName(QStringLiteral("scheme_limits"));
    auto* limits = new QGridLayout(scheme_limits);
    limits->setContentsMargins(0, 0, 0, 0);
    // Each scheme limit takes one grid row: its switch, its value, a caption and how many formulas
    // it applies to.
    const auto limit = [limits](int row, QCheckBox* box, QComboBox* value, QComboBox* count) {
        limits->addWidget(box, row, 0);
        limits->addWidget(value, row, 1);
        limits->addWidget(label("适用公式个数"), row, 2);
        limits->addWidget(count, row, 3);
    };
    limit(0, cb_fa_contwrong, combo_fa_contwrong, cb_gsgs);
    limit(1, cb_fags_lastlc, combo_fags_lastlc, combo_fags_lastlc_gsgs);
    limit(2, cb_wronggs_per_qs, combo_wronggs_per_qs, combo_wronggs_gsgs);
    limits->setColumnStretch(4, 1);
    grid->addWidget(scheme_limits);

    b_beginsc = new QPushButton(QStringLiteral("开始生成"));
    b_beginsc->setObjectName(QStringLiteral("b_beginsc"));
    b_beginsc->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pb = new QProgressBar;
    pb->setObjectName(QStringLiteral("pb"));
    l_trials = new QLabel;
    l_trials->setObjectName(QStringLiteral("l_trials"));
    sg_gs = new QTableWidget(0, 4);
    sg_gs->setObjectName(QStringLiteral("sg_gs"));
    sg_gs->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("公式"),
                                      QStringLiteral("准确率"), QStringLiteral("最大连错")});
    sg_gs->verticalHeader()->hide();
    sg_gs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_gs->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg_gs->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    sg_gs->setMinimumHeight(150);
    b_ok = new QPushButton(QStringLiteral("应用"));
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_cancel = new QPushButton(QStringLiteral("取消"));
    b_cancel->setObjectName(QStringLiteral("b_cancel"));

    auto* run = new QHBoxLayout;
    run->addWidget(b_beginsc);
    run->addWidget(pb, 1);
    run->addWidget(l_trials);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(settings_);
    layout->addLayout(run);
    layout->addWidget(label("生成的公式："));
    layout->addWidget(sg_gs, 1);
    layout->addLayout(buttons);

    // One formula has no scheme to limit.
    const bool whole = mode_ == Mode::optimise;
    scheme_limits->setVisible(whole);
    pb->setVisible(whole);
    resize(720, whole ? 620 : 520);

    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             rb_randsc, rb_sssc, cb_contwrong, cb_fa_contwrong, cb_fags_lastlc, cb_wronggs_per_qs})
        connect(b, &QAbstractButton::toggled, this, &Tf_scfa::follow_choices);
    connect(b_beginsc, &QPushButton::clicked, this, &Tf_scfa::b_beginscClick);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_scfa::reject);
    // This sets the enabled states once, since no toggle has fired yet.
    follow_choices();
}

void Tf_scfa::follow_choices() {
    // Random generation scores nothing, so its target band is greyed out; each limit's value and
    // count follow its checkbox.
    e_mbzqlfrom->setEnabled(!rb_randsc->isChecked());
    e_mbzqlto->setEnabled(!rb_randsc->isChecked());
    combo_contwrong->setEnabled(cb_contwrong->isChecked());
    combo_fa_contwrong->setEnabled(cb_fa_contwrong->isChecked());
    cb_gsgs->setEnabled(cb_fa_contwrong->isChecked());
    combo_fags_lastlc->setEnabled(cb_fags_lastlc->isChecked());
    combo_fags_lastlc_gsgs->setEnabled(cb_fags_lastlc->isChecked());
    combo_wronggs_per_qs->setEnabled(cb_wronggs_per_qs->isChecked());
    combo_wronggs_gsgs->setEnabled(cb_wronggs_per_qs->isChecked());
}

void Tf_scfa::showEvent(QShowEvent* event) {
    // Only a show from the program resets the window. A spontaneous show from the system, or a
    // show while a generation runs, keeps the table and the running state.
    if (!event->spontaneous() && !running()) FormShow();
    QDialog::showEvent(event);
}

// The store is left alone: the history copy leaves a predict placeholder out.
void Tf_scfa::FormShow() {
    setWindowTitle(mode_ == Mode::single ? QStringLiteral("单个公式搜索")
                                         : QStringLiteral("优化方案"));
    generated_.clear();
    sg_gs->setRowCount(0);
    l_trials->clear();
    pb->setRange(0, formulas_);
    pb->setValue(0);
    // A new SearchHistory is built on each reset, while a running worker keeps the one it started
    // with through its Job.
    history_ = std::make_shared<const SearchHistory>(ctx_.ws);
    fill_stretch(cb_ssfw_from, cb_ssfw_to, history_->issues(), start_issue_);
    // 应用 stays off until a finished run fills the list.
    b_ok->setEnabled(false);
}

std::vector<std::string> Tf_scfa::formulas() const {
    std::vector<std::string> texts;
    texts.reserve(generated_.size());
    for (const Generated& g : generated_)
        texts.push_back(g.text);
    return texts;
}

void Tf_scfa::b_beginscClick() {
    if (running())
        stop();
    else
        start();
}

FormulaControls Tf_scfa::formula_controls() {
    return {cb_gszb, e_hsqs, e_qzfrom, e_qzto, cb_quick, cb_ssfw_from, cb_ssfw_to};
}

// Returns nullopt when a field fails to read, and start then does nothing.
std::optional<OptimiseSettings> Tf_scfa::read_settings() {
    OptimiseSettings o;
    o.formulas = formulas_;
    o.random = rb_randsc->isChecked();
    SearchSettings& s = o.search;
    s.kind = kind_;
    s.expression = expression_;
    if (!read_formula_controls(ctx_.prompter, formula_controls(), s)) return std::nullopt;
    // Random formulas are not scored, so their band is not read.
    if (!o.random &&
        !read_wholes(ctx_.prompter, {{e_mbzqlfrom, &s.band_low}, {e_mbzqlto, &s.band_high}}))
        return std::nullopt;
    // Unchecked limits keep their defaults in OptimiseSettings. Scheme limits are read only in
    // optimise mode, so single mode never sets them.
    if (cb_contwrong->isChecked()) s.max_wrong_run = chosen(combo_contwrong);
    if (mode_ == Mode::optimise) {
        if (cb_fa_contwrong->isChecked())
            o.scheme_wrong_run = SchemeLimit{chosen(combo_fa_contwrong), chosen(cb_gsgs)};
        if (cb_fags_lastlc->isChecked())
            o.last_wrong_run =
                SchemeLimit{chosen(combo_fags_lastlc), chosen(combo_fags_lastlc_gsgs)};
        if (cb_wronggs_per_qs->isChecked())
            o.wrong_per_draw =
                SchemeLimit{chosen(combo_wronggs_per_qs), chosen(combo_wronggs_gsgs)};
    }
    return o;
}

void Tf_scfa::start() {
    // A start before the first show still gets a history and a stretch.
    if (!history_) FormShow();
    const std::optional<OptimiseSettings> settings = read_settings();
    if (!settings) return;
    auto job = std::make_shared<Job>();
    job->history = history_;
    job->settings = *settings;
    // A scorer that cannot be built ends the start with its message shown, before any state of the
    // window changes.
    SearchScorer::Built built =
        SearchScorer::build(settings->search, job->history->view(), job->history->context());
    if (!built.scorer) {
        ctx_.prompter.message(QString::fromStdString(built.message));
        return;
    }
    job->scorer = std::move(built.scorer);
    // Seeded once per generation: re-seeding per formula repeats formulas within a clock tick.
    job->random.emplace(FormulaGenerator::from_clock());
    generated_.clear();
    sg_gs->setRowCount(0);
    pb->setRange(0, formulas_);
    pb->setValue(0);
    // job_ and worker_ are set together, and take_generated and running() rely on both.
    job_ = job;
    worker_ = new SearchWorker(this);
    SearchWorker* worker = worker_;
    // The handler checks that the worker is still the current one, since stop clears worker_ first
    // and a new run may have started. The old worker is deleted either way.
    connect(worker, &SearchWorker::finished, this, [this, worker] {
        if (worker == worker_) generation_finished();
        worker->deleteLater();
    });
    set_running(true);
    // Trial by trial, so a stop is seen after the trial under way and every accepted formula
    // is shown as soon as it is taken.
    worker->start([job](SearchWorker& w) {
        // This runs on the worker thread and touches only the Job and the SearchWorker, never the
        // window.
        SchemeOptimiser optimiser(job->settings, *job->scorer);
        // This buffer is passed to every score call and kept across trials.
        std::vector<std::uint8_t> wrong;
        std::int64_t trials = 0;
        while (!w.stopping() && !optimiser.done()) {
            const SchemeOptimiser::Trial t = optimiser.trial(*job->random);
            ++trials;
            if (t == SchemeOptimiser::Trial::failed) {
                const std::lock_guard lock(job->mutex);
                job->error = optimiser.error();
                break;
            }
            const int accepted = static_cast<int>(optimiser.accepted().size());
            if (t == SchemeOptimiser::Trial::accepted) {
                const AcceptedFormula& a = optimiser.accepted().back();
                Generated g{a.formula.text, a.right, job->scorer->draws(), a.longest_run};
                // Random formulas were taken unscored; the list still shows how they did.
                if (job->settings.random) {
                    const SearchScorer::Score score = job->scorer->score(a.formula, wrong);
                    g.right = score.right;
                    // A scoring error shows as 0 scored, which take_generated turns into a blank
                    // accuracy cell.
                    g.scored = score.error.empty() ? score.scored : 0;
                    g.longest_run = score.longest_run;
                }
                // The lock covers only the append, so the window's copy in take_generated waits
                // for one push at most.
                const std::lock_guard lock(job->mutex);
                job->generated.push_back(std::move(g));
            }
            // This is reported after every trial, accepted or not, and take_generated reads the
            // trial count.
            w.report(trials, accepted);
        }
    });
}

void Tf_scfa::take_generated() {
    // After a stop or finish job_ is cleared, so a late tick does nothing.
    if (!job_ || !worker_) return;
    l_trials->setText(QStringLiteral("已试公式%1个").arg(worker_->trials()));
    std::vector<Generated> fresh;
    {
        const std::lock_guard lock(job_->mutex);
        // job_->generated only grows and generated_ mirrors its first entries, so the entries past
        // generated_.size() are the new ones. Example: with 3 shown and 5 in the job, entries 3
        // and 4 are copied.
        fresh.assign(job_->generated.begin() + static_cast<std::ptrdiff_t>(generated_.size()),
                     job_->generated.end());
    }
    for (Generated& g : fresh) {
        const int row = static_cast<int>(generated_.size());
        sg_gs->insertRow(row);
        // Rows are numbered from 1 and continue after the ones already shown.
        const QString accuracy =
            g.scored > 0
                ? QString::fromStdString(search_accuracy_text(g.right, g.scored)) + QLatin1Char('%')
                : QString();
        const QStringList cells = {QString::number(row + 1), QString::fromStdString(g.text),
                                   accuracy, QString::number(g.longest_run)};
        for (int c = 0; c < cells.size(); ++c)
            sg_gs->setItem(row, c, new QTableWidgetItem(cells[c]));
        generated_.push_back(std::move(g));
    }
    if (!fresh.empty()) sg_gs->scrollToBottom();
    // The bar counts formulas taken, against the range formulas_ that start set.
    pb->setValue(static_cast<int>(generated_.size()));
}

// At once: what was generated so far stays; the worker ends after its trial under way.
void Tf_scfa::stop() {
    if (!worker_) return;
    // This takes the last accepted formulas before job_ is dropped. The worker's finished signal
    // then no longer matches worker_, so generation_finished is skipped.
    take_generated();
    worker_->stop();
    worker_ = nullptr;
    job_.reset();
    set_running(false);
}

void Tf_scfa::generation_finished() {
    take_generated();
    // The error is copied out before job_ is reset, since the reset may free the Job.
    const std::string error = job_->error;
    worker_ = nullptr;
    job_.reset();
    set_running(false);
    // The message comes after set_running, so the controls are back on while it shows.
    if (!error.empty()) ctx_.prompter.message(QString::fromStdString(error));
}

void Tf_scfa::set_running(bool running) {
    b_beginsc->setText(running ? QStringLiteral("停止生成") : QStringLiteral("开始生成"));
    setWindowTitle(running ? QStringLiteral("正在生成中，请稍候") : QStringLiteral("搜索完毕"));
    settings_->setEnabled(!running);
    b_cancel->setEnabled(!running);
    // 应用 needs the full count: 5 of 5 turns it on, but a run stopped at 3 of 5 leaves it off.
    b_ok->setEnabled(!running && static_cast<int>(generated_.size()) == formulas_);
    if (running) {
        l_trials->setText(QStringLiteral("已试公式0个"));
        tick_->start();
    } else {
        tick_->stop();
    }
}

void Tf_scfa::reject() {
    // Cancelling or closing stops any run first, and what was generated stays in generated_.
    stop();
    QDialog::reject();
}

}  // namespace duzuvad::gui
