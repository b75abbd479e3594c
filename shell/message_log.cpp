#include "shell/message_log.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/app_state.h"

#include <utility>

namespace {

MessagesWindowHooks gHooks;

constexpr int kFormWidth = 12; // characters of the ErrForm column

// The title's words that name a worksheet or a table, each with the characters to skip
// from its start to the word after it (the word itself and one blank).
struct FormMarker {
    const char* word;
    int skip;
};
constexpr FormMarker kFormMarkers[] = {{"WORKSHEET", 10}, {"TABLE", 6}};

struct LevelWord {
    const char* word;
    const char* level;
};
constexpr LevelWord kLevelWords[] = {{"ERROR", "E"}, {"WARNING", "W"}, {"INFO", "I"}};

QString LevelOfStyle(int style) {
    // Exclamation (48) carries the critical bit, so it files as an error.
    if (style & vb::Critical)
        return QStringLiteral("E");
    if (style & vb::Information)
        return QStringLiteral("I");
    if (style & vb::Question)
        return QStringLiteral("W");
    return QStringLiteral("I");
}

// The text from start on, without its leading and trailing blanks, cut before its first
// blank inside.
QString FirstWord(const QString& title, qsizetype start) {
    QString rest = title.mid(start);
    qsizetype from = 0;
    while (from < rest.size() && rest.at(from) == u' ')
        ++from;
    rest = rest.mid(from);
    const qsizetype blank = rest.indexOf(u' ');
    return blank < 0 ? rest : rest.left(blank);
}

QString QuotedTable(const QString& prefix) {
    return Database::QuoteIdentifier(MessageLogTable(prefix));
}

bool SessionTableExists(const QString& prefix) {
    return gDB && gDB->IsOpen() && gDB->TableExists(MessageLogTable(prefix));
}

// Clears the active prefix when it goes out of scope, however the scope is left.
struct ClearActivePrefix {
    ClearActivePrefix() = default;
    ClearActivePrefix(const ClearActivePrefix&) = delete;
    ClearActivePrefix& operator=(const ClearActivePrefix&) = delete;
    ~ClearActivePrefix() { gMsgLogPrefix.clear(); }
};

} // namespace

QString MessageLogTable(const QString& prefix) {
    return prefix + QStringLiteral("ErrLog");
}

LoggedMessage ClassifyMessage(const QString& prompt, int style, const QString& title) {
    LoggedMessage row{LevelOfStyle(style), QStringLiteral("CRF"), prompt};
    if (title.isEmpty())
        return row;
    for (const FormMarker& marker : kFormMarkers) {
        const qsizetype at = title.indexOf(QLatin1String(marker.word), 0, Qt::CaseInsensitive);
        if (at >= 0) {
            // A longer word would not fit the column; its first characters still tell
            // which worksheet it was.
            row.form = FirstWord(title, at + marker.skip).left(kFormWidth);
            break;
        }
    }
    for (const LevelWord& word : kLevelWords) {
        if (title.contains(QLatin1String(word.word), Qt::CaseInsensitive)) {
            row.level = QLatin1String(word.level);
            break;
        }
    }
    return row;
}

int ShowMessage(const QString& prompt, int style, const QString& title) {
    if (gMsgLogPrefix.isEmpty() || !SessionTableExists(gMsgLogPrefix))
        return MsgBox(prompt, style, title);
    const LoggedMessage row = ClassifyMessage(prompt, style, title);
    gDB->Execute(QStringLiteral("INSERT INTO %1 (ErrLevel, ErrForm, ErrMessage) VALUES (?, ?, ?)")
                     .arg(QuotedTable(gMsgLogPrefix)),
                 {row.level, row.form, row.message});
    return 0;
}

void BeginMessageLog(const QString& prefix) {
    if (!gDB)
        throw DbError(QStringLiteral("No report file is open."));
    const QString table = MessageLogTable(prefix);
    Database::QuoteIdentifier(table); // refuses a name that is no plain identifier
    // Zero length allowed throughout: an empty message or form word must not fail the run
    // that reports it.
    const TableDef def = TableDef(table)
                             .text(QStringLiteral("ErrLevel"), 1)
                             .allowZeroLength()
                             .text(QStringLiteral("ErrForm"), kFormWidth)
                             .allowZeroLength()
                             .memo(QStringLiteral("ErrMessage"))
                             .allowZeroLength();
    {
        Transaction transaction(*gDB);
        // A log of these columns is emptied rather than made again: a new table changes the
        // schema, and the connection then prepares every statement of the run anew.
        const bool exists = gDB->TableExists(table);
        if (exists && gDB->Fields(table) == def.fields()) {
            gDB->Execute(QStringLiteral("DELETE FROM %1").arg(Database::QuoteIdentifier(table)));
        } else {
            if (exists)
                gDB->DropTable(table);
            gDB->CreateTable(def);
        }
        transaction.Commit();
    }
    gMsgLogPrefix = prefix;
    if (gHooks.close)
        gHooks.close();
}

std::vector<LoggedMessage> ReadMessageLog(const QString& prefix) {
    std::vector<LoggedMessage> rows;
    // rowid keeps the messages of one form and level in the order they were reported.
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT ErrLevel, ErrForm, ErrMessage FROM %1 "
                                                    "ORDER BY ErrForm COLLATE JETTEXT, ErrLevel, "
                                                    "rowid")
                                         .arg(QuotedTable(prefix)));
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({rs.Field(0).toText(), rs.Field(1).toText(), rs.Field(2).toText()});
    return rows;
}

void EndMessageLog(const QString& prefix, bool show) {
    const ClearActivePrefix clearOnExit;
    if (!show || !SessionTableExists(prefix))
        return;
    const FieldValue count = gDB->QueryValue(
        QStringLiteral("SELECT Count(ErrMessage) AS Cnt FROM %1").arg(QuotedTable(prefix)));
    if (count.toDouble() == 0)
        return;
    MessagesWindowContent content{
        QStringLiteral("The following messages were generated during the %1 process.").arg(prefix),
        ReadMessageLog(prefix)};
    if (gHooks.show)
        gHooks.show(content);
}

MessagesWindowHooks SetMessagesWindowHooks(MessagesWindowHooks hooks) {
    return std::exchange(gHooks, std::move(hooks));
}

MessageLogSession::MessageLogSession(QString prefix, bool showAtEnd)
    : prefix_(std::move(prefix)), showAtEnd_(showAtEnd) {
    BeginMessageLog(prefix_);
}

MessageLogSession::~MessageLogSession() {
    // Work that throws out of the session is reported by whoever catches it; the list of
    // its messages would only hide that report.
    const bool unwinding = std::uncaught_exceptions() > uncaughtAtStart_;
    try {
        EndMessageLog(prefix_, showAtEnd_ && !unwinding);
    } catch (const DbError& error) {
        if (!unwinding)
            MsgBox(error.description(), vb::Critical);
    }
}
