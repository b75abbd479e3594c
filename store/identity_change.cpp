/*
 * Writes a report's identity into its worksheet tables and Master, then into the global variables.
 * Both public functions share WriteIdentityRows inside a transaction and call SetIdentityVariables
 * only after the commit, so file and variables change together. ChangeReportIdentity adds the
 * upgrade to the new period before committing.
 */
#include "store/identity_change.h"

#include "platform/currency.h"
#include "platform/db/database.h"
#include "shell/app_state.h"

#include <QScopeGuard>

namespace {

FieldValue Line(int line) {
    return Currency::fromWhole(line);
}

void WriteSiteIdentification(const ReportIdentity& identity) {
    if (!gDB->TableExists(QStringLiteral("S1p1")))
        return;
    const QString update = QStringLiteral("UPDATE S1p1 SET Col_1 = ?, Col_2 = ? WHERE LineNum = ?");
    gDB->Execute(update, {identity.providerName, identity.providerNumber, Line(1)});
    gDB->Execute(update, {identity.fyStartText, identity.fyEndText, Line(4)});
}

// The provider's own lines of S-3 Part I; line 23 exists only in periods that have it.
void WriteStatisticsProvider(const QString& providerNumber) {
    if (!gDB->TableExists(QStringLiteral("S3p1")))
        return;
    // A line number that the table lacks matches no row and does no harm.
    gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_0 = ? WHERE LineNum IN (?, ?, ?, ?)"),
                 {providerNumber, Line(1), Line(3), Line(5), Line(23)});
}

void WriteMaster(const ReportIdentity& identity) {
    gDB->Execute(QStringLiteral("UPDATE Master SET ProviderNumber = ?, ProviderName = ?, "
                                "FYStart = ?, FYEnd = ?"),
                 {identity.providerNumber, identity.providerName,
                  FieldValue::date(identity.fyStart), FieldValue::date(identity.fyEnd)});
    // A signature given for the old identity must not stand under the new one.
    gDB->Execute(QStringLiteral(
        "UPDATE Master SET ESFirstName = NULL, ESLastName = NULL, ESTitle = NULL, ESDate = NULL"));
}

void WriteIdentityRows(const ReportIdentity& identity) {
    WriteSiteIdentification(identity);
    WriteStatisticsProvider(identity.providerNumber);
    WriteMaster(identity);
}

void SetIdentityVariables(const ReportIdentity& identity) {
    gFormNum = QStringLiteral("224");
    gFYStart = identity.fyStart;
    gFYEnd = identity.fyEnd;
    gProviderNumber = identity.providerNumber;
    gProviderName = identity.providerName;
}

} // namespace

void WriteReportIdentity(const ReportIdentity& identity) {
    Transaction change(*gDB);
    WriteIdentityRows(identity);
    // A DbError thrown up to this point skips the assignment below, so the variables keep the old
    // identity.
    change.Commit();
    SetIdentityVariables(identity);
}

bool ChangeReportIdentity(const ReportIdentity& identity,
                          const OtherPeriodEntries::Question& question) {
    Transaction change(*gDB);
    WriteIdentityRows(identity);
    // The upgrade follows the period end of the variable; it is the new one only once saved.
    {
        // The guard puts the old period end back on every way out of the block: a refusal, an
        // exception or a commit. After a commit, SetIdentityVariables then sets the new one for
        // good.
        const auto restore = qScopeGuard([periodEnd = gFYEnd] { gFYEnd = periodEnd; });
        gFYEnd = identity.fyEnd;
        if (!VerifyCRF(OtherPeriodEntries::Ask(question)))
            return false;
        change.Commit();
    }
    SetIdentityVariables(identity);
    return true;
}
