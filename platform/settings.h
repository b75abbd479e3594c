#pragma once
// Per-user settings by application, section and key, as the old registry calls had them.
// A missing value reads as the given default.

#include <QString>

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Stores the value; a value kept for this run only under the same key goes.
void SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value);
// Makes GetSetting read value for the rest of this run without storing it, until SaveSetting
// stores the key or the settings move to another folder.
void KeepSettingForThisRun(const QString& application, const QString& section, const QString& key,
                           const QString& value);

// Keeps the settings files in this folder instead of the user's configuration folder
// (tests); an empty folder goes back to the user's. Returns the previous folder.
QString SetSettingsFolder(const QString& folder);
