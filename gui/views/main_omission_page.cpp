/*
 * Fills an OmissionTablePage for the main-number area from kSpec. The base class builds the
 * widgets and names them from the spec. This class then publishes those widgets under the named
 * public pointers.
 */
#include "gui/views/main_omission_page.h"

namespace duzuvad::gui {
namespace {

const OmissionPageSpec kSpec{OmissionArea::main, "sg_zhyltb",
                             "cb_zhyltb_from",   "cb_zhyltb_to",
                             "b_zhyltb_sx",      {"rb_show_zh", "rb_show_spec", "rb_show_zhspec"},
                             "cb_sortaccofq",    "cb_fq",
                             "cb_specshow",      3};

}  // namespace

// The base is constructed before these members, so grid_, from_, show_ and the rest are already
// set when the pointers copy them.
MainOmissionPage::MainOmissionPage(Tf_fxd& shell, QWidget* parent)
    : OmissionTablePage(shell, kSpec, parent),
      sg_zhyltb(grid_),
      cb_zhyltb_from(from_),
      cb_zhyltb_to(to_),
      b_zhyltb_sx(refresh_),
      rb_show_zh(show_[0]),
      rb_show_spec(show_[1]),
      rb_show_zhspec(show_[2]),
      cb_sortaccofq(order_),
      cb_fq(parts_),
      cb_specshow(filter_) {}

}  // namespace duzuvad::gui
