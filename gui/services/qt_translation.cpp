/*
 * Tries the application's own translations folder before Qt's folder, and keeps the first
 * translator that both loads and installs.
 */
#include "gui/services/qt_translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace duzuvad::gui {

bool install_qt_chinese(QCoreApplication& app) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QStringList folders = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(&app);
        if (translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator))
            return true;
        // A translator that failed to load or install is deleted, so app owns only the one that is
        // installed.
        delete translator;
    }
    return false;
}

}  // namespace duzuvad::gui
