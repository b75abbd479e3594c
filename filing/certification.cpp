#include "filing/certification.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/field_value.h"
#include "shell/app_state.h"
#include "shell/globals.h"

namespace {

const QString kMasterQuery = QStringLiteral("Select * From Master;");

QString DateText(double date) {
    return FieldValue::date(date).toText();
}

} // namespace

QString CertificationStatement(const QString& providerName, const QString& providerNumber,
                               double fyStart, double fyEnd) {
    const QString paragraphBreak = QStringLiteral("\r\r");
    return QStringLiteral(
               "CERTIFICATION BY CHIEF FINANCIAL OFFICER OR ADMINISTRATOR OF PROVIDER(S)") +
           paragraphBreak +
           QStringLiteral(
               "MISREPRESENTATION OR FALSIFICATION OF ANY INFORMATION CONTAINED IN THIS COST "
               "REPORT MAY BE PUNISHABLE BY CRIMINAL, CIVIL AND ADMINISTRATIVE ACTION, FINE "
               "AND/OR IMPRISONMENT UNDER FEDERAL LAW. FURTHERMORE, IF SERVICES IDENTIFIED IN "
               "THIS REPORT WERE PROVIDED OR PROCURED THROUGH THE PAYMENT DIRECTLY OR "
               "INDIRECTLY OF A KICKBACK OR WERE OTHERWISE ILLEGAL, CRIMINAL, CIVIL AND "
               "ADMINISTRATIVE ACTION, FINES AND/OR IMPRISONMENT MAY RESULT.") +
           paragraphBreak +
           QStringLiteral(
               "I HEREBY CERTIFY that I have read the above certification statement and that I "
               "have examined the accompanying electronically filed or manually submitted cost "
               "report and the Balance Sheet and Statement of Revenue and Expenses prepared "
               "by ") +
           providerName + QStringLiteral(" (") + providerNumber +
           QStringLiteral(") for the cost report period beginning ") + DateText(fyStart) +
           QStringLiteral(" and ending ") + DateText(fyEnd) +
           QStringLiteral(", and that to the best of my knowledge and belief, this report and "
                          "statement are true,") +
           QStringLiteral(
               " correct, complete and prepared from the books and records of the provider in "
               "accordance with applicable instructions, except as noted. I further certify "
               "that I am familiar with the laws and regulations regarding the provision of "
               "health care services, and that the services identified in this cost report "
               "were provided in compliance with such laws and regulations.");
}

SignerNames ReadSignerNames() {
    const Recordset master = gDB->OpenSnapshot(kMasterQuery);
    if (master.Eof())
        return {};
    return {NzText(master.Field(QStringLiteral("ESFirstName"))),
            NzText(master.Field(QStringLiteral("ESLastName"))),
            NzText(master.Field(QStringLiteral("ESTitle")))};
}

bool SignerNamesComplete(const SignerNames& names) {
    return !names.first.trimmed().isEmpty() && !names.last.trimmed().isEmpty() &&
           !names.title.trimmed().isEmpty();
}

void StoreElectronicSignature(const SignerNames& names) {
    Recordset master = gDB->OpenDynaset(kMasterQuery);
    master.Edit();
    master.SetField(QStringLiteral("ESFirstName"), names.first);
    master.SetField(QStringLiteral("ESLastName"), names.last);
    master.SetField(QStringLiteral("ESTitle"), names.title);
    master.SetField(QStringLiteral("ESDate"), FieldValue::date(Clock::NowValue()));
    master.Update();
}

void EraseElectronicSignature() {
    gDB->Execute(QStringLiteral(
        "Update Master Set ESFirstName=Null, ESLastName=Null, ESTitle=Null, ESDate=Null;"));
}
