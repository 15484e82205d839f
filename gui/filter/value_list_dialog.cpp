#include "gui/filter/value_list_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace duzuvad::gui {

Tf_getchoiceextend_plus::Tf_getchoiceextend_plus(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("取值选择"));
    auto* l = new QVBoxLayout(this);
    clb_values = new QListWidget;
    clb_values->setViewMode(QListView::IconMode);
    clb_values->setFlow(QListView::LeftToRight);
    clb_values->setWrapping(true);
    clb_values->setResizeMode(QListView::Adjust);
    clb_values->setGridSize(QSize(60, 24));
    clb_values->setMovement(QListView::Static);
    for (int v = 0; v <= kLastValue; ++v) {
        auto* item = new QListWidgetItem(QString::number(v), clb_values);
        item->setCheckState(Qt::Unchecked);
    }
    l->addWidget(clb_values, 1);
    auto* buttons = new QHBoxLayout;
    auto add = [&](const char* caption, auto slot) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    add("全选", &Tf_getchoiceextend_plus::select_all);
    add("全不选", &Tf_getchoiceextend_plus::select_none);
    add("反选", &Tf_getchoiceextend_plus::invert);
    add("确定", &QDialog::accept)->setDefault(true);
    add("取消", &QDialog::reject);
    l->addLayout(buttons);
    resize(660, 480);
}

void Tf_getchoiceextend_plus::prepare(int from, int to, const ValueList& chosen) {
    from_ = std::clamp(from, 0, kLastValue);
    to_ = std::clamp(to, from_, kLastValue);
    for (int v = 0; v <= kLastValue; ++v) {
        QListWidgetItem* item = clb_values->item(v);
        const bool offered = v >= from_ && v <= to_;
        item->setFlags(offered ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags);
        item->setHidden(!offered);
        item->setCheckState(Qt::Unchecked);
    }
    for (int v : chosen)
        if (v >= from_ && v <= to_) set_checked(v, true);
    clb_values->scrollToItem(clb_values->item(from_));
}

void Tf_getchoiceextend_plus::set_checked(int v, bool on) {
    clb_values->item(v)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

ValueList Tf_getchoiceextend_plus::selected() const {
    ValueList out;
    for (int v = from_; v <= to_; ++v)
        if (clb_values->item(v)->checkState() == Qt::Checked) out.push_back(v);
    return out;
}

void Tf_getchoiceextend_plus::select_all() {
    for (int v = from_; v <= to_; ++v)
        set_checked(v, true);
}

void Tf_getchoiceextend_plus::select_none() {
    for (int v = from_; v <= to_; ++v)
        set_checked(v, false);
}

void Tf_getchoiceextend_plus::invert() {
    for (int v = from_; v <= to_; ++v)
        set_checked(v, clb_values->item(v)->checkState() != Qt::Checked);
}

}  // namespace duzuvad::gui
