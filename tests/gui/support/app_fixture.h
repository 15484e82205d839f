#pragma once

#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/data/draw_record.h"
#include "engine/data/lottery_type.h"
#include "engine/workspace.h"
#include "gui/services/app_context.h"
#include "gui/services/settings_store.h"
#include "tests/engine/temp_dir.h"
#include "tests/gui/support/scripted_prompter.h"
#include "tests/gui/support/scripted_shell.h"

namespace duzuvad::gui::test {

// A data folder of its own, a settings file of its own, and scripted services: what a window
// needs to run in a test.
class AppFixture {
public:
    // data_dir defaults to a fresh empty folder.
    explicit AppFixture(std::filesystem::path data_dir = {});

    const std::filesystem::path& dir() const { return data_dir_; }
    QString settings_file() const;
    // A second store over the same settings file, as the next start of the program reads it.
    std::unique_ptr<SettingsStore> fresh_settings() const;

    // The two game types the program ships with: 超级大乐透 in row 0, 双色球 in row 1.
    static TypeTable shipped_types();
    void write_types(const TypeTable& table);
    void write_history(int type_index, const std::vector<DrawRecord>& draws);
    static DrawRecord draw(int issue, std::initializer_list<int> numbers);

    TempDir temp;
    ScriptedPrompter prompter;
    ScriptedShell shell;
    std::filesystem::path data_dir_;
    std::unique_ptr<SettingsStore> settings;
    Workspace ws;
    AppContext ctx;
};

}  // namespace duzuvad::gui::test
