/*
 * Prints worksheet S: the report status, the certification with its signature box, the settlement
 * summary and the encryption fingerprints, closed by two notices. What the page takes from the
 * database is read into one struct before the output is opened, so a missing row stops the print
 * before a line is written. Whether gECRDateTime is filled decides between the print of an
 * electronic build and that of a manual report, and with it the ticked box, the dates and the
 * signature. The running line count is handed on to the settlement table, which breaks pages by
 * it.
 */
#include "worksheets/s/w_s.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/ecr_field_format.h"
#include "store/print_file.h"
#include "store/print_format.h"
#include "store/print_layout.h"
#include "worksheets/s/certification_text.h"

#include <QLocale>
#include <vector>

namespace {

constexpr int kBoxColumn = 16;
// The status choices share their lines with the contractor's entries: the longest, "[2] Settled
// without audit", runs from column 24 to 48 and so clears column 50.
constexpr int kStatusColumn = 24;
constexpr int kContractorColumn = 50;
// The fingerprint blocks are 30 wide, so the left one fills columns 20 to 49 and the right one 55
// to 84.
constexpr int kEcrColumn = 20;
constexpr int kPiColumn = 55;
constexpr int kUnderscoredWidth = 41;

// This notice and the next are wrapped to the line width when printed, so they hold no line breaks
// of their own.
const QString kPaperworkNotice = QStringLiteral(
    "According to the Paperwork reduction Act of 1995, no persons are required to respond to a "
    "collection of information unless it displays a valid OMB control number.  The valid OMB "
    "control number for this information collection is 0938-1298.  The time required to "
    "complete this information collection is estimated 58 hours per response, including the "
    "time to review instructions, search existing resources, gather the data needed, and "
    "complete and review the information collection. If you have any comments concerning the "
    "accuracy of the time estimate(s) or suggestions for improving this form, please write to: "
    "CMS, 7500 Security Boulevard, Attn: PRA Report Clearance Officer, Mail Stop C4-26-05, "
    "Baltimore, Maryland 21244-1850. Please do not send applications, claims, payments, "
    "medical records or any documents containing sensitive information to the PRA Reports "
    "Clearance Office.");

const QString kCorrespondenceNotice = QStringLiteral(
    "Please note that any correspondence not pertaining to the information collection burden "
    "approved under the associated OMB control number listed on this form will not be "
    "reviewed, forwarded, or retained. If you have questions or concerns regarding where to "
    "submit your documnets please contact 1-800-MEDICARE.");

// What the page shows, read before the first line is written.
struct WorksheetSData {
    // Must be set before ReadSignature runs, which depends on it.
    bool duringBuild = false;
    QString resubmissionMark;
    QString utilizationMark;
    // While this is false the three signature texts below stay empty, and their fields print as
    // bare underscores.
    bool signatureValid = false;
    QString signer;
    QString signerTitle;
    QString signatureDate;
    // The cells are kept as read and formatted only when the row is printed.
    struct Row {
        FieldValue line;
        FieldValue description;
        FieldValue amount;
    };
    std::vector<Row> settlement;
};

// The locale is fixed, so the month's name is English whatever the language of the system. A
// single-digit day gets no leading zero.
QString UsLongDate(double dateValue) {
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(FromDateValue(dateValue).date(), QStringLiteral("MMMM d, yyyy"));
}

void ReadStatus(WorksheetSData& data) {
    FieldValue entries[2];
    int found = 0;
    Recordset rs =
        gDB->OpenSnapshot(QStringLiteral("SELECT LineNum, Col_1 FROM Sp1 WHERE LineNum IN (?, ?)"),
                          {Currency::fromWhole(3), Currency::fromWhole(4)});
    for (; !rs.Eof(); rs.MoveNext(), ++found)
        entries[rs.Field(0).toCurrency() == Currency::fromWhole(3) ? 0 : 1] = rs.Field(1);
    if (found < 2)
        throw DbError(QStringLiteral("Worksheet S Part I has no line 3 or 4: worksheet S cannot "
                                     "be printed."));
    const QString blank = QStringLiteral(" ");
    data.resubmissionMark = FormatPrintedField(entries[0], QStringLiteral("I1"), blank, true);
    data.utilizationMark = FormatPrintedField(entries[1], QStringLiteral("C1"), blank, true);
}

// The electronic signature counts only during a build and with a valid signature date.
void ReadSignature(WorksheetSData& data) {
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT ESFirstName, ESLastName, ESTitle, ESDate FROM Master"));
    // An empty Master is an error even outside a build, where the signature would not be used.
    if (rs.Eof())
        throw DbError(QStringLiteral("The report file has no identity row in Master: worksheet "
                                     "S cannot be printed."));
    const FieldValue date = rs.Field(3);
    // Outside a build the signature is dropped even if its date is valid, so a manual report
    // prints with room to sign by hand.
    data.signatureValid = data.duringBuild && IsValidReportDate(date);
    if (!data.signatureValid)
        return;
    data.signer = NzText(rs.Field(0)) + u' ' + NzText(rs.Field(1));
    data.signerTitle = NzText(rs.Field(2));
    // The date is unpacked only here, past the validity check above.
    data.signatureDate =
        FromDateValue(*DateOfValue(date)).date().toString(QStringLiteral("MM/dd/yyyy"));
}

// Sorted here because PrintSettlement prints the rows in the order they are stored. An empty Sp3
// leaves the list empty and is no error.
void ReadSettlement(WorksheetSData& data) {
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum, Description, Col_1 FROM Sp3 ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext())
        data.settlement.push_back({rs.Field(0), rs.Field(1), rs.Field(2)});
}

// Pads with underscores and cuts to 41 characters: "Administrator" (13) is followed by 28
// underscores, and a text longer than 41 loses its end.
QString Underscored(const QString& text) {
    return (text + QString(kUnderscoredWidth, u'_')).left(kUnderscoredWidth);
}

// An empty box needs a blank as its mark; an empty mark would give "[]" and shift the text behind
// it by one column.
QString Box(const QString& mark) {
    return QStringLiteral("[") + mark + u']';
}

// Part I; returns the lines it wrote.
int PrintStatus(PrintFile& file, const WorksheetSData& data) {
    const bool build = data.duringBuild;
    const QString none(12, u'_');
    file.printLine();
    file.printLine();
    file.printLine(QStringLiteral("PART I - COST REPORT STATUS"));
    file.printLine();
    // print and printAt leave the line open and the printLine calls end it, so this label, box 1,
    // the date and the time share one line.
    file.print(QStringLiteral("Provider"));
    // Boxes 1 and 2 hang on the same flag with opposite marks, so exactly one of them is ticked.
    file.printAt(kBoxColumn, QStringLiteral("1. ") +
                                 Box(build ? QStringLiteral("x") : QStringLiteral(" ")) +
                                 QStringLiteral(" Electronically filed cost report;"));
    // gECRDateTime is cut by position: the first ten characters are the date, the eleventh is a
    // separator that is dropped, and the rest is the time. Another layout of that text would
    // garble both fields.
    file.printAt(60, QStringLiteral("Date: ") + (build ? gECRDateTime.left(10) : none));
    file.printLineAt(80, QStringLiteral("Time: ") +
                             (build ? gECRDateTime.mid(11) + QStringLiteral(":00 00") : none));
    file.print(QStringLiteral("use only"));
    file.printLineAt(kBoxColumn, QStringLiteral("2. ") +
                                     Box(build ? QStringLiteral(" ") : QStringLiteral("x")) +
                                     QStringLiteral(" Manually submitted cost report"));
    file.printLineAt(kBoxColumn,
                     QStringLiteral("3. ") + Box(data.resubmissionMark) +
                         QStringLiteral(" If this is an amended report enter the number "
                                        "of times the provider resubmitted this cost "
                                        "report"));
    file.printLineAt(kBoxColumn, QStringLiteral("4. ") + Box(data.utilizationMark) +
                                     QStringLiteral(" Medicare Utilization. Enter \"F\" for full, "
                                                    "\"L\" for low, \"N\" for no utilization, or "
                                                    "\"V\" for vaccines only"));
    file.printLine();
    file.print(QStringLiteral("Contractor"));
    // Items 5 to 12 are the contractor's to fill in: they are fixed text and print blank whatever
    // the report holds.
    file.printAt(kBoxColumn, QStringLiteral("5. [ ] Cost Report Status"));
    file.printLineAt(kContractorColumn, QStringLiteral(" 6. Date Received  ______________"));
    file.print(QStringLiteral("use only"));
    file.printLineOf({{kStatusColumn, QStringLiteral("[1] As Submitted")},
                      {kContractorColumn, QStringLiteral(" 7. Contractor No. ______________")}});
    file.printLineOf(
        {{kStatusColumn, QStringLiteral("[2] Settled without audit")},
         {kContractorColumn, QStringLiteral(" 8. [ ] Initial Report for this Provider CCN")}});
    file.printLineOf(
        {{kStatusColumn, QStringLiteral("[3] Settled with audit")},
         {kContractorColumn, QStringLiteral(" 9. [ ] Final Report for this Provider CCN")}});
    file.printLineOf({{kStatusColumn, QStringLiteral("[4] Reopened")},
                      {kContractorColumn, QStringLiteral("10. NPR Date:  ___________")}});
    file.printLineOf({{kStatusColumn, QStringLiteral("[5] Amended")},
                      {kContractorColumn, QStringLiteral("11. Contracter Vendor Code:  ______")}});
    file.printLineAt(kContractorColumn,
                     QStringLiteral("12. [ ] If line 5, column 1 is \"4\": Enter "
                                    "number of times reopened = 0-9"));
    file.printLine();
    // A build adds the creation time and a blank line, which raises the count by two, from 18 to
    // 20.
    if (!build)
        return 18;
    file.printLineAt(kBoxColumn,
                     QStringLiteral("Date and time of ECR file creation: ") + gECRDateTime);
    file.printLine();
    return 20;
}

// Part II's statements; returns the lines counted for them.
int PrintCertification(int fileNo, PrintFile& file) {
    file.printLine();
    file.printLine(QStringLiteral("PART II - CERTIFICATION"));
    file.printLine();
    // Sentences parted by two blanks, as the print has always had them.
    const QString sentenceGap = QStringLiteral("  ");
    // How many lines the text takes depends on gLineWidth and its length, so the count comes from
    // PrintWordWrapped.
    int lines = PrintWordWrapped(fileNo, 1, gLineWidth, FalsificationWarning(sentenceGap));
    file.printLine();
    PrintCentered(fileNo, kCertificationHeading);
    file.printLine();
    // The provider and the period come from the globals, not from the data read beforehand.
    const QString statement = CertificationParagraph(
        gProviderName, gProviderNumber, UsLongDate(gFYStart), UsLongDate(gFYEnd), sentenceGap);
    lines += PrintWordWrapped(fileNo, 5, gLineWidth - 5, statement);
    file.printLine();
    return lines + 6;
}

int PrintSignatureBox(PrintFile& file, const WorksheetSData& data) {
    // From column 3 the 69 dashes end at column 71, right under the box's last border. Moving a
    // border means changing this length too.
    const QString rule(69, u'-');
    file.printLineAt(
        3, QStringLiteral("| SIGNATURE OF CHIEF FINANCIAL OFFICER OR ADMINISTRATOR |  CHECKBOX |"));
    file.printLineOf({{3, QStringLiteral("|")},
                      {28, QStringLiteral("1")},
                      {59, QStringLiteral("|")},
                      {65, QStringLiteral("2")},
                      {71, QStringLiteral("|")}});
    file.printLineAt(3, rule);
    file.printLineOf(
        {{1, QStringLiteral("1 |")},
         {59, QStringLiteral("|")},
         {71, QStringLiteral("|  I have read and agree with the above certification statement.")}});
    // The signer's name and the Y in the checkbox column appear together, only with a valid
    // electronic signature; otherwise both places stay blank.
    file.printLineOf(
        {{3, QStringLiteral("|") + data.signer},
         {59, data.signatureValid ? QStringLiteral("|Y") : QStringLiteral("|")},
         {71, QStringLiteral("|  I certify that I intend my electronic signature on this")}});
    file.printLineOf(
        {{3, QStringLiteral("|")},
         {59, QStringLiteral("|")},
         {71, QStringLiteral("|  certification statement to be the legally binding equivalent")}});
    file.printLineAt(3, rule + QStringLiteral("  of my original signature."));
    // The fields are 41 wide from column 19, so they end at column 59, in line with the box's
    // middle border.
    file.printLineOf({{1, QStringLiteral("2 |Printed name")}, {19, Underscored(data.signer)}});
    file.printLineOf({{1, QStringLiteral("3 |Title")}, {19, Underscored(data.signerTitle)}});
    file.printLineOf(
        {{1, QStringLiteral("4 |Signature date")}, {19, Underscored(data.signatureDate)}});
    file.printLine();
    return 11;
}

// Written before the first settlement row and again on each page the table runs on to.
void PrintSettlementHeading(PrintFile& file) {
    file.printLine();
    file.printLine(QStringLiteral("PART III - SETTLEMENT SUMMARY"));
    file.printLineOf({{1, QStringLiteral("CMS")}, {84, QStringLiteral("Title XVIII")}});
    file.printLineOf({{1, QStringLiteral(" #")}, {91, QStringLiteral("1")}});
}

// Part III; a page that runs full starts a new one with the heading again.
void PrintSettlement(int fileNo, PrintFile& file, const WorksheetSData& data, int& page,
                     int& lines) {
    bool first = true;
    for (const WorksheetSData::Row& row : data.settlement) {
        if (first || lines > gLinesPerPage) {
            if (lines > gLinesPerPage)
                PrintPageHeader(fileNo, QStringLiteral("S"), page, lines);
            PrintSettlementHeading(file);
            lines += 5;
            first = false;
        }
        file.print(FormatAmountField(row.line, 6));
        // The description's 71 columns end at 78, and the amount fills 80 to 92.
        file.printAt(8, AlignLeft(row.description, 71));
        file.printLineAt(80, FormatWholeAmount(row.amount, 13));
        ++lines;
        DoEvents();
    }
}

void PrintFingerprints(PrintFile& file, const QString& ecrFingerprint, const QString& piDateTime,
                       const QString& piFingerprint) {
    const QString rule(30, u'-');
    // Puts an ECR text and its PI counterpart side by side on one line.
    const auto pair = [&file](const QString& ecr, const QString& pi) {
        file.printLineOf({{kEcrColumn, ecr}, {kPiColumn, pi}});
    };
    file.printLine();
    pair(rule, rule);
    pair(QStringLiteral("ECR Encryption Information:"),
         QStringLiteral("PI Encryption Information:"));
    // Outside a build there is nothing to show, so the block closes with a second rule directly
    // under the titles.
    if (gECRDateTime.isEmpty()) {
        pair(rule, rule);
        return;
    }
    pair(gECRDateTime, piDateTime);
    pair(rule, rule);
    // Each fingerprint is split over three lines: 80 characters give 30, 30 and 20. A shorter one
    // leaves the later lines blank, since mid past the end gives an empty text.
    pair(ecrFingerprint.mid(0, 30), piFingerprint.mid(0, 30));
    pair(ecrFingerprint.mid(30, 30), piFingerprint.mid(30, 30));
    pair(ecrFingerprint.mid(60), piFingerprint.mid(60));
    file.printLine();
}

// With a fingerprint the name carries the first two and last four characters of the provider
// number, so both 12-3456 and 123456 give SS123456.prt. This choice hangs on the fingerprint,
// while the ticked boxes hang on gECRDateTime.
QString OwnFileName(const QString& ecrFingerprint) {
    if (ecrFingerprint.isEmpty())
        return QStringLiteral("Spx.prt");
    return QStringLiteral("SS") + gProviderNumber.left(2) + gProviderNumber.right(4) +
           QStringLiteral(".prt");
}

} // namespace

void PrintWorksheetS(int fileNumber, const QString& ecrFingerprint, const QString& piDateTime,
                     const QString& piFingerprint) {
    WorksheetSData data;
    // Comes first because ReadSignature tests it.
    data.duringBuild = !gECRDateTime.isEmpty();
    ReadStatus(data);
    ReadSignature(data);
    ReadSettlement(data);

    SetPortraitLayout();
    int page = 0;
    int lines = 0;
    // Opened after the three reads, two of which throw when a row is missing.
    PrintRoutineOutput output(fileNumber, OwnFileName(ecrFingerprint));
    const int fileNo = output.fileNo();
    PrintFile& file = output.file();
    PrintPageHeader(fileNo, QStringLiteral("S"), page, lines);
    PrintCentered(fileNo, QStringLiteral("Federally Qualified Health Center Cost Report "
                                         "Certification and Settlement Summary"));
    // The parts must be printed in this order, each adding to the count that PrintSettlement
    // breaks its pages by.
    lines += PrintStatus(file, data);
    lines += PrintCertification(fileNo, file);
    lines += PrintSignatureBox(file, data);
    PrintSettlement(fileNo, file, data, page, lines);
    // Follows the last settlement row on the same page; the line count is not carried on from
    // here.
    PrintFingerprints(file, ecrFingerprint, piDateTime, piFingerprint);
    file.printLine();
    // Both notices start at column 10 and are 20 narrower than the line, which sets them in from
    // both margins.
    PrintWordWrapped(fileNo, 10, gLineWidth - 20, kPaperworkNotice);
    PrintWordWrapped(fileNo, 10, gLineWidth - 20, kCorrespondenceNotice);
    output.finish(0);
}
