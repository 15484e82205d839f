#include "gui/maintenance/edit_mask.h"

namespace duzuvad::gui {
namespace {

// Characters with a meaning in Qt masks; as literals they need a backslash.
bool qt_mask_meta(QChar c) {
    return QStringView(u"AaNnXx90Dd#HhBb><!{}[]\\").contains(c);
}

}  // namespace

QString qt_input_mask(std::string_view design_mask) {
    const QString text = QString::fromUtf8(design_mask.data(), qsizetype(design_mask.size()));
    const QStringList parts = text.split(QLatin1Char(';'));
    const QString& mask = parts.front();
    QString out;
    bool escaped = false;
    for (QChar c : mask) {
        if (escaped) {
            if (qt_mask_meta(c)) out += QLatin1Char('\\');
            out += c;
            escaped = false;
        } else if (c == QLatin1Char('\\')) {
            escaped = true;
        } else if (c == QLatin1Char('!')) {
            // Trims blanks in the original; Qt boxes return the text without blanks anyway.
        } else if (c == QLatin1Char('9')) {
            out += QLatin1Char('0');
        } else if (c == QLatin1Char('0')) {
            out += QLatin1Char('9');
        } else if (qt_mask_meta(c)) {
            out += QLatin1Char('\\');
            out += c;
        } else {
            out += c;
        }
    }
    if (out.isEmpty()) return {};
    if (parts.size() >= 3 && !parts[2].isEmpty()) out += QLatin1Char(';') + parts[2].front();
    return out;
}

QString typed_text(const QLineEdit& box) {
    const QString text = box.text();
    if (box.inputMask().isEmpty()) return text;
    for (QChar c : text)
        if (c.isLetterOrNumber()) return text;
    return {};
}

}  // namespace duzuvad::gui
