// The condition menu of the combination window: reset, condition files, restore, summary.
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>

#include "engine/filter/condition_check.h"
#include "engine/filter/condition_file.h"
#include "engine/filter/condition_listing.h"
#include "gui/filter/batch_filter_dialog.h"
#include "gui/filter/check_mode_dialog.h"
#include "gui/filter/combination_window.h"
#include "gui/filter/issue_dialog.h"
#include "gui/services/text_window.h"

namespace duzuvad::gui {
namespace {

// The filter is written as "description|pattern" for the prompter.
const QString kConditionFilter = QStringLiteral("主区过滤条件格式文件(*.zh)|*.zh");

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// b_gl pops this menu up at the cursor. Actions that read conditions_ first call take_controls,
// and actions that load into it end with show_conditions.
void Tf_zh::build_condition_menu() {
    pm_gl = new QMenu(this);
    pm_gl->addAction(QStringLiteral("重置"), this, &Tf_zh::reset_conditions);
    pm_gl->addAction(QStringLiteral("保存条件"), this, &Tf_zh::save_conditions_file);
    pm_gl->addAction(QStringLiteral("载入条件"), this, &Tf_zh::load_conditions_file);
    pm_gl->addAction(QStringLiteral("覆盖常规过滤条件"), this, &Tf_zh::save_usual_conditions_file);
    pm_gl->addAction(QStringLiteral("载入常规过滤条件"), this, &Tf_zh::load_usual_conditions_file);
    pm_gl->addAction(QStringLiteral("载入上次退出前的过滤条件"), this,
                     &Tf_zh::load_exit_conditions_file);
    pm_gl->addAction(QStringLiteral("恢复上一次过滤条件"), this, &Tf_zh::restore_conditions);
    pm_gl->addAction(QStringLiteral("显示条件"), this, [this] {
        take_controls();
        // The summary goes to a file under app_dir, which the text window then opens.
        const std::string error =
            write_condition_summary(ctx_.ws.app_dir, conditions_, ctx_.ws.cur.cur_zh_to);
        // On a write error the message is shown and no window opens.
        if (!error.empty()) {
            ctx_.prompter.message(text_of(error));
            return;
        }
        TextWindow::show_file(ctx_.prompter, this, QStringLiteral("显示条件"),
                              condition_summary_path(ctx_.ws.app_dir));
    });
    pm_gl->addAction(QStringLiteral("批量过滤"), this, &Tf_zh::batch_filter);
    pm_gl->addAction(QStringLiteral("条件对错"), this, &Tf_zh::check_conditions);
    connect(b_gl, &QPushButton::clicked, this, [this] { pm_gl->popup(QCursor::pos()); });
}

void Tf_zh::reset_conditions() {
    // show_conditions follows so the controls show the reset conditions.
    conditions_.reset();
    show_conditions();
}

// Returns an empty string on success and the engine's message otherwise.
QString Tf_zh::save_conditions(const QString& path) {
    take_controls();
    const ConditionFileResult r =
        save_main_conditions(path.toStdString(), conditions_, number_span());
    return r.ok ? QString() : text_of(r.message);
}

// A condition file that cannot be read leaves the conditions as they were.
void Tf_zh::apply_loaded(const ConditionFileResult& r) {
    // Any message from the load is shown, and the controls are then refreshed from conditions_
    // either way.
    if (!r.message.empty()) ctx_.prompter.message(text_of(r.message));
    show_conditions();
}

void Tf_zh::save_conditions_file() {
    // Saving and loading both start in app_dir/save.
    const QString folder = QString::fromStdString((ctx_.ws.app_dir / "save").string());
    const QString file =
        ctx_.prompter.save_file({QStringLiteral("保存主区过滤条件"), kConditionFilter, folder, {}});
    if (file.isEmpty()) return;
    // The chosen name goes through with_condition_extension with ".zh" before saving.
    const QString error = save_conditions(
        QString::fromStdString(with_condition_extension(file.toStdString(), ".zh").string()));
    if (!error.isEmpty()) ctx_.prompter.message(error);
}

void Tf_zh::load_conditions_file() {
    const QString folder = QString::fromStdString((ctx_.ws.app_dir / "save").string());
    const QString file = ctx_.prompter.open_file(
        {QStringLiteral(" 打开主区过滤条件存储文件"), kConditionFilter, folder, {}});
    if (file.isEmpty()) return;
    apply_loaded(load_main_conditions(file.toStdString(), conditions_, number_span()));
}

// No file dialog here: the usual conditions file sits at a fixed place under app_dir.
void Tf_zh::save_usual_conditions_file() {
    take_controls();
    const ConditionFileResult r =
        save_usual_conditions(ctx_.ws.app_dir, conditions_, number_span());
    if (!r.ok) ctx_.prompter.message(text_of(r.message));
}

void Tf_zh::load_usual_conditions_file() {
    apply_loaded(load_usual_conditions(ctx_.ws.app_dir, conditions_, number_span()));
}

void Tf_zh::load_exit_conditions_file() {
    apply_loaded(load_exit_conditions(ctx_.ws.app_dir, conditions_, number_span()));
}

void Tf_zh::restore_conditions() {
    // ring_ steps back through earlier runs; batch runs also push onto it.
    apply_loaded(ring_.restore(ctx_.ws.app_dir, conditions_, number_span()));
}

void Tf_zh::batch_filter() {
    Tf_groupfilter dialog(ctx_.prompter,
                          QString::fromStdString((ctx_.ws.app_dir / "save").string()), this);
    // batch_hook can reach the dialog before it runs.
    if (batch_hook) batch_hook(dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    std::vector<std::filesystem::path> files;
    for (const QString& f : dialog.files())
        files.emplace_back(f.toStdString());
    take_controls();
    // The bar runs from 0 to 1000, and its cancel button reads 停止.
    QProgressDialog progress(QString::fromUtf8(kFilteringMessage), QStringLiteral("停止"), 0, 1000,
                             this);
    open_progress(progress, QStringLiteral("超强组号   正在过滤中,请稍候"));
    // The run writes into a copy of the results, and finish_run receives it only if a file ran.
    ResultStore fresh = copy_of_results();
    // Each file's finished run is a step of the restore ring, like a single run.
    RunSettings settings = run_settings(progress);
    settings.ring = &ring_;
    const BatchOutcome outcome =
        run_batch_filter(ctx_.ws, files, conditions_, fresh, settings, [&progress](bool continued) {
            progress.setLabelText(
                QString::fromUtf8(continued ? kContinueFilteringMessage : kFilteringMessage));
        });
    progress.hide();
    // conditions_ goes to the run by reference, so the controls are refreshed after it.
    show_conditions();
    // A refused or stopped file says so through the run's own handling.
    if (outcome.files_run > 0) finish_run(outcome.last, std::move(fresh), false);
    // The closing message is shown only when the last run ended done.
    if (outcome.last.status == RunOutcome::Status::done)
        ctx_.prompter.message(text_of(outcome.message));
}

void Tf_zh::check_conditions() {
    Tf_qh issues(ctx_.ws.s_dm, this);
    if (issue_hook) issue_hook(issues);
    // Record 0 counts as no issue chosen.
    if (issues.exec() != QDialog::Accepted || issues.chosen_record() == 0) return;
    // The issue number is the first field of the chosen record.
    const std::int32_t issue = ctx_.ws.s_dm.record(issues.chosen_record())[0];
    Tf_condchoice choice(this);
    if (mode_hook) mode_hook(choice);
    // The exec result is not checked here; mode() yields closed when OK was not pressed, and that
    // goes on to condition_check.
    choice.exec();
    take_controls();
    const ConditionCheckReport report = condition_check(ctx_.ws, conditions_, issue, choice.mode());
    if (!report.ok) {
        ctx_.prompter.message(text_of(report.message));
        return;
    }
    const std::string error = write_condition_check(ctx_.ws.app_dir, report);
    if (!error.empty()) {
        ctx_.prompter.message(text_of(error));
        return;
    }
    // This opens condition_summary_path, the same file that the 显示条件 action shows.
    TextWindow::show_file(ctx_.prompter, this, QStringLiteral("条件对错"),
                          condition_summary_path(ctx_.ws.app_dir));
}

}  // namespace duzuvad::gui
