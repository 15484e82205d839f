#pragma once

#include <QLineEdit>
#include <QString>
#include <string_view>

namespace duzuvad::gui {

// Qt's input mask for a box mask written as the windows describe them: "mask;keep-literals;blank"
// with "9" an optional digit and "0" a required one ("!99-99;1;_" becomes "00-00;_"). The leading
// "!" and the literal flag change nothing for a Qt box and are dropped. An empty mask part gives
// no mask at all.
QString qt_input_mask(std::string_view design_mask);

// The text of a number box: a masked box holding nothing but its separators and blanks reads as
// empty, like an unmasked box that was never typed into.
QString typed_text(const QLineEdit& box);

}  // namespace duzuvad::gui
