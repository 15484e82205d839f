#pragma once

#include <QWidget>

#include "engine/filter/result_store.h"
#include "engine/filter/special_conditions.h"
#include "engine/filter/special_results.h"
#include "gui/main/app_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace duzuvad::gui {

// The special-number side of the combination window: the blue or back-area run with the page's
// conditions, and the pairing of main and special results.
class SpecialAreaPage : public QObject {
    Q_OBJECT
public:
    SpecialAreaPage(AppContext& ctx, const ResultStore& main, QWidget* blue, QWidget* back,
                    QWidget* pairing);

    const SpecialResults& special_results() const { return special_; }
    const PairedResults& paired_results() const { return paired_; }

    QPushButton* b_bluefilter;
    QListWidget* lb_bluefilter;
    QLabel* l_bluefilter;
    QPushButton* b_fqgl_start;
    QListWidget* sg_fqresult;
    QComboBox* cb_sqzh_style;
    QPushButton* b_kszh;
    QLineEdit* me_zh_jxzh;
    QPushButton* b_zh_jxhm;
    QListWidget* sg_sqzh;

Q_SIGNALS:
    void status_changed(const QString& text);

public Q_SLOTS:
    void run_blue();
    void run_back();
    void pair();
    void random_pairs_clicked();

private:
    void show_special(QListWidget* list);
    void show_paired();

    AppContext& ctx_;
    const ResultStore& main_;
    SpecialConditions blue_conditions_{SpecialPage::blue};
    SpecialConditions back_conditions_{SpecialPage::back};
    SpecialResults special_;
    PairedResults paired_;
};

}  // namespace duzuvad::gui
