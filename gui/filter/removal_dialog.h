#pragma once

#include <QDialog>

#include "gui/services/prompter.h"

class QPlainTextEdit;
class QPushButton;

namespace duzuvad::gui {

// "滤除组号": the combinations to take out of the results, one a line.
class Tf_zq_lczh : public QDialog {
    Q_OBJECT
public:
    Tf_zq_lczh(Prompter& prompter, const QString& folder, int count, QWidget* parent = nullptr);

    QPlainTextEdit* m_lczh;
    QPushButton* b_ok;
    QPushButton* b_load;
    QPushButton* b_save;
    QPushButton* b_clear;
    QPushButton* b_hint;

private:
    void load();
    void save();

    Prompter& prompter_;
    QString folder_;
    int count_;
};

}  // namespace duzuvad::gui
