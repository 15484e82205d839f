#include "gui/formula/formula_assistant.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/formula/custom_indicator_store.h"
#include "engine/formula/tgs.h"
#include "engine/indicators/series_lists.h"

namespace duzuvad::gui {
namespace {

// The list boxes in the order of the series lists' tabs.
struct ListSlot {
    QListWidget* Tf_fzsr::*list;
    const char* name;
};
constexpr ListSlot kLists[] = {
    {&Tf_fzsr::lb_cg, "lb_cg"},       {&Tf_fzsr::lb_hzxl, "lb_hzxl"},
    {&Tf_fzsr::lb_zfxl, "lb_zfxl"},   {&Tf_fzsr::ListBox1, "ListBox1"},
    {&Tf_fzsr::ListBox6, "ListBox6"}, {&Tf_fzsr::ListBox7, "ListBox7"},
    {&Tf_fzsr::lb_save, "lb_save"},   {&Tf_fzsr::lb_ylzf, "lb_ylzf"},
    {&Tf_fzsr::ListBox2, "ListBox2"}, {&Tf_fzsr::lb_lhxl, "lb_lhxl"},
    {&Tf_fzsr::ListBox3, "ListBox3"},
};

// Every name starts in the same column, two blanks after the longest expression of any list,
// so that one pair of column heads fits every tab.
qsizetype name_column() {
    static const qsizetype column = [] {
        qsizetype longest = 0;
        for (const SeriesList& list : series_lists())
            for (const SeriesItem& item : list.items)
                longest = std::max(longest, QString::fromUtf8(item.expression).size());
        return longest + 2;
    }();
    return column;
}

QString from_view(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Tf_fzsr::Tf_fzsr(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("辅助输入"));

    // First in the focus chain, so the box has the focus whenever the dialog opens.
    e_fzsr = new QLineEdit;
    e_fzsr->setObjectName(QStringLiteral("e_fzsr"));

    // Fixed-pitch lists keep the names in one column under their head.
    const QFont list_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const std::vector<SeriesList>& tabs = series_lists();
    for (std::size_t i = 0; i < std::size(kLists); ++i) {
        auto* list = new QListWidget;
        this->*kLists[i].list = list;
        list->setObjectName(QString::fromLatin1(kLists[i].name));
        list->setFont(list_font);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        const SeriesList* tab = i < tabs.size() ? &tabs[i] : nullptr;
        if (tab != nullptr)
            for (const SeriesItem& item : tab->items)
                list->addItem(entry_text(item.expression, item.name));
        PageControl1->addTab(list, tab != nullptr ? from_view(tab->title) : QString());
    }

    b_ok = new QPushButton(QStringLiteral("确定"));
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);  // Enter in the formula box is "确定"
    b_cancel = new QPushButton(QStringLiteral("取消"));
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    b_cancel->setAutoDefault(false);

    l_expression_head_ = new QLabel(QStringLiteral("运算符及指标名"));
    auto* name_head = new QLabel(QStringLiteral("中文解释"));
    auto* heads = new QHBoxLayout;
    heads->setSpacing(0);
    heads->addWidget(l_expression_head_);
    heads->addWidget(name_head, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("公式输入：")));
    layout->addWidget(e_fzsr);
    layout->addSpacing(6);
    layout->addWidget(
        new QLabel(QStringLiteral("辅助列表（双击可自动将指标代码填入上面的文本框）：")));
    layout->addLayout(heads);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    setTabOrder(e_fzsr, PageControl1);

    // Wide enough for every tab title at once: the user picks tabs by name.
    const QMargins margins = layout->contentsMargins();
    resize(std::max(600, PageControl1->tabBar()->sizeHint().width() + margins.left() +
                             margins.right() + 8),
           520);

    connect(b_ok, &QPushButton::clicked, this, &Tf_fzsr::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_fzsr::b_cancelClick);
}

std::optional<QString> Tf_fzsr::ask(AppContext& ctx, QWidget* parent) {
    Tf_fzsr dialog(ctx, parent);
    return dialog.run();
}

std::optional<QString> Tf_fzsr::run() {
    e_fzsr->clear();
    if (exec() != QDialog::Accepted) return std::nullopt;
    return e_fzsr->text();
}

QString Tf_fzsr::entry_text(std::string_view expression, std::string_view name) {
    QString text = from_view(expression);
    // At least one blank, so the expression always ends at the first blank.
    text += QString(std::max<qsizetype>(1, name_column() - text.size()), QLatin1Char(' '));
    return text + from_view(name);
}

QString Tf_fzsr::entry_expression(const QString& entry) {
    // Any blank ends it, a tab or a full-width blank typed into the store file as well.
    const auto blank =
        std::find_if(entry.begin(), entry.end(), [](QChar c) { return c.isSpace(); });
    return entry.left(blank - entry.begin());
}

void Tf_fzsr::FormShow() {
    const std::filesystem::path file = ctx_.ws.data_path(kCustomIndicatorFile);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    const CustomIndicatorLines loaded = load_custom_indicators(file);
    if (!loaded.error.empty()) {
        // The list keeps what it showed; nothing the user had is lost.
        ctx_.prompter.message(QString::fromStdString(loaded.error));
        return;
    }
    lb_save->clear();
    for (const std::string& line : loaded.lines)
        lb_save->addItem(QString::fromStdString(line));
    PageControl1->setCurrentWidget(ListBox7);
    e_fzsr->setFocus();
}

void Tf_fzsr::lb_cgDblClick(QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    if (item == nullptr || !item->isSelected()) {
        ctx_.prompter.message(QStringLiteral("请在列表框中双击你要输入的内容"));
        return;
    }
    e_fzsr->end(false);
    e_fzsr->insert(entry_expression(item->text()));
    e_fzsr->setFocus();
    e_fzsr->end(false);
}

void Tf_fzsr::b_okClick() {
    const QString text = e_fzsr->text().trimmed();
    e_fzsr->setText(text);
    const std::string error = check_formula(text.toStdString());
    if (!error.empty()) {
        ctx_.prompter.message(QString::fromStdString(error));
        return;
    }
    accept();
}

void Tf_fzsr::b_cancelClick() {
    reject();
}

void Tf_fzsr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
    place_column_heads();
}

bool Tf_fzsr::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto* list = qobject_cast<QListWidget*>(watched->parent())) lb_cgDblClick(list);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* list = qobject_cast<QListWidget*>(watched);
        // Enter on an entry inserts it; it must not reach the dialog, where it would be "确定".
        if (list != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            lb_cgDblClick(list);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The name head stands over the names' column of the lists.
void Tf_fzsr::place_column_heads() {
    const QListWidget* list = lb_cg;
    const int text_left = list->viewport()->mapTo(this, QPoint(0, 0)).x() +
                          list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) +
                          1;
    const int head_left = l_expression_head_->mapTo(this, QPoint(0, 0)).x();
    const int column =
        QFontMetrics(list->font()).horizontalAdvance(QString(name_column(), QLatin1Char(' ')));
    l_expression_head_->setIndent(std::max(0, text_left - head_left));
    l_expression_head_->setFixedWidth(std::max(0, text_left + column - head_left));
}

}  // namespace duzuvad::gui
