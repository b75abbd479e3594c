/*
 * Ties each window's name to a function that loads it, and gives the three S-3 tables the rule
 * that tells which of their cells are typed. The edit windows supply those rules as static
 * functions, so they can be asked without a window being open.
 */
#include "worksheets/s/family_s_windows.h"

#include "shell/worksheet_window.h"
#include "worksheets/s/frm_edit_s2.h"
#include "worksheets/s/frm_edit_s3p1.h"
#include "worksheets/s/frm_edit_s3p23.h"
#include "worksheets/s/frm_edit_sp1.h"
#include "worksheets/s/frm_view_s2.h"
#include "worksheets/s/frm_view_s3.h"
#include "worksheets/s/frm_view_sp.h"
#include "worksheets/worksheet_windows.h"

namespace {
// The window is loaded when the framework calls the stored function, not while registering. The
// name is a separate argument, so it must be kept matching the class by hand.
template <typename Window> void Register(const char* name) {
    RegisterWorksheetWindow(QLatin1String(name),
                            [](const QString&) { return LoadWorksheetWindow<Window>(); });
}
} // namespace

void InstallWorksheetWindowsS() {
    InstallWholeReportCalculation();
    Register<frmEditSp1>("frmEditSp1");
    Register<frmViewSp1>("frmViewSp1");
    Register<frmViewSp3>("frmViewSp3");
    Register<frmEditS2>("frmEditS2");
    Register<frmViewS2>("frmViewS2");
    Register<frmEditS3p1>("frmEditS3p1");
    Register<frmViewS3p1>("frmViewS3p1");
    Register<frmEditS3p2>("frmEditS3p2");
    Register<frmViewS3p2>("frmViewS3p2");
    Register<frmEditS3p3>("frmEditS3p3");
    Register<frmViewS3p3>("frmViewS3p3");
    SetTypedCellRule(QStringLiteral("S3p1"), frmEditS3p1::TypedCell);
    SetTypedCellRule(QStringLiteral("S3p2"), frmEditS3p2::TypedCell);
    SetTypedCellRule(QStringLiteral("S3p3"), frmEditS3p3::TypedCell);
}
