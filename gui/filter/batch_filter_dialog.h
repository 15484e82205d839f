/*
 * Declares the batch filter dialog: a list of condition files, five buttons, and the prompter and
 * start folder it uses to add a file.
 */
#pragma once

#include <QDialog>
#include <QStringList>

#include "gui/services/prompter.h"

class QListWidget;
class QPushButton;

namespace duzuvad::gui {

// "批量过滤": the condition files to run one after another.
class Tf_groupfilter : public QDialog {
    Q_OBJECT
public:
    Tf_groupfilter(Prompter& prompter, const QString& folder, QWidget* parent = nullptr);
    QStringList files() const;

    QListWidget* lb_files;
    QPushButton* b_add;
    QPushButton* b_delete;
    QPushButton* b_clear;
    QPushButton* b_start;
    QPushButton* b_return;

private:
    // This is held by reference, so the prompter must outlive the dialog.
    Prompter& prompter_;
    QString folder_;
};

}  // namespace duzuvad::gui
