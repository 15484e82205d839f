/*
 * Builds the special-number omission table page: a fixed spec passed to OmissionTablePage, with
 * the base page's widgets exposed under this page's own names.
 */
#include "gui/views/special_omission_page.h"

namespace duzuvad::gui {
namespace {

const OmissionPageSpec kSpec{
    OmissionArea::special,       "sg_fqyltb", "cb_fqyltb_from", "cb_fqyltb_to",  "b_fqyltb_sx",
    {nullptr, nullptr, nullptr}, nullptr,     "cb_f_fq",        "cb_f_specshow", 2};

}  // namespace

// Each alias points at a widget the base constructor has already built from kSpec.
SpecialOmissionPage::SpecialOmissionPage(Tf_fxd& shell, QWidget* parent)
    : OmissionTablePage(shell, kSpec, parent),
      sg_fqyltb(grid_),
      cb_fqyltb_from(from_),
      cb_fqyltb_to(to_),
      b_fqyltb_sx(refresh_),
      cb_f_fq(parts_),
      cb_f_specshow(filter_) {}

}  // namespace duzuvad::gui
