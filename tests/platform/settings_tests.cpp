/*
 * Checks that settings are kept apart by application, section and key, and that a value held for
 * the run takes precedence over the stored one. Each test creates a TemporarySettings first, so
 * its reads and writes go to a store of its own.
 */
#include "platform/settings.h"
#include "tests/support/temporary_settings.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Settings, MissingValueReadsAsDefault) {
    TemporarySettings sandbox;
    EXPECT_EQ(GetSetting("Corvale 224", "Startup", "CRFLoc", "None"), "None");
    // Without a default argument, a missing value reads as an empty string.
    EXPECT_EQ(GetSetting("Corvale 224", "Startup", "CRFLoc"), "");
}

TEST(Settings, SavedValueReadsBackUnderItsApplicationAndSection) {
    TemporarySettings sandbox;
    SaveSetting("Corvale", "Printing", "PrintQuality", "False");
    // The comma and the space must come back as part of one string, not split it.
    SaveSetting("Corvale 224", "Startup", "CRFLoc", "/home/user/reports, 2024");
    EXPECT_EQ(GetSetting("Corvale", "Printing", "PrintQuality", "True"), "False");
    EXPECT_EQ(GetSetting("Corvale 224", "Startup", "CRFLoc", "None"), "/home/user/reports, 2024");
    // Same key under another application or section is a different setting.
    EXPECT_EQ(GetSetting("Corvale 224", "Printing", "PrintQuality", "True"), "True");
    EXPECT_EQ(GetSetting("Corvale", "Startup", "CRFLoc", "None"), "None");
    // An empty saved value is a value, not a missing one.
    SaveSetting("Corvale 224", "Startup", "Debug", "");
    EXPECT_EQ(GetSetting("Corvale 224", "Startup", "Debug", "False"), "");
    // Each application name gives its own file in the store's folder.
    EXPECT_TRUE(QDir(sandbox.folder()).exists("Corvale 224.ini"));
}

TEST(Settings, AValueKeptForTheRunIsReadButNotStored) {
    TemporarySettings sandbox;
    SaveSetting("Corvale 224", "Startup", "CRFLoc", "/stored");
    // The kept value hides "/stored" for this application only; the same key under the other
    // application still reads as its default.
    KeepSettingForThisRun("Corvale 224", "Startup", "CRFLoc", "/kept");
    EXPECT_EQ(GetSetting("Corvale 224", "Startup", "CRFLoc", "None"), "/kept");
    EXPECT_EQ(GetSetting("Corvale", "Startup", "CRFLoc", "None"), "None");
    {
        TemporarySettings other; // another store starts without it
        EXPECT_EQ(GetSetting("Corvale 224", "Startup", "CRFLoc", "None"), "None");
    }
    // Storing the key again ends the run's value.
    KeepSettingForThisRun("Corvale 224", "Startup", "CRFLoc", "/kept");
    // If the kept value outlived this save, the read below would still give "/kept".
    SaveSetting("Corvale 224", "Startup", "CRFLoc", "/opened");
    EXPECT_EQ(GetSetting("Corvale 224", "Startup", "CRFLoc", "None"), "/opened");
}
