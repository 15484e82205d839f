// The program: reads the command line, builds the workspace and the main window, and runs.
#include <QApplication>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QTimer>
#include <memory>

#include "engine/workspace.h"
#include "gui/services/app_context.h"
#include "gui/main/main_window.h"
#include "gui/services/qt_prompter.h"
#include "gui/services/qt_shell.h"
#include "gui/services/settings_store.h"
#include "gui/main/startup_picture.h"
#include "gui/services/unattended_prompter.h"

namespace {

// The desktop's own UI font, with fonts that hold Chinese characters behind it.
void use_platform_font() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QStringList families = font.families();
    for (const char* cjk : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Microsoft YaHei", "SimSun"})
        if (!families.contains(QString::fromLatin1(cjk))) families << QString::fromLatin1(cjk);
    font.setFamilies(families);
    QApplication::setFont(font);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Duzuvad"));
    QApplication::setApplicationDisplayName(QStringLiteral("Duzuvad"));
    use_platform_font();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Duzuvad"));
    parser.addHelpOption();
    const QCommandLineOption data_dir(QStringLiteral("data-dir"),
                                      QStringLiteral("Folder holding database, save and pic."),
                                      QStringLiteral("DIR"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Start without asking anything, save the main window as a picture, quit."),
        QStringLiteral("FILE"));
    parser.addOption(data_dir);
    parser.addOption(screenshot);
    parser.process(app);

    duzuvad::gui::Tf_runpic runpic;
    runpic.show_now();

    const QString dir =
        parser.isSet(data_dir) ? parser.value(data_dir) : QCoreApplication::applicationDirPath();
    duzuvad::Workspace ws(dir.toStdString());
    std::unique_ptr<duzuvad::gui::SettingsStore> settings =
        duzuvad::gui::SettingsStore::for_current_user();
    duzuvad::gui::QtPrompter interactive;
    duzuvad::gui::UnattendedPrompter unattended;
    duzuvad::gui::Prompter& prompter =
        parser.isSet(screenshot) ? static_cast<duzuvad::gui::Prompter&>(unattended) : interactive;
    duzuvad::gui::QtShell shell;
    duzuvad::gui::AppContext ctx{ws, *settings, prompter, shell};

    duzuvad::gui::Tf_main main_window(ctx);
    interactive.set_parent(&main_window);
    QObject::connect(&main_window, &duzuvad::gui::Tf_main::closed, &app, &QApplication::quit);
    runpic.close();
    main_window.showMaximized();

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(1000, &main_window, [&main_window, file] {
            const bool saved = main_window.grab().save(file);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
