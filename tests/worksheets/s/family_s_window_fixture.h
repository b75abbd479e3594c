#pragma once
// The windows of the S family on a real display: the report file of FamilySFixture with
// worksheet S Parts I and III too, the main window wired as the program wires it, the
// program's real message boxes, and pick lists answered for the user.

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/popup_menu.h"
#include "platform/qt/qt_handlers.h"
#include "shell/worksheet_window.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/worksheet_window_open.h"
#include "tests/worksheets/s/family_s_fixture.h"
#include "worksheets/s/family_s.h"
#include "worksheets/s/family_s_windows.h"
#include "worksheets/s/w_s.h"

#include <QAction>
#include <memory>
#include <vector>

class FamilySWindowsOnScreen : public FamilySFixture {
protected:
    void SetUp() override {
        FamilySFixture::SetUp();
        if (HasFatalFailure())
            return;
        previousBox_ = SetMessageBoxHandler(ShowQtMessageBox);
        SetPeriodEnd(2024, 6, 30);
        AddSites({"14-1851"});
        MakeTableSp1();
        MakeTableSp3();
        MakeTables();
        InstallWorksheetFamilyS();
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
        previousPopup_ = SetPopupMenuHandler([this](const PopupMenu& menu) {
            shownMenus_.push_back(menu);
            return popupAnswer_;
        });
    }
    void TearDown() override {
        SetPopupMenuHandler(previousPopup_);
        ResetProgramWiringAfterTest(main_);
        SetMessageBoxHandler(previousBox_);
        FamilySFixture::TearDown();
    }
    // Opens (or brings forward) the window through the framework, shown and active.
    static WorksheetWindow* Open(const char* mode, const char* code) {
        return wintest::OpenActiveWorksheetWindow(mode, code);
    }
    static int RowOf(const WorksheetWindow* window, const QString& line) {
        return RowOfLine(window, line);
    }
    // Rows by line number; the stored value read from the table.
    static wintest::GridUnderTest Target(WorksheetWindow* window, const QString& table) {
        return {window->grd, [window](const QString& line) { return RowOf(window, line); },
                [window, table](const wintest::CellEntry& entry) {
                    return Cell(table, entry.row.toLatin1().constData(),
                                window->dat->FieldName(entry.column))
                        .toText();
                }};
    }
    // Each entry on the window active again: with no window manager under Xvfb, a closed
    // box gives the activation back to no one.
    static void RunEntries(WorksheetWindow* window, const QString& table,
                           const QList<wintest::CellEntry>& entries) {
        for (const wintest::CellEntry& entry : entries) {
            ASSERT_TRUE(wintest::ShowAndActivate(window));
            wintest::RunCellEntries(Target(window, table), {entry});
        }
    }
    static bool ClickLine(WorksheetWindow* window, const char* line, int col) {
        return wintest::ClickCell(window->grd, RowOf(window, QLatin1String(line)), col);
    }
    // The heading's lines joined by "|", blanks trimmed.
    static QString Heading(const WorksheetWindow* window, int col) {
        QStringList lines = window->grd->Column(col).caption.split(u'\r');
        for (QString& line : lines)
            line = line.trimmed();
        lines.removeAll(QString());
        return lines.join(u'|');
    }
    QAction* BuildMenu() const { return main_->Menu(QStringLiteral("mnuReportSubmit")); }

    std::unique_ptr<frmMain> main_;
    MessageBoxHandler previousBox_;
    PopupMenuHandler previousPopup_;
    std::vector<PopupMenu> shownMenus_;
    int popupAnswer_ = -1;
};
