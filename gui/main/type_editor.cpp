/*
 * Keeps the lottery-type dialog's radio buttons and edit fields in step with the workspace's type
 * table. showEvent labels every button with its type name and selects the current type through
 * rbClick. rbClick writes cur_cpstyle and copies that row into the fields. Button1Click gathers
 * the fields as text and lets apply_type_row check them and write them into the current row. It
 * then relabels the button, updates the start type and saves the table. If apply_type_row returns
 * an error message, none of those follow-up steps happen. Closing by the window box counts as
 * acceptance.
 */
#include "gui/main/type_editor.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "engine/data/type_editing.h"

namespace duzuvad::gui {
namespace {

QComboBox* number_combo(int from, int to) {
    auto* box = new QComboBox;
    // Editable, so a value outside the listed range can be typed. The text reaches apply_type_row
    // unparsed, and that function does the checking.
    box->setEditable(true);
    for (int n = from; n <= to; ++n)
        box->addItem(QString::number(n));
    return box;
}

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

Tf_cpstyle::Tf_cpstyle(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("彩种"));

    group_types = new QGroupBox(QStringLiteral("彩种"));
    auto* types = new QGridLayout(group_types);
    constexpr int kRows = 7;
    for (int i = 0; i < kTypeCount; ++i) {
        rb[i] = new QRadioButton;
        rb[i]->setObjectName(QStringLiteral("rb%1").arg(i));
        // Column-major placement with 7 rows, so button 9 goes to row 2, column 1.
        types->addWidget(rb[i], i % kRows, i / kRows);
        // i is captured by value, so each button reports its own index.
        connect(rb[i], &QRadioButton::clicked, this, [this, i] { rbClick(i); });
    }

    group_current = new QGroupBox(QStringLiteral("当前选中的彩种设置"));
    e_cpmm = new QLineEdit;
    combo_zhgs = number_combo(1, 7);
    combo_fhgs = number_combo(0, 7);
    combo_zh_from = number_combo(0, 49);
    combo_zh_to = number_combo(0, 49);
    combo_spec_from = number_combo(0, 49);
    combo_spec_to = number_combo(0, 49);
    cb_hasspec = new QCheckBox(QStringLiteral("是否有特别号码"));
    combo_ltorsz = new QComboBox;
    combo_ltorsz->addItems({QStringLiteral("乐透型"), QStringLiteral("数字型")});

    auto* current = new QGridLayout(group_current);
    current->addWidget(new QLabel(QStringLiteral("彩种命名:")), 0, 0);
    current->addWidget(e_cpmm, 0, 1, 1, 3);
    current->addWidget(new QLabel(QStringLiteral("主号个数:")), 1, 0);
    current->addWidget(combo_zhgs, 1, 1);
    current->addWidget(cb_hasspec, 1, 2, 1, 2);
    current->addWidget(new QLabel(QStringLiteral("特别号个数:")), 2, 0);
    current->addWidget(combo_fhgs, 2, 1);
    current->addWidget(new QLabel(QStringLiteral("彩种类型:")), 2, 2);
    current->addWidget(combo_ltorsz, 2, 3);
    current->addWidget(new QLabel(QStringLiteral("彩种范围设置:（支持49以下的取值）")), 3, 0, 1, 4);
    current->addWidget(combo_zh_from, 4, 0);
    current->addWidget(new QLabel(QStringLiteral("<=主号取值范围<=")), 4, 1, 1, 2, Qt::AlignCenter);
    current->addWidget(combo_zh_to, 4, 3);
    current->addWidget(combo_spec_from, 5, 0);
    current->addWidget(new QLabel(QStringLiteral("<=特别号取值范围<=")), 5, 1, 1, 2,
                       Qt::AlignCenter);
    current->addWidget(combo_spec_to, 5, 3);

    cb_run = new QCheckBox(QStringLiteral("每次软件运行时启动该彩种"));
    Button1 = new QPushButton(QStringLiteral("确定修改"));
    b_ok = new QPushButton(QStringLiteral("确定"));
    Button3 = new QPushButton(QStringLiteral("取消"));
    b_ok->setDefault(true);

    auto* right = new QVBoxLayout;
    right->addWidget(group_current);
    auto* change = new QHBoxLayout;
    change->addWidget(cb_run);
    change->addStretch();
    change->addWidget(Button1);
    right->addLayout(change);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(Button3);
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group_types);
    layout->addLayout(right);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cb_hasspec, &QCheckBox::clicked, this, &Tf_cpstyle::cb_hasspecClick);
    connect(Button1, &QPushButton::clicked, this, &Tf_cpstyle::Button1Click);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_cpstyle::showEvent(QShowEvent* event) {
    for (int i = 0; i < kTypeCount; ++i)
        rb[i]->setText(text_of(ctx_.ws.types.cpstyles[i].name));
    const int cur = ctx_.ws.cur_cpstyle;
    // Relies on cur_cpstyle being below kTypeCount, since rb is indexed here without the range
    // test rbClick makes.
    rb[cur]->setChecked(true);
    rbClick(cur);
    QDialog::showEvent(event);
}

void Tf_cpstyle::closeEvent(QCloseEvent* event) {
    event->ignore();
    accept();
}

void Tf_cpstyle::rbClick(int index) {
    if (index < 0 || index >= kTypeCount) return;
    const tcpstyle& row = ctx_.ws.types.cpstyles[index];
    // The clicked type becomes current at once, before "确定修改" or "确定" is pressed.
    ctx_.ws.cur_cpstyle = static_cast<std::uint8_t>(index);
    e_cpmm->setText(text_of(row.name));
    combo_zhgs->setCurrentText(QString::number(row.zhgs));
    combo_fhgs->setCurrentText(QString::number(row.fhgs));
    combo_zh_from->setCurrentText(QString::number(row.zh_from));
    combo_zh_to->setCurrentText(QString::number(row.zh_to));
    combo_spec_from->setCurrentText(QString::number(row.spec_from));
    combo_spec_to->setCurrentText(QString::number(row.spec_to));
    cb_hasspec->setChecked(row.hasspec == 1);
    // setChecked does not emit clicked, so enabling the special-number boxes is synced by hand.
    cb_hasspecClick();
    // ltorsz 1 selects the first entry, "乐透型". Any other value selects "数字型".
    combo_ltorsz->setCurrentIndex(row.ltorsz == 1 ? 0 : 1);
    cb_run->setChecked(ctx_.ws.types.start_cpstyle == index);
}

void Tf_cpstyle::cb_hasspecClick() {
    const bool on = cb_hasspec->isChecked();
    combo_spec_from->setEnabled(on);
    combo_spec_to->setEnabled(on);
    combo_fhgs->setEnabled(on);
}

void Tf_cpstyle::Button1Click() {
    // Every field is passed as raw text. The lottery/digit flag comes from comparing the combo
    // text with "乐透型".
    const TypeRowInput input{e_cpmm->text().toStdString(),
                             combo_zhgs->currentText().toStdString(),
                             combo_fhgs->currentText().toStdString(),
                             combo_zh_from->currentText().toStdString(),
                             combo_zh_to->currentText().toStdString(),
                             combo_spec_from->currentText().toStdString(),
                             combo_spec_to->currentText().toStdString(),
                             cb_hasspec->isChecked(),
                             combo_ltorsz->currentText() == QStringLiteral("乐透型")};
    const int index = ctx_.ws.cur_cpstyle;
    tcpstyle& row = ctx_.ws.types.cpstyles[index];
    const std::string error = apply_type_row(input, row);
    if (!error.empty()) {
        ctx_.prompter.message(text_of(error));
        return;
    }
    // Relabels the button in case the name was changed.
    rb[index]->setText(text_of(row.name));
    // Checking cb_run makes this type the start type. Unchecking it leaves start_cpstyle as it
    // was.
    if (cb_run->isChecked()) ctx_.ws.types.start_cpstyle = static_cast<std::uint8_t>(index);
    // save_types returns an empty string on success. On failure the edited row stays in memory and
    // only a message is shown.
    const std::string saved = ctx_.ws.save_types();
    if (!saved.empty())
        ctx_.prompter.message(QStringLiteral("彩种设置保存失败：") + text_of(saved));
}

}  // namespace duzuvad::gui
