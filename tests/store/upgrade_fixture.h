#pragma once
// What the long actions of the store tests need: every row of a table as text, to see that a
// second run changes nothing, and a recorder of what the engine tells the windows.

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/long_action.h"
#include "shell/progress_line.h"
#include "shell/worksheet_refresh.h"

#include <QStringList>

// Every row of the table, in storage order, its values joined by "|".
inline QStringList TableDump(const QString& table) {
    QStringList rows;
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(Database::QuoteIdentifier(table)));
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i)
            values << (rs.Field(i).isNull() ? QStringLiteral("<null>") : rs.Field(i).toText());
        rows << values.join(u'|');
    }
    return rows;
}

// Records, in order, the progress line's texts ("show: ..." and "hide"), the window reloads
// ("refresh: <except code>") and the long-action flag ("running" and "done").
class WindowHookRecorder {
public:
    WindowHookRecorder()
        : progress_(SetProgressLineHooks(
              {[this](const QString& text) { events << QStringLiteral("show:") + text; },
               [this] { events << QStringLiteral("hide"); }})),
          refresh_(SetWorksheetRefreshHandler(
              [this](const QString& code) { events << QStringLiteral("refresh:") + code; })),
          running_(SetLongActionHandler([this](bool running) {
              events << (running ? QStringLiteral("running") : QStringLiteral("done"));
          })) {}
    ~WindowHookRecorder() {
        SetProgressLineHooks(progress_);
        SetWorksheetRefreshHandler(refresh_);
        SetLongActionHandler(running_);
    }
    WindowHookRecorder(const WindowHookRecorder&) = delete;
    WindowHookRecorder& operator=(const WindowHookRecorder&) = delete;

    QStringList events;

private:
    ProgressLineHooks progress_;
    WorksheetRefreshHandler refresh_;
    LongActionHandler running_;
};
