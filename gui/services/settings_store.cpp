/*
 * Wraps a QSettings object with typed keys. Reads fall back to the key's default, writes go
 * straight to the QSettings object, and flush syncs it and turns its status into a message.
 * cold_hot_fields ties each cold/hot setting to a ColdHotSettings member, so load_cold_hot and
 * save_cold_hot walk the same three fields for an area.
 */
#include "gui/services/settings_store.h"

namespace duzuvad::gui {
namespace {

QString key_name(const char* name) {
    return QString::fromLatin1(name);
}

}  // namespace

std::array<ColdHotField, 3> cold_hot_fields(ColdHotArea area) {
    if (area == ColdHotArea::main)
        return {{{&setting::qs, &ColdHotSettings::qs},
                 {&setting::coldcs, &ColdHotSettings::coldcs},
                 {&setting::hotcs, &ColdHotSettings::hotcs}}};
    return {{{&setting::f_qs, &ColdHotSettings::f_qs},
             {&setting::f_coldcs, &ColdHotSettings::f_coldcs},
             {&setting::f_hotcs, &ColdHotSettings::f_hotcs}}};
}

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings)
    : settings_(std::move(settings)) {}

std::unique_ptr<SettingsStore> SettingsStore::for_current_user() {
#if defined(Q_OS_WIN)
    auto s = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\software\\vuvuzaverir"),
                                         QSettings::NativeFormat);
#else
    // Elsewhere an INI file in the user's configuration scope is used, under the organisation name
    // "software".
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                         QStringLiteral("software"), QStringLiteral("vuvuzaverir"));
#endif
    return std::make_unique<SettingsStore>(std::move(s));
}

std::unique_ptr<SettingsStore> SettingsStore::for_file(const QString& ini_path) {
    return std::make_unique<SettingsStore>(
        std::make_unique<QSettings>(ini_path, QSettings::IniFormat));
}

std::optional<int> SettingsStore::read(const IntKey& key) const {
    const QVariant v = settings_->value(key_name(key.name));
    bool ok = false;
    const int n = v.toInt(&ok);
    // A stored value that fails toInt, such as "abc", yields the key's fallback just as a missing
    // value does.
    if (v.isValid() && ok) return n;
    return key.fallback;
}

std::optional<QString> SettingsStore::read(const TextKey& key) const {
    const QVariant v = settings_->value(key_name(key.name));
    // Any stored value counts, even empty text; the fallback is used only when nothing is stored.
    if (v.isValid()) return v.toString();
    return key.fallback;
}

void SettingsStore::write(const IntKey& key, int value) {
    settings_->setValue(key_name(key.name), value);
}

void SettingsStore::write(const TextKey& key, const QString& value) {
    settings_->setValue(key_name(key.name), value);
}

QString SettingsStore::flush() {
    settings_->sync();
    switch (settings_->status()) {
        case QSettings::NoError:
            return {};
        case QSettings::AccessError:
            return QStringLiteral("无法写入设置：") + settings_->fileName();
        case QSettings::FormatError:
            return QStringLiteral("设置文件格式有误：") + settings_->fileName();
    }
    // Reached only for a status other than the three handled above; it is treated as success.
    return {};
}

QString SettingsStore::load_cold_hot(ColdHotSettings& into) {
    bool wrote = false;
    for (ColdHotArea area : {ColdHotArea::main, ColdHotArea::special}) {
        for (const ColdHotField& f : cold_hot_fields(area)) {
            const QVariant v = settings_->value(key_name(f.key->name));
            bool ok = false;
            v.toInt(&ok);
            if (!v.isValid() || !ok) {
                // Dereferencing the fallback is sound here because each of the six cold/hot keys
                // is declared with a default.
                write(*f.key, *f.key->fallback);
                wrote = true;
            }
            // After the repair above the value reads as an integer, so the optional always holds
            // one.
            into.*f.value = *read(*f.key);
        }
    }
    // flush runs only when a default was written, so a store that already holds all six values is
    // not synced.
    return wrote ? flush() : QString();
}

QString SettingsStore::save_cold_hot(ColdHotArea area, const ColdHotSettings& from) {
    for (const ColdHotField& f : cold_hot_fields(area))
        write(*f.key, from.*f.value);
    return flush();
}

}  // namespace duzuvad::gui
