/*
 * Composes the certification statement and keeps the electronic signature, which lives in the
 * Master table as a first name, last name, title and date. Names are read from there, tested for
 * completeness and stored together with the present time; erasing sets all four fields to Null.
 * Storing does not test the names itself, so a caller that needs complete ones calls
 * SignerNamesComplete first.
 */
#include "filing/certification.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/field_value.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/work_scope.h"
#include "worksheets/s/certification_text.h"

namespace {

const QString kMasterQuery = QStringLiteral("Select * From Master;");

QString DateText(double date) {
    return FieldValue::date(date).toText();
}

} // namespace

QString CertificationStatement(const QString& providerName, const QString& providerNumber,
                               double fyStart, double fyEnd) {
    const QString paragraphBreak = QStringLiteral("\r\r");
    const QString sentenceGap = QStringLiteral(" ");
    return kCertificationHeading + paragraphBreak + FalsificationWarning(sentenceGap) +
           paragraphBreak +
           CertificationParagraph(providerName, providerNumber, DateText(fyStart), DateText(fyEnd),
                                  sentenceGap);
}

SignerNames ReadSignerNames() {
    const Recordset master = gDB->OpenSnapshot(kMasterQuery);
    // An empty table gives three empty names, which SignerNamesComplete then turns down.
    if (master.Eof())
        return {};
    return {NzText(master.Field(QStringLiteral("ESFirstName"))),
            NzText(master.Field(QStringLiteral("ESLastName"))),
            NzText(master.Field(QStringLiteral("ESTitle")))};
}

bool SignerNamesComplete(const SignerNames& names) {
    // Names are trimmed only for this test, so one made of spaces counts as missing.
    return !names.first.trimmed().isEmpty() && !names.last.trimmed().isEmpty() &&
           !names.title.trimmed().isEmpty();
}

void StoreElectronicSignature(const SignerNames& names) {
    Recordset master = gDB->OpenDynaset(kMasterQuery);
    master.Edit();
    master.SetField(QStringLiteral("ESFirstName"), names.first);
    master.SetField(QStringLiteral("ESLastName"), names.last);
    master.SetField(QStringLiteral("ESTitle"), names.title);
    // The date comes from the program's clock, not from the caller.
    master.SetField(QStringLiteral("ESDate"), FieldValue::date(Clock::NowValue()));
    master.Update();
}

void EraseElectronicSignature() {
    const WorkScope work;
    gDB->Execute(QStringLiteral(
        "Update Master Set ESFirstName=Null, ESLastName=Null, ESTitle=Null, ESDate=Null;"));
}
