/*
 * Exposes the tail-digit omission table under page-specific names; OmissionTablePage is given
 * kSpec, which holds the tail area and the names of its widgets.
 */
#include "gui/views/tail_omission_page.h"

namespace duzuvad::gui {
namespace {

const OmissionPageSpec kSpec{
    OmissionArea::tail, "sg_ws_zqyltb",
    "cb_ws_from",       "cb_ws_to",
    "b_ws_sx",          {"rb_ws_show_zh", "rb_ws_show_spec", "rb_ws_show_zhspec"},
    "cb_ws_sortaccofq", "cb_ws_fq",
    "cb_ws_specshow",   2};

}  // namespace

// The base is initialized first, so these aliases copy the widgets the base constructor left in
// grid_, from_ and the other members.
TailOmissionPage::TailOmissionPage(Tf_fxd& shell, QWidget* parent)
    : OmissionTablePage(shell, kSpec, parent),
      sg_ws_zqyltb(grid_),
      cb_ws_from(from_),
      cb_ws_to(to_),
      b_ws_sx(refresh_),
      rb_ws_show_zh(show_[0]),
      rb_ws_show_spec(show_[1]),
      rb_ws_show_zhspec(show_[2]),
      cb_ws_sortaccofq(order_),
      cb_ws_fq(parts_),
      cb_ws_specshow(filter_) {}

}  // namespace duzuvad::gui
