#pragma once
// The upgrade on opening: VerifyCRF brings the open report file (gDB) up to the current
// table layout and makes its period-dependent lines, texts and columns follow the period
// end gFYEnd. It runs at every open and after every identity change, so each step changes
// only what differs and a second run right after a first changes nothing.
//
// The steps belong to the worksheet modules; each module fills in its own steps at start-up
// (SetUpgradeProcedure) and a step whose module is not built is passed over.

#include "platform/currency.h"
#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// An entry on a line or in a column that the period end no longer has: a value other than
// empty or zero (Calculate writes zeros into a line's calculated columns, which are no entry).
struct EntryOfOtherPeriod {
    QString worksheet; // "Worksheet B Part I (table Bp1)"
    QString table;     // "Bp1"
    Currency line;
    QString column;
    FieldValue value;
};
using EntriesOfOtherPeriod = std::vector<EntryOfOtherPeriod>;

// What the upgrade does with entries the period no longer has a place for; the caller of
// VerifyCRF says which.
class OtherPeriodEntries {
public:
    // The opening: such an entry means the period was changed outside the program, and the
    // file is refused (OpeningRefusal); the opening transaction keeps every byte.
    static OtherPeriodEntries Refuse();
    // The identity change: the run goes on and, before anything of it commits, the question is
    // put with every entry it would drop; an answer No (false) undoes the whole run.
    using Question = std::function<bool(const EntriesOfOtherPeriod&)>;
    static OtherPeriodEntries Ask(Question question);
    // They go with their lines and columns.
    static OtherPeriodEntries Delete();

    bool refuses() const { return kind_ == Kind::Refuse; }
    bool asks() const { return kind_ == Kind::Ask; }
    // Whether the run may keep what it dropped: the question's answer when it asks about
    // entries, else true.
    bool Confirm(const EntriesOfOtherPeriod& dropped) const;

private:
    enum class Kind { Refuse, Ask, Delete };
    explicit OtherPeriodEntries(Kind kind, Question question = {})
        : kind_(kind), question_(std::move(question)) {}
    Kind kind_;
    Question question_;
};

// Runs the upgrade steps in their fixed order and then UpdateS1p2ItemNames, inside the
// message-log session "Junk", whose messages are never shown. Each step runs in its own
// transaction: a step that fails leaves its table as it was, the steps before it keep their
// changes, the later ones do not run, and the DbError passes to the caller (after the session
// has ended), who reports it. The opening of a report runs it inside its own transaction, so
// there a failure leaves the file as it was. A step for a worksheet table the report lacks is
// passed over, as is the S-1 Part II step while S-1 Part I is missing.
// A run that asks about entries runs whole in one transaction (savepoint): it returns false
// when the answer was No, the report then as it was before the run; true otherwise.
bool VerifyCRF(const OtherPeriodEntries& entries);

// Adds the electronic-signature columns ESFirstName, ESLastName, ESTitle (Text 255) and
// ESDate (Date) that Master lacks, at the end of the table in that order. Master must not be
// open in a recordset.
void AddESignatureFields();

// The names of the columns AddESignatureFields adds, in order.
QStringList ESignatureColumnNames();

// Gives the directory rows of the S-1 Part II tables the title of their item code where
// ItemName holds another one; a Null ItemName stays Null.
void UpdateS1p2ItemNames();

// The names of the upgrade steps in the order VerifyCRF runs them.
const QStringList& UpgradeOrder();
// Fills in one step; the name must be one of UpgradeOrder (std::invalid_argument otherwise).
void SetUpgradeProcedure(const QString& name, std::function<void()> procedure);

// ---- Rules every upgrade statement follows ------------------------------------------------

// True when the period end gFYEnd falls on or after the date (the date itself included).
bool PeriodEndsOnOrAfter(int year, int month, int day);

// Inserts a line into a worksheet table unless the table already has a line of that number:
// a second run adds nothing. columns starts with "LineNum"; values match columns, the line
// number as a Currency.
void InsertLineIfMissing(const QString& table, const QStringList& columns, const SqlParams& values);

// Deletes the lines of a worksheet table that satisfy condition (SQL on LineNum with ?
// parameters) as the period asks, their entries as the run's OtherPeriodEntries says (outside
// a run of VerifyCRF, a step called on its own, they go). madeWith: the columns the upgrade
// makes such a line with (LineNum first); a value in any other column is an entry.
void RemoveLinesOfOtherPeriod(const QString& table, const QString& condition,
                              const SqlParams& params, const QStringList& madeWith);
// Drops a column the period no longer has, with the same rule for its values.
void RemoveColumnOfOtherPeriod(const QString& table, const QString& column);
