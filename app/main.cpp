// The program: reads the command line, builds the workspace and the main window, and runs.
#include <QApplication>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "engine/workspace.h"
#include "gui/main/main_window.h"
#include "gui/main/startup_picture.h"
#include "gui/services/app_context.h"
#include "gui/services/qt_prompter.h"
#include "gui/services/qt_shell.h"
#include "gui/services/qt_translation.h"
#include "gui/services/settings_store.h"
#include "gui/services/title_fit.h"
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

struct Options {
    QCommandLineOption data_dir{
        QStringLiteral("data-dir"),
        QStringLiteral("数据文件夹（内含 database、save、pic），默认为程序所在文件夹。"),
        QStringLiteral("DIR")};
    QCommandLineOption screenshot{
        QStringLiteral("screenshot"),
        QStringLiteral("不询问任何问题地启动，把主窗口存为图片 FILE 后退出。"),
        QStringLiteral("FILE")};
};

void describe(QCommandLineParser& parser, const Options& options) {
    parser.setApplicationDescription(QStringLiteral("Duzuvad：彩票开奖数据分析与组号过滤程序。"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.data_dir);
    parser.addOption(options.screenshot);
}

// --help and --version answer before any window system is needed, so they work on a terminal
// without a display.
bool answered_without_display(int argc, char** argv) {
    // A core application needs no window system; it names the program and loads Qt's Chinese
    // texts for the help.
    QCoreApplication probe(argc, argv);
    duzuvad::gui::install_qt_chinese(probe);
    const QStringList arguments = QCoreApplication::arguments();
    QCommandLineParser parser;
    const Options options;
    describe(parser, options);
    // Qt's own options (-platform, -style …) are unknown here; they do not stop --help.
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        return true;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("duzuvad %s\n", DUZUVAD_VERSION);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("Duzuvad"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DUZUVAD_VERSION));
    if (answered_without_display(argc, argv)) return 0;

    QApplication app(argc, argv);
    // No display name: the desktop would append it to every dialog title.
    duzuvad::gui::install_qt_chinese(app);
    app.installEventFilter(new duzuvad::gui::TitleFit(&app));
    use_platform_font();

    QCommandLineParser parser;
    const Options options;
    describe(parser, options);
    parser.process(app);
    const QCommandLineOption& data_dir = options.data_dir;
    const QCommandLineOption& screenshot = options.screenshot;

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
