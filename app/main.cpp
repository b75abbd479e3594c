/*
 * Starts the program: the Qt application comes first, then the process-wide handlers, printer
 * output and worksheet modules, then the main window, which gets its commands before Form_Load
 * runs.
 */
#include "app/frm_main.h"
#include "app/main_window_keyboard.h"
#include "app/program_wiring.h"
#include "platform/qt/qt_handlers.h"
#include "shell/kestrelon_logo.h"
#include "store/qt_printer.h"
#include "worksheets/worksheet_modules.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvale 224"));
    QApplication::setOrganizationName(QStringLiteral("Kestrelon"));
    QApplication::setWindowIcon(KestrelonIcon());
    InstallQtHandlers();
    InstallQtPrinterOutput();
    InstallWorksheetModules();

    // Declared after app, so it is destroyed before the application object on either return.
    frmMain main;
    InstallProgramCommands(main);
    // A second copy has shown its refusal and ends here; the first is not disturbed.
    if (!main.Form_Load())
        return 0;
    ShowMainWindowWithTheKeyboard(main);
    return app.exec();
}
