#include "app/main_window_hooks.h"

#include "app/ecr_build_lock.h"
#include "app/frm_main.h"
#include "app/main_window_keyboard.h"
#include "shell/long_action.h"
#include "shell/progress_line.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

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
    // The start turns the commands off only: the full activation step reads the report,
    // which may be half made or half upgraded then.
    SetLongActionHandler([&main](bool running) {
        if (running)
            main.ApplyLongActionState();
        else
            main.Form_Activate();
    });
    InstallEcrBuildLock(main);
    KeepKeyboardWhereWindowSystemHoldsIt();
}
