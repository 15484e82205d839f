#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/schemes/formula_search.h"
#include "gui/schemes/search_worker.h"
#include "gui/services/app_context.h"

namespace duzuvad::gui {

// "优化方案": K formulas for a scheme, generated at random or searched one after another under
// the accuracy band and the scheme-wide limits; opened for one formula it is "单个公式搜索",
// with K = 1 and those limits hidden. Trials run on a worker thread; "停止生成" ends them at once.
class Tf_scfa : public QDialog {
    Q_OBJECT
public:
    enum class Mode { optimise, single };

    // `formulas` is K (1 in single mode); `expression` the custom kill's indicator (selfsh);
    // `start_issue`, when stored, the first issue of the stretch offered.
    Tf_scfa(AppContext& ctx, Mode mode, SchemeKind kind, std::string expression, int formulas,
            std::optional<std::int32_t> start_issue = std::nullopt, QWidget* parent = nullptr);
    ~Tf_scfa() override;

    Mode mode() const { return mode_; }
    int formula_count() const { return formulas_; }
    bool running() const { return worker_ != nullptr; }
    // The formulas generated so far, in order; "应用" hands over all K of them.
    std::vector<std::string> formulas() const;

    QComboBox* cb_gszb;
    QLineEdit* e_hsqs;
    QLineEdit* e_qzfrom;
    QLineEdit* e_qzto;
    QComboBox* cb_ssfw_from;
    QComboBox* cb_ssfw_to;
    QCheckBox* cb_quick;
    QLineEdit* e_mbzqlfrom;
    QLineEdit* e_mbzqlto;
    QRadioButton* rb_randsc;  // "随机生成"
    QRadioButton* rb_sssc;    // "搜索生成"
    QCheckBox* cb_contwrong;
    QComboBox* combo_contwrong;
    QCheckBox* cb_fa_contwrong;
    QComboBox* combo_fa_contwrong;
    QComboBox* cb_gsgs;  // "适用公式个数"
    QCheckBox* cb_fags_lastlc;
    QComboBox* combo_fags_lastlc;
    QComboBox* combo_fags_lastlc_gsgs;
    QCheckBox* cb_wronggs_per_qs;
    QComboBox* combo_wronggs_per_qs;
    QComboBox* combo_wronggs_gsgs;
    QWidget* scheme_limits;  // the scheme-wide controls, hidden for one formula
    QProgressBar* pb;
    QLabel* l_trials;
    QTableWidget* sg_gs;  // the generated formulas with their accuracy
    QPushButton* b_beginsc;
    QPushButton* b_ok;
    QPushButton* b_cancel;

public Q_SLOTS:
    void FormShow();
    void b_beginscClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Job;
    struct Generated {
        std::string text;
        int right = 0;
        int scored = 0;
        int longest_run = 0;
    };
    void build();
    void follow_choices();
    // The shared formula settings among the members.
    FormulaControls formula_controls();
    std::optional<OptimiseSettings> read_settings();
    void start();
    void stop();
    void set_running(bool running);
    void take_generated();
    void generation_finished();

    AppContext& ctx_;
    Mode mode_;
    SchemeKind kind_;
    std::string expression_;
    int formulas_;
    std::optional<std::int32_t> start_issue_;
    std::shared_ptr<const SearchHistory> history_;
    std::shared_ptr<Job> job_;
    SearchWorker* worker_ = nullptr;
    QWidget* settings_;
    QTimer* tick_;
    std::vector<Generated> generated_;
};

}  // namespace duzuvad::gui
