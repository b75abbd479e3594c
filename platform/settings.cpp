/*
 * Reads and writes text settings in one INI file per application, under a layer of values held in
 * memory. GetSetting looks in memory first, then in the file, then takes the default. SaveSetting
 * writes the file and removes the value in memory, which would otherwise go on hiding the stored
 * one. The file is opened anew on each access that needs it, so a change of folder counts from the
 * next call.
 */
#include "platform/settings.h"

#include <QDir>
#include <QHash>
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
    // With the folder "/tmp/s" and the application "App" this is "/tmp/s/App.ini", with no
    // Kestrelon folder between.
    return std::make_unique<QSettings>(QDir(folder).filePath(application + QStringLiteral(".ini")),
                                       QSettings::IniFormat);
}

QString SettingKey(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

// Values kept for this run, by application and key.
QHash<QString, QString>& RunValues() {
    static QHash<QString, QString> values;
    return values;
}

// "App", "Print" and "Copies" give "App/Print/Copies". The settings folder is not part of the key.
QString RunKey(const QString& application, const QString& section, const QString& key) {
    return application + QLatin1Char('/') + SettingKey(section, key);
}
} // namespace

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue) {
    const auto kept = RunValues().constFind(RunKey(application, section, key));
    if (kept != RunValues().cend())
        return *kept;
    const auto settings = OpenSettings(application);
    // Read without a default, so that an invalid value means a missing key: a setting stored as
    // empty text comes back empty, not as defaultValue.
    const QVariant value = settings->value(SettingKey(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

void SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value) {
    const auto settings = OpenSettings(application);
    settings->setValue(SettingKey(section, key), value);
    settings->sync();
    RunValues().remove(RunKey(application, section, key));
}

void KeepSettingForThisRun(const QString& application, const QString& section, const QString& key,
                           const QString& value) {
    RunValues().insert(RunKey(application, section, key), value);
}

QString SetSettingsFolder(const QString& folder) {
    // The kept values do not say which folder they were meant for, so left here they would hide
    // the new folder's settings.
    RunValues().clear();
    return std::exchange(SettingsFolderOverride(), folder);
}
