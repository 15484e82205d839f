/*
 * Builds one test's private environment: a temporary folder holds the settings file and, by
 * default, the data folder, and the helpers write game types and draw history into the data folder
 * for the workspace to read.
 */
#include "tests/gui/support/app_fixture.h"

#include "engine/data/draw_store.h"
#include "engine/data/file_io.h"
#include "engine/data/shipped_types.h"

namespace duzuvad::gui::test {

// Members initialise in declaration order, so temp exists before data_dir_ takes its path, and ws
// and settings exist before ctx binds them.
AppFixture::AppFixture(std::filesystem::path data_dir)
    : data_dir_(data_dir.empty() ? temp.path() / "app" : std::move(data_dir)),
      settings(SettingsStore::for_file(settings_file())),
      ws(data_dir_),
      ctx{ws, *settings, prompter, shell} {
    // The error-code overload keeps a failure from throwing; the default folder is made even when
    // a data_dir was given.
    std::error_code ec;
    std::filesystem::create_directories(temp.path() / "app", ec);
}

QString AppFixture::settings_file() const {
    return QString::fromStdString((temp.path() / "settings.ini").string());
}

std::unique_ptr<SettingsStore> AppFixture::fresh_settings() const {
    return SettingsStore::for_file(settings_file());
}

TypeTable AppFixture::shipped_types() {
    return shipped_type_table();
}

void AppFixture::write_types(const TypeTable& table) {
    std::filesystem::create_directories(data_dir_ / "database");
    save_type_table(data_dir_ / "database/cps.typ", table);
}

void AppFixture::write_history(int type_index, const std::vector<DrawRecord>& draws) {
    std::filesystem::create_directories(data_dir_ / "database");
    write_file_atomically(ws.history_path(type_index), t_s_dm::encode(draws));
}

// Slot 0 takes the issue and the numbers fill slots from 1 in the given order, unused slots
// staying zero: draw(2009001, {1, 5}) gives 2009001, 1, 5, 0, ...
DrawRecord AppFixture::draw(int issue, std::initializer_list<int> numbers) {
    DrawRecord r{};
    r[0] = issue;
    int i = 1;
    for (int n : numbers)
        r[static_cast<std::size_t>(i++)] = n;
    return r;
}

}  // namespace duzuvad::gui::test
