#pragma once
// A damage that the commands meet in the open report, where opening's checks could not
// reach it: Calculate, Print and the ECR build each stop with one message, the report's
// bytes kept and no ECR, PI or print file left behind.

#include "app/main_commands.h"
#include "editchecks/edit_check_run.h"
#include "shell/app_state.h"
#include "store/calc_driver.h"
#include "tests/filing/ecr_build_fixture.h"
#include "tests/platform/raw_sqlite.h"

#include <QDir>
#include <algorithm>

inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where a command that stops meets the damage: in the check of the report's worksheets that
// comes first, or while the ECR file is written.
enum class Found { First, WhileWriting };

class StoppedCommandsFixture : public EcrBuildFixture {
public:
    // Calculate, Print and the ECR build each stop with one box that holds `message`, undo
    // or write nothing and leave no ECR, PI or print file; the edit checks, which do not
    // read the file being written, name the damage among their findings.
    void ExpectEveryCommandStops(const QString& message, Found found = Found::First) {
        const QString report = gCRFPath;
        const QByteArray damaged = FileBytes(report);
        const bool whileWriting = found == Found::WhileWriting;
        {
            SCOPED_TRACE("Calculate");
            ScriptedMessageBoxes boxes;
            boxes.expect(message);
            EXPECT_FALSE(CalcAllWorksheets());
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_TRUE(boxes.shown().front().prompt.contains(
                whileWriting ? QStringLiteral("The calculation was undone; your entries are kept.")
                             : QStringLiteral("Nothing was calculated; your entries are kept.")))
                << boxes.shown().front().prompt.toStdString();
        }
        {
            SCOPED_TRACE("Print");
            ScriptedMessageBoxes boxes;
            boxes.expect(message);
            mnuReportPrint_Click();
            EXPECT_EQ(boxes.shown().size(), 1u);
        }
        {
            SCOPED_TRACE("ECR build");
            ScriptedMessageBoxes boxes;
            boxes.expect(message);
            // Found before a file is asked for, unless it is met while the file is written.
            Build(whileWriting ? QStringList{DefaultEcr()} : QStringList());
            ASSERT_EQ(boxes.shown().size(), 1u);
            const QString box = boxes.shown().front().prompt;
            EXPECT_TRUE(box.contains(QStringLiteral("No ECR or PI file of this build was left.")))
                << box.toStdString();
            if (!whileWriting) {
                EXPECT_TRUE(box.contains(QStringLiteral("Checking the report's worksheets")))
                    << box.toStdString();
            }
            EXPECT_EQ(handedOff_, QStringList());
            ExpectSharedStateRestored();
        }
        EXPECT_EQ(OutputFiles(), QStringList());
        EXPECT_TRUE(FileBytes(report) == damaged) << "the report file was written";
        if (whileWriting)
            return;
        SCOPED_TRACE("edit checks");
        EXPECT_EQ(RunEditChecks(), kEditCheckNonFatal);
        const QStringList findings =
            StockQuery(report, QStringLiteral("SELECT Message FROM Error WHERE Code = 'KSI'"));
        EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const QString& finding) {
            return finding.contains(message);
        })) << findings.join(u'\n').toStdString();
    }

    // Files of the filing or of a print in the report's folder.
    QStringList OutputFiles() const {
        return QDir(folder_.path())
            .entryList({QStringLiteral("FQ*"), QStringLiteral("PI*"), QStringLiteral("*.prt"),
                        QStringLiteral("*.PRT")},
                       QDir::Files);
    }
};
