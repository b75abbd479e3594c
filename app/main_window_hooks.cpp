#include "app/main_window_hooks.h"

#include "app/ecr_build_lock.h"
#include "app/frm_main.h"
#include "shell/long_action.h"
#include "shell/progress_line.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

const char* const kReplacingCommands[] = {"mnuReportNew", "mnuReportOpen", "mnuReportClose",
                                          "mnuReportSaveAs", "mnuReportCalculate"};

} // namespace

void InstallMainWindowHooks(frmMain& main) {
    auto painter = std::make_shared<ProgressLinePainter>([&main](const QString& text) {
        main.txtCalcMsg->setText(text);
        main.txtCalcMsg->show();
        main.txtCalcMsg->repaint();
    });
    SetProgressLineHooks({[painter](const QString& text) { painter->Show(text); },
                          [painter, &main] {
                              painter->Hide();
                              main.txtCalcMsg->hide();
                          }});
    SetLongActionHandler([&main](bool running) {
        if (running) {
            for (const char* name : kReplacingCommands)
                if (QAction* action = main.Menu(QString::fromLatin1(name)))
                    action->setEnabled(false);
            main.cmdNew->setEnabled(false);
            main.cmdOpen->setEnabled(false);
        } else {
            main.cmdNew->setEnabled(true);
            main.cmdOpen->setEnabled(true);
            main.Form_Activate();
        }
    });
    InstallEcrBuildLock(main);
}
