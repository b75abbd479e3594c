// The soak's checks after every step: the program in the state the model says, no box or
// dialog that the step did not expect, no command run inside another, and every file holding
// its values, read from the file on disk through a connection of the soak's own.

#include "app/frm_main.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/command_runner.h"
#include "tests/app/soak_walk.h"

#include <QApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace soak {

namespace {

// The value of a cell (its key, soak_targets.h) in the file, as text.
QString StoredValue(Database& db, const QString& key) {
    const QString table = key.section(u'/', 0, 0);
    const QString line = key.section(u'/', 1, 1);
    const QString field = key.section(u'/', 2);
    return db
        .QueryValue(QStringLiteral("SELECT %1 FROM %2 WHERE LineNum = ?").arg(field, table),
                    {*Currency::parse(line)})
        .toText();
}

} // namespace

// What a report file holds in the cells typed into.
QMap<QString, QString> Soak::ReadCells(const QString& path) {
    QMap<QString, QString> cells;
    try {
        const std::unique_ptr<Database> db = Database::Open(path, /*readOnly=*/true);
        const QStringList keys = TargetCellKeys() << kConsolidatedKey;
        for (const QString& key : keys)
            cells[key] = StoredValue(*db, key);
    } catch (const EngineError& error) {
        Fail(QStringLiteral("%1 cannot be read: %2")
                 .arg(QFileInfo(path).fileName(), error.description()));
    }
    return cells;
}

void Soak::Check(bool everyFile) {
    Settle();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        Fail(QStringLiteral("a modal window stayed open: \"%1\"").arg(modal->windowTitle()));
        modal->close();
        return;
    }
    const int nesting = CommandNestingHighWater();
    ResetCommandNestingHighWater();
    if (nesting > 1)
        return Fail(QStringLiteral("a command ran inside another (%1 deep)").arg(nesting));
    const QStringList unexpected = modals_.TakeUnexpected() + unexpectedDialogs_;
    unexpectedDialogs_.clear();
    if (!unexpected.isEmpty())
        return Fail(QStringLiteral("unexpected: %1").arg(unexpected.join(QStringLiteral("; "))));
    if (!fileAnswer_.isEmpty())
        return Fail(QStringLiteral("the file dialog never opened"));
    if (::testing::Test::HasFailure())
        return Fail(QStringLiteral("a window step failed (see above)"));
    if (!main_.isVisible())
        return Fail(QStringLiteral("the main window is gone"));
    if (gCRFPath != open_ || (gDB != nullptr) == open_.isEmpty())
        return Fail(
            QStringLiteral("the open report is \"%1\" (%2), expected \"%3\"")
                .arg(gCRFPath, gDB ? QStringLiteral("open") : QStringLiteral("closed"), open_));
    for (auto file = files_.cbegin(); file != files_.cend() && result_.passed; ++file)
        if (everyFile || touched_.contains(file.key()))
            CheckFile(file.key(), file.value());
}

// Every value the file must hold, read from the file on disk: the open report too, so that
// a value the program has not committed does not pass for stored.
void Soak::CheckFile(const QString& path, const FileModel& model) {
    const QString name = QFileInfo(path).fileName();
    try {
        const std::unique_ptr<Database> db = Database::Open(path, /*readOnly=*/true);
        if (!model.consolidated && db->TableExists(QLatin1String(kSiteTable)))
            return Fail(QStringLiteral("%1 holds the site table %2, and is not consolidated")
                            .arg(name, QLatin1String(kSiteTable)));
        for (auto cell = model.cells.cbegin(); cell != model.cells.cend(); ++cell) {
            if (pending_ && path == open_ && pending_->key == cell.key())
                continue;
            const QString stored = StoredValue(*db, cell.key());
            if (stored != cell.value())
                return Fail(QStringLiteral("%1 holds \"%2\" in %3, expected \"%4\"")
                                .arg(name, stored, cell.key(), cell.value()));
        }
        const QString facility =
            db->QueryValue(QStringLiteral("SELECT ProviderName FROM Master")).toText();
        if (facility != model.facility)
            Fail(QStringLiteral("%1 names \"%2\", expected \"%3\"")
                     .arg(name, facility, model.facility));
    } catch (const EngineError& error) {
        Fail(QStringLiteral("%1 cannot be read: %2").arg(name, error.description()));
    }
}

} // namespace soak
