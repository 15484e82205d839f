#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/schemes/formula_search.h"
#include "gui/schemes/search_worker.h"
#include "gui/services/app_context.h"

namespace duzuvad::gui {

// "公式搜索": random formulas of one template over one indicator, scored over a stretch of
// past draws for a scheme kind, until one lies in the accuracy band. The trials run on a worker
// thread; the window keeps answering and "停止搜索" ends them at once.
class Tf_searchgs : public QDialog {
    Q_OBJECT
public:
    // `expression` is the custom kill's indicator (selfsh only); `start_issue`, when stored,
    // is the first issue of the stretch offered instead of the 50th from the end.
    Tf_searchgs(AppContext& ctx, SchemeKind kind, std::string expression,
                std::optional<std::int32_t> start_issue = std::nullopt, QWidget* parent = nullptr);
    ~Tf_searchgs() override;

    bool running() const { return worker_ != nullptr; }
    // What "应用" hands to the opener: e_ssgs, trimmed.
    QString formula() const { return e_ssgs->text().trimmed(); }

    QComboBox* cb_gszb;  // "公式所用指标："
    QLineEdit* e_hsqs;   // "回溯期数："
    QLineEdit* e_qzfrom;
    QLineEdit* e_qzto;
    QLineEdit* e_mbzql;
    QLineEdit* e_mbzqlto;
    QComboBox* cb_ssfw_from;
    QComboBox* cb_ssfw_to;
    QCheckBox* cb_contwrong;
    QComboBox* combo_contwrong;
    QCheckBox* cb_quick;
    QPushButton* b_beginss;
    QLineEdit* e_xdzql;  // "新的准确率："
    QLineEdit* e_ssgs;   // "搜索到的公式："
    QLineEdit* e_contwrong;
    QLabel* l_trials;  // how many formulas were tried
    QPushButton* b_ok;
    QPushButton* b_cancel;

public Q_SLOTS:
    void FormShow();
    void b_beginssClick();
    void cb_contwrongClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Job;
    void build();
    // The shared formula settings among the members.
    FormulaControls formula_controls();
    std::optional<SearchSettings> read_settings();
    void start();
    void stop();
    void set_running(bool running);
    void show_trials();
    void search_finished();

    AppContext& ctx_;
    SchemeKind kind_;
    std::string expression_;
    std::optional<std::int32_t> start_issue_;
    std::shared_ptr<const SearchHistory> history_;
    std::shared_ptr<Job> job_;
    SearchWorker* worker_ = nullptr;
    QTimer* tick_;
};

}  // namespace duzuvad::gui
