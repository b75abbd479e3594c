#pragma once
// Helpers of the print tests: a report fixture set up for printing, a printer that records
// what it is given, and byte-for-byte comparison with golden print files.

#include "platform/text_file.h"
#include "shell/app_state.h"
#include "store/core_tables.h"
#include "store/print_file.h"
#include "store/print_layout.h"
#include "store/printer_output.h"
#include "tests/store/report_fixture.h"
#include "tests/support/golden_file.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

// Stands in for the printer while it lives: records each document, and answers with the
// PDF path given or raises the printer error given.
class RecordingPrinter {
public:
    RecordingPrinter()
        : previous_(SetPrinterBackend({[] { return true; },
                                       [this](const PrintDocument& d) {
                                           printed.push_back(d);
                                           if (!failure.isEmpty())
                                               throw PrinterError(failure);
                                           return pdfPath;
                                       }})) {}
    ~RecordingPrinter() { SetPrinterBackend(previous_); }
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    std::vector<PrintDocument> printed;
    QString pdfPath;
    QString failure;

private:
    PrinterBackend previous_;
};

// The lines of a print file, without their CR LF.
inline QStringList ReadPrintFileLines(const QString& path) {
    QStringList lines = FromCp1252(ReadFileBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A fresh report file with the Worksheets directory, the print title and version fixed,
// and the print writer's state as at program start.
class PrintFixture : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        OpenEmptyDatabase();
        BuildWorksheetsTable();
        gPrintTitle = QStringLiteral("Kestrelon Cost Reports");
        gVersion = QStringLiteral("7.0.4");
        gDebug = false;
        gMsgLogPrefix.clear();
        LastPageOrientation = 0;
        SetLandscapeLayout();
    }
    void TearDown() override {
        for (int fileNo = 1; fileNo < 10; ++fileNo)
            EXPECT_FALSE(IsPrintFileOpen(fileNo)) << "print file " << fileNo << " left open";
        for (int fileNo = 1; fileNo < 10; ++fileNo)
            if (IsPrintFileOpen(fileNo))
                ClosePrintFile(fileNo);
        ReportFixture::TearDown();
    }
    QString FolderFile(const QString& name) const { return QDir(folder_.path()).filePath(name); }
};
