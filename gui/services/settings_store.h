#pragma once

#include <QSettings>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "engine/workspace.h"

namespace duzuvad::gui {

// A stored setting: its name under the program's key, its type and, where it has one, its
// default.
template <typename T>
struct SettingKey {
    const char* name;
    std::optional<T> fallback;
};
using IntKey = SettingKey<int>;
using TextKey = SettingKey<QString>;

// Every setting the program keeps.
namespace setting {
inline const IntKey qs{"qs", 20};
inline const IntKey coldcs{"coldcs", 1};
inline const IntKey hotcs{"hotcs", 5};
inline const IntKey f_qs{"f_qs", 20};
inline const IntKey f_coldcs{"f_coldcs", 1};
inline const IntKey f_hotcs{"f_hotcs", 5};
inline const TextKey inform{"inform", std::nullopt};
inline const IntKey newbbh{"newbbh", std::nullopt};
inline const TextKey readieonrun{"readieonrun", std::nullopt};
inline const TextKey downloadie{"downloadie", std::nullopt};
// The notice page fetched at start; without one no request is made.
inline const TextKey noticeurl{"noticeurl", std::nullopt};
}  // namespace setting

// The cold/hot settings of one area and where the workspace keeps each of them.
enum class ColdHotArea { main, special };
struct ColdHotField {
    const IntKey* key;
    int ColdHotSettings::*value;
};
std::array<ColdHotField, 3> cold_hot_fields(ColdHotArea area);

// The program's settings: the current user's "software\vuvuzaverir" key (the registry on Windows,
// the user's configuration folder elsewhere), or any settings object a test hands in.
class SettingsStore {
public:
    explicit SettingsStore(std::unique_ptr<QSettings> settings);
    static std::unique_ptr<SettingsStore> for_current_user();
    static std::unique_ptr<SettingsStore> for_file(const QString& ini_path);

    // The stored value, else the key's default (nothing for keys without one). A stored integer
    // that does not read as one counts as missing.
    std::optional<int> read(const IntKey& key) const;
    std::optional<QString> read(const TextKey& key) const;

    void write(const IntKey& key, int value);
    void write(const TextKey& key, const QString& value);
    // Pushes the writes to their storage; empty on success, else why it failed.
    QString flush();

    // Reads the six cold/hot values, first writing the default of any that is missing or
    // unreadable. Empty on success, else why the defaults could not be stored.
    QString load_cold_hot(ColdHotSettings& into);
    // Writes the three values of one area and flushes them.
    QString save_cold_hot(ColdHotArea area, const ColdHotSettings& from);

    QSettings& settings() { return *settings_; }

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace duzuvad::gui
