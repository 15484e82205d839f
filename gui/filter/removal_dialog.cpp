/*
 * A dialog for editing the combinations to remove, one per line, in a plain text box. OK and
 * Cancel only close it, so the caller reads m_lczh afterwards. Load and save use the prompter's
 * file dialogs, starting in folder_. Files are read as GBK bytes and converted to UTF-8 text, and
 * the trimmed lines are written back as GBK text. The hint button shows removal_hint for count_.
 */
#include "gui/filter/removal_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/filter/result_list.h"

namespace duzuvad::gui {

Tf_zq_lczh::Tf_zq_lczh(Prompter& prompter, const QString& folder, int count, QWidget* parent)
    : QDialog(parent), prompter_(prompter), folder_(folder), count_(count) {
    setWindowTitle(QStringLiteral("滤除组号"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("要滤除的组号列表：")));
    m_lczh = new QPlainTextEdit;
    l->addWidget(m_lczh, 1);
    auto* buttons = new QHBoxLayout;
    b_ok = new QPushButton(QStringLiteral("确定"));
    auto* b_cancel = new QPushButton(QStringLiteral("取消"));
    b_load = new QPushButton(QStringLiteral("载入"));
    b_save = new QPushButton(QStringLiteral("保存"));
    b_clear = new QPushButton(QStringLiteral("清空"));
    b_hint = new QPushButton(QStringLiteral("提示"));
    for (QPushButton* b : {b_ok, b_cancel, b_load, b_save, b_clear, b_hint})
        buttons->addWidget(b);
    l->addLayout(buttons);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_load, &QPushButton::clicked, this, &Tf_zq_lczh::load);
    connect(b_save, &QPushButton::clicked, this, &Tf_zq_lczh::save);
    // Clearing acts on the text box directly and needs no confirmation.
    connect(b_clear, &QPushButton::clicked, m_lczh, &QPlainTextEdit::clear);
    connect(b_hint, &QPushButton::clicked, this, [this] {
        prompter_.ask(QStringLiteral("滤除组号输入提示"),
                      QString::fromStdString(removal_hint(count_)), Prompter::Buttons::ok);
    });
    resize(420, 360);
}

void Tf_zq_lczh::load() {
    const QString file = prompter_.open_file({QStringLiteral(" 打开要滤除的组号存储文件"),
                                              QStringLiteral("组号文件(*.txt)|*.txt"),
                                              folder_,
                                              {}});
    // An empty name means the file dialog was cancelled.
    if (file.isEmpty()) return;
    const std::optional<std::string> bytes = read_file_bytes(file.toStdString());
    if (!bytes) {
        prompter_.message(QStringLiteral("无法读取文件：") + file);
        return;
    }
    // The loaded text replaces the box's contents rather than being added to them.
    m_lczh->setPlainText(QString::fromStdString(trimmed_lines(gbk_to_utf8(*bytes))));
}

void Tf_zq_lczh::save() {
    QString file = prompter_.save_file({QStringLiteral("保存要滤除的组号"),
                                        QStringLiteral("要滤除的组号文件(*.txt)|*.txt"),
                                        folder_,
                                        {}});
    if (file.isEmpty()) return;
    // ".txt" is appended only when it appears nowhere in the name: "a" becomes "a.txt", while
    // "a.txt.bak" stays as it is.
    if (!file.contains(QStringLiteral(".txt"))) file += QStringLiteral(".txt");
    const std::string text = trimmed_lines(m_lczh->toPlainText().toStdString());
    // Lines are trimmed again before saving. A write error is shown, and the box keeps its text.
    const std::string error = write_file_atomically(file.toStdString(), lines_to_gbk_text(text));
    if (!error.empty()) prompter_.message(QString::fromStdString(error));
}

}  // namespace duzuvad::gui
