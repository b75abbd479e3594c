// Type 3 records of worksheet S (Parts I to III) and S-1 (Part I and the site reports).

#include "filing/ecr_output.h"
#include "filing/type3_writers.h"
#include "platform/db/database.h"
#include "platform/ui_services.h"
#include "shell/form_fields.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"
#include "store/ecr_field_format.h"
#include "store/missing_worksheet.h"

#include <functional>

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kSignatureIdentifier = QStringLiteral("S000002");
constexpr int kSignatureWidth = 36;

// The value cells of the S tables are their third and following columns, after LineNum and
// Description, read by position.
constexpr int kFirstValueField = 2;

// Turns an S-1 answer, trimmed, into the text the ECR holds (a CCN without its dashes).
using AnswerAsFiled = std::function<void(FieldValue& value, Currency line, int column)>;

// One record per answer cell that holds something other than "0" and has a field in the form,
// row by row in line order and within a row by column.
void WriteAnswerRecords(Database& db, EcrOutput& out, const QString& item,
                        const QString& identifier, int columns,
                        const AnswerAsFiled& asFiled = nullptr) {
    Recordset rs = db.OpenSnapshot(
        QStringLiteral("SELECT * FROM %1 ORDER BY LineNum").arg(Database::QuoteIdentifier(item)));
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency line = rs.Field(QStringLiteral("LineNum")).toCurrency();
        for (int column = 1; column <= columns; ++column) {
            // A trimmed copy: the ZIP field reads the first five characters as it gets them,
            // and the skip rule sees the text before its dashes are taken out.
            FieldValue cell(NzText(rs.Field(kFirstValueField + column - 1)));
            if (!PassesSkipRule(cell.textValue()))
                continue;
            const QString code = FiledFieldOf(item, line, QStringLiteral("Col_%1").arg(column));
            if (code.isEmpty())
                continue;
            if (asFiled)
                asFiled(cell, line, column);
            WriteType3Value(out, PlaceOnLine(identifier, line, column), cell, code);
        }
        DoEvents();
    }
}

// "First Last", trimmed.
FieldValue SignatoryName(const Recordset& master) {
    return FieldValue(NzText(master.Field(QStringLiteral("ESFirstName"))) + kBlank +
                      NzText(master.Field(QStringLiteral("ESLastName"))));
}

Type3Place SignaturePlace(int line, int column) {
    return PlaceOnLine(kSignatureIdentifier, Currency::fromWhole(line), column);
}

} // namespace

void WriteRecordsSp1(Database& db, EcrOutput& out, const QString& item, const QString& identifier) {
    const auto place = [&](int line) {
        return PlaceOnLine(identifier, Currency::fromWhole(line), 1);
    };
    // Every ECR file is filed electronically.
    WriteType3Value(out, place(1), FieldValue(QStringLiteral("X")), kLetterField);
    {
        Recordset rs =
            db.OpenSnapshot(QStringLiteral("SELECT * FROM %1 WHERE LineNum >= ? ORDER BY LineNum")
                                .arg(Database::QuoteIdentifier(item)),
                            {Currency::fromWhole(3)});
        const auto requireLine = [&rs, &item](int line) {
            if (rs.Eof())
                throw DbError(QStringLiteral("Worksheet %1 has no line %2. %3")
                                  .arg(GetWorksheetTitle(item))
                                  .arg(line)
                                  .arg(RepairAdvice(item)));
        };
        requireLine(3);
        // Line 3, the resubmission count, goes by its number, not by the "0" text rule.
        const FieldValue resubmissions = rs.Field(QStringLiteral("Col_1"));
        if (NzNumber(resubmissions).toDouble() != 0)
            WriteType3Value(out, place(3), resubmissions,
                            FiledFieldOf(item, Currency::fromWhole(3), QStringLiteral("Col_1")));
        rs.MoveNext();
        requireLine(4);
        // Line 4, the utilization: its first letter.
        const QString utilization = NzText(rs.Field(QStringLiteral("Col_1")));
        if (!utilization.isEmpty())
            WriteType3Value(out, place(4), FieldValue(utilization.toUpper()),
                            FiledFieldOf(item, Currency::fromWhole(4), QStringLiteral("Col_1")));
    }
    WriteRecordsESignature(db, out);
}

void WriteRecordsESignature(Database& db, EcrOutput& out) {
    Recordset master = db.OpenSnapshot(QStringLiteral("SELECT * FROM Master"));
    const FieldValue signedOn = master.Field(QStringLiteral("ESDate"));
    if (!DateOfValue(signedOn))
        return;
    // A record that does not fit is named by the signature's own part of worksheet S.
    const QString writingWorksheet = out.worksheet();
    out.SetWorksheet(GetWorksheetTitle(QStringLiteral("Sp2")));
    // The name and title keep their letter case, so they are laid out without the C code.
    const FieldValue name = SignatoryName(master);
    WriteType3Text(out, SignaturePlace(1, 1), name, kSignatureWidth);
    WriteType3Value(out, SignaturePlace(1, 2), FieldValue(QStringLiteral("Y")), kLetterField);
    WriteType3Text(out, SignaturePlace(2, 1), name, kSignatureWidth);
    WriteType3Text(out, SignaturePlace(3, 1), master.Field(QStringLiteral("ESTitle")),
                   kSignatureWidth);
    WriteType3Value(out, SignaturePlace(4, 1), signedOn, kDateField);
    out.SetWorksheet(writingWorksheet);
}

void WriteRecordsSp3(Database& db, EcrOutput& out, const QString& item, const QString& identifier) {
    Recordset rs = db.OpenSnapshot(
        QStringLiteral("SELECT * FROM %1 ORDER BY LineNum").arg(Database::QuoteIdentifier(item)));
    // The settlement amount of the first line, by position after LineNum and Description.
    const Currency line = rs.Field(QStringLiteral("LineNum")).toCurrency();
    WriteType3Cell(out, PlaceOnLine(identifier, line, 1), rs.Field(kFirstValueField),
                   FiledFieldOf(item, line, QStringLiteral("Col_1")));
}

void WriteRecordsS1p1(Database& db, EcrOutput& out, const QString& /*item*/,
                      const QString& identifier) {
    WriteAnswerRecords(db, out, QStringLiteral("S1p1"), identifier, 5,
                       [](FieldValue& value, Currency line, int column) {
                           DropS1p1Dashes(value, line, Currency::fromWhole(column));
                       });
}

void WriteRecordsS1p2(Database& db, EcrOutput& out, const QString& item, const QString& stem) {
    if (!IsSiteReportCode(item))
        return;
    // Report 99 would need a three-digit number: it has no identifier and no records.
    const int report = item.mid(5).toInt();
    if (report > 98)
        return;
    const QString identifier =
        stem +
        FormatECRField(FieldValue(int32_t(report + 1)), QStringLiteral("I2"), QStringLiteral("0")) +
        QStringLiteral("2");
    WriteAnswerRecords(db, out, item, identifier, 6);
}
