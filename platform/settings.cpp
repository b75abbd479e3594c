#include "platform/settings.h"

#include <QDir>
#include <QSettings>
#include <memory>
#include <utility>

namespace {
QString& SettingsFolderOverride() {
    static QString folder;
    return folder;
}

// Each application name keeps its own file, the way the old registry kept one key per
// application: <config folder>/Kestrelon/<application>.ini.
std::unique_ptr<QSettings> OpenSettings(const QString& application) {
    const QString& folder = SettingsFolderOverride();
    if (folder.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("Kestrelon"), application);
    return std::make_unique<QSettings>(QDir(folder).filePath(application + QStringLiteral(".ini")),
                                       QSettings::IniFormat);
}

QString SettingKey(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}
} // namespace

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue) {
    const auto settings = OpenSettings(application);
    const QVariant value = settings->value(SettingKey(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

void SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value) {
    const auto settings = OpenSettings(application);
    settings->setValue(SettingKey(section, key), value);
    settings->sync();
}

QString SetSettingsFolder(const QString& folder) {
    return std::exchange(SettingsFolderOverride(), folder);
}
