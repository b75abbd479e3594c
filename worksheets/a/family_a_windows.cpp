/*
 * Binds each window name to a routine that loads the class of that name, and hands the framework
 * the typed-cell rule of worksheet A.
 */
#include "worksheets/a/family_a_windows.h"

#include "shell/worksheet_forms.h"
#include "worksheets/a/frm_a1.h"
#include "worksheets/a/frm_a2.h"
#include "worksheets/a/frm_a21.h"
#include "worksheets/a/frm_edit_a.h"
#include "worksheets/a/frm_view_a.h"
#include "worksheets/worksheet_windows.h"

namespace {
// Window is fixed at compile time, so the lambda needs no capture and ignores its argument; the
// registered name and the class are paired only by the calls below.
template <typename Window> void Register(const char* name) {
    RegisterWorksheetWindow(QString::fromLatin1(name),
                            [](const QString&) { return LoadWorksheetWindow<Window>(); });
}
} // namespace

void InstallWorksheetWindowsA() {
    InstallWholeReportCalculation();
    Register<frmViewA>("frmViewA");
    Register<frmEditA>("frmEditA");
    SetTypedCellRule(QStringLiteral("A"), frmEditA::TypedCell);
    Register<frmViewA1>("frmViewA1");
    Register<frmEditA1>("frmEditA1");
    Register<frmViewA2>("frmViewA2");
    Register<frmEditA2>("frmEditA2");
    Register<frmViewA21p1>("frmViewA21p1");
    Register<frmEditA21p1>("frmEditA21p1");
    Register<frmViewA21p2>("frmViewA21p2");
    Register<frmEditA21p2>("frmEditA21p2");
}
