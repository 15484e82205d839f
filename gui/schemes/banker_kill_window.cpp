/*
 * Tf_tdsh reads the current type's scheme sets into sets_ and builds one SchemePage per entry of
 * kSchemeKinds, storing each at its kind's index in pages_. All pages share sets_ and type_index_.
 * Read errors wait in pending_errors_ until FormShow, which refills every page's issue lists and
 * reports the errors in one message. open_synthesis keeps at most one Tf_fazh open over the same
 * sets, closing the previous one first.
 */
#include "gui/schemes/banker_kill_window.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace duzuvad::gui {

Tf_tdsh::Tf_tdsh(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("定胆杀号"));
    pc_tdsh = new QTabWidget;
    pc_tdsh->setObjectName(QStringLiteral("pc_tdsh"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_tdsh);
    // The pages read the sets when they show a slot, so the sets come first.
    reload_schemes(ctx.ws.cur_cpstyle);
    for (const SchemeKindInfo& k : kSchemeKinds) {
        auto* p = new SchemePage(ctx, k.kind, sets_, type_index_);
        pages_[static_cast<std::size_t>(k.kind)] = p;
        pc_tdsh->addTab(p, QString::fromUtf8(k.caption));
        // Capturing p opens the synthesis for the page that asked for it.
        connect(p, &SchemePage::synthesis_requested, this, [this, p] { open_synthesis(*p); });
    }
    show_special_pages(special_pages_for(ctx.ws.cur.cur_fhgs, ctx.ws.cur.spec_label));
}

void Tf_tdsh::reload_schemes(int type_index) {
    type_index_ = type_index;
    SchemeSetsRead read = load_scheme_sets(ctx_.ws.app_dir, type_index);
    sets_ = std::move(read.sets);
    // Said when the pages are next shown: a start-up in an unusable folder has its own messages,
    // and the schemes matter only once the user opens them.
    pending_errors_.clear();
    for (const std::string& e : read.errors)
        pending_errors_ << QString::fromStdString(e);
    // A window that is already showing reports the new errors at once, rather than at its next
    // showing.
    if (isVisible()) FormShow();
    // The custom page is skipped because it holds its own definition, not a file-backed set.
    for (SchemePage* p : pages_)
        if (p && p->kind() != SchemeKind::selfsh) p->show_loaded_sets();
}

void Tf_tdsh::show_special_pages(const SpecialPages& pages) {
    const auto show = [this](SchemeKind kind, const std::optional<bool>& visible) {
        // An empty optional leaves that tab's visibility unchanged.
        if (visible) pc_tdsh->setTabVisible(pc_tdsh->indexOf(page(kind)), *visible);
    };
    show(SchemeKind::lmsh, pages.second_kill);
    show(SchemeKind::fqtd, pages.second_banker);
    pc_tdsh->setCurrentWidget(page(SchemeKind::hmsh));
}

void Tf_tdsh::setVisible(bool visible) {
    // Whether the window is opening must be read before the base call, because isHidden changes
    // with it.
    const bool opening = visible && isHidden();
    QWidget::setVisible(visible);
    if (opening) FormShow();
}

void Tf_tdsh::FormShow() {
    for (SchemePage* p : pages_)
        p->fill_issues();
    if (pending_errors_.isEmpty()) return;
    const QString text = pending_errors_.join(QLatin1Char('\n'));
    // The list is cleared before the message, so each error is reported once.
    pending_errors_.clear();
    ctx_.prompter.message(text);
}

void Tf_tdsh::open_synthesis(const SchemePage& from) {
    if (f_fazh_) f_fazh_->close();
    SynthesisOpening opening;
    opening.kind = from.kind();
    // The start issue is whatever the page's list shows; toInt gives 0 for text that is not a
    // number.
    opening.start_issue = from.cb_qsq->currentText().toInt();
    opening.custom = page(SchemeKind::selfsh)->definition();
    f_fazh_ = new Tf_fazh(ctx_, sets_, std::move(opening), this);
    f_fazh_->setAttribute(Qt::WA_DeleteOnClose);
    f_fazh_->setWindowModality(Qt::ApplicationModal);
    // Both hand-overs are copied before the window shows, so it can use them from its first
    // FormShow.
    f_fazh_->add_self_condition = add_self_condition;
    f_fazh_->add_custom_condition = add_custom_condition;
    f_fazh_->show();
    f_fazh_->FormShow();
}

}  // namespace duzuvad::gui
