#include "gui/main/settings_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engine/indicators/partition.h"

namespace duzuvad::gui {

Tf_set::Tf_set(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("设置"));
    pc_set = new QTabWidget(this);

    ts_fqsm = new QWidget;
    Memo1 = new QPlainTextEdit;
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Button1 = new QPushButton(QStringLiteral("刷新"));
    auto* fqsm = new QVBoxLayout(ts_fqsm);
    fqsm->addWidget(Memo1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    fqsm->addLayout(buttons);
    pc_set->addTab(ts_fqsm, QStringLiteral("分区说明"));

    TabSheet1 = new QWidget;
    m_xtsm = new QPlainTextEdit;
    m_xtsm->setReadOnly(true);
    m_xtsm->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* xtsm = new QVBoxLayout(TabSheet1);
    xtsm->addWidget(m_xtsm);
    pc_set->addTab(TabSheet1, QStringLiteral("形态取值说明"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pc_set);

    connect(Button1, &QPushButton::clicked, this, &Tf_set::Button1Click);
    connect(pc_set, &QTabWidget::currentChanged, this, &Tf_set::pc_setChange);
}

void Tf_set::Button1Click() {
    Memo1->setPlainText(QString::fromStdString(partition_description(ctx_.ws.partitions)));
}

void Tf_set::pc_setChange(int index) {
    if (pc_set->widget(index) == ts_fqsm)
        Button1Click();
    else if (pc_set->widget(index) == TabSheet1)
        fill_pattern_names();
}

void Tf_set::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (pc_set->currentWidget() == ts_fqsm)
        Button1Click();
    else
        pc_set->setCurrentWidget(ts_fqsm);
}

}  // namespace duzuvad::gui
