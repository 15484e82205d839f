#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "gui/services/app_context.h"

namespace duzuvad::gui {

// The "设置" page: read-only explanations of the partitions and of the pattern values, and the
// address of the notice page.
class Tf_set : public QWidget {
    Q_OBJECT
public:
    explicit Tf_set(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* pc_set;
    QWidget* ts_fqsm;  // "分区说明"
    QPlainTextEdit* Memo1;
    QPushButton* Button1;  // "刷新"
    QWidget* TabSheet1;    // "形态取值说明"
    QPlainTextEdit* m_xtsm;
    QLineEdit* e_noticeurl;
    QPushButton* b_noticeurl;  // "保存"

public Q_SLOTS:
    void Button1Click();
    void pc_setChange(int index);
    // Stores the notice page address: empty (no update) or an http or https address.
    void b_noticeurlClick();

protected:
    void showEvent(QShowEvent* event) override;
    // Fills "形态取值说明" with the names of the pattern values.
    void fill_pattern_names();

private:
    AppContext& ctx_;
};

}  // namespace duzuvad::gui
