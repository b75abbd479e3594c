/*
 * Finds S-2 answers that contradict each other, asks the user about them and clears them on Yes.
 * S2Findings turns the rows into one sentence, CalcWorksheetS2 shows it, and ReadS2FixList reads
 * the same sentence back into lines and columns for ApplyS2Fixes. The wording is therefore also
 * the data format: a changed phrase must still suit the reader, or other cells than those named
 * would be cleared.
 */
#include "worksheets/s/w_s2.h"

#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_refresh.h"

#include <QStringList>

namespace {

// Lines 1, 2, 4, 8, 11 and 12 count only an upper-case Y as Yes; lines 13 to 15 either case.
bool IsUpperYes(const QString& answer) {
    return answer.startsWith(u'Y');
}
bool IsAnyCaseYes(const QString& answer) {
    return answer.startsWith(u'Y', Qt::CaseInsensitive);
}

// One pass over lines 1 to 16 in line order, collecting the findings as the question
// words them.
class S2Findings {
public:
    void visit(const Recordset& row) {
        const Currency line = row.Field(QStringLiteral("LineNum")).toCurrency();
        const QString lineText = line.toString();
        const QString answer = NzText(row.Field(QStringLiteral("Col_1")));
        const int whole = line.fractionTicks() == 0 ? static_cast<int>(line.wholePart()) : -1;
        switch (whole) {
        case 8:
            line8Yes_ = IsUpperYes(answer);
            group_.clear();
            line8Text_ = lineText;
            break;
        case 9:
        case 10:
            if (!line8Yes_ && !answer.isEmpty())
                group_ << QStringLiteral("Line %1 Col. 1").arg(lineText);
            break;
        case 1:
        case 2:
        case 4:
        case 11:
        case 12:
            visitDatedAnswer(row, whole, lineText, answer);
            break;
        case 13:
        case 14:
        case 15:
            if (!line11Or12Yes_)
                visitPsrAdjustment(row, whole, lineText, answer);
            break;
        default:
            break;
        }
        if (whole == 10 && !group_.isEmpty())
            closeGroup(QStringLiteral(" must be empty when line ") + line8Text_ +
                       QStringLiteral(" = N"));
        if (whole == 15 && !group_.isEmpty())
            closeGroup(QStringLiteral(" must not be used when line 11 and 12 = N"));
    }
    QString message() const { return parts_.join(QStringLiteral(" AND ")); }

private:
    void visitDatedAnswer(const Recordset& row, int whole, const QString& lineText,
                          const QString& answer) {
        // Anything but a capital Y counts as No here, a blank answer included.
        if (!IsUpperYes(answer)) {
            QStringList columns;
            // Column 4 of line 4 is a question of its own.
            const int last = whole == 4 ? 3 : 4;
            for (int col = 2; col <= last; ++col) {
                const QString field = QStringLiteral("Col_%1").arg(col);
                // The table need not have all four columns, so a field is looked up before it is
                // read.
                if (row.FieldIndex(field) >= 0 && !IsBlank(row.Field(field)))
                    columns << QStringLiteral("Col. %1").arg(col);
            }
            if (!columns.isEmpty())
                parts_ << QStringLiteral("Line %1 %2 must be blank when column 1 = N")
                              .arg(lineText, columns.join(QStringLiteral(", ")));
        }
        if (whole >= 11 && IsUpperYes(answer))
            line11Or12Yes_ = true;
    }
    void visitPsrAdjustment(const Recordset& row, int whole, const QString& lineText,
                            const QString& answer) {
        QStringList columns;
        // Column 0 stands for the line text. kS2Line15Text must begin with these words, otherwise
        // the restored text would be reported again at the next check.
        if (whole == 15 && !NzText(row.Field(QStringLiteral("Description")))
                                .startsWith(QStringLiteral("If line 11 or 12")))
            columns << QStringLiteral("Col. 0");
        if (IsAnyCaseYes(answer))
            columns << QStringLiteral("Col. 1");
        if (!columns.isEmpty())
            group_
                << QStringLiteral("Line %1 %2").arg(lineText, columns.join(QStringLiteral(", ")));
    }
    void closeGroup(const QString& phrase) {
        parts_ << group_.join(QStringLiteral(", ")) + phrase;
        group_.clear();
    }

    bool line8Yes_ = false;
    bool line11Or12Yes_ = false;
    QString line8Text_ = QStringLiteral("0");
    QStringList group_;
    QStringList parts_;
};

void ApplyS2Fixes(const QList<S2Fix>& fixes) {
    // All cells named in the question are changed in one transaction, committed after the last of
    // them.
    Transaction fix(*gDB);
    for (const S2Fix& row : fixes) {
        for (int col : row.columns) {
            const FieldValue line = Currency::fromWhole(row.line);
            if (col == 0)
                gDB->Execute(QStringLiteral("UPDATE S2 SET Description = ? WHERE LineNum = ?"),
                             {kS2Line15Text, line});
            else if (col >= 1 && col <= 4)
                gDB->Execute(
                    QStringLiteral("UPDATE S2 SET Col_%1 = NULL WHERE LineNum = ?").arg(col),
                    {line});
        }
    }
    fix.Commit();
}

} // namespace

QString FindS2Inconsistencies() {
    S2Findings findings;
    Recordset rs =
        gDB->OpenSnapshot(QStringLiteral("SELECT * FROM S2 WHERE LineNum < ? ORDER BY LineNum"),
                          {Currency::fromWhole(17)});
    for (; !rs.Eof(); rs.MoveNext())
        findings.visit(rs);
    return findings.message();
}

QList<S2Fix> ReadS2FixList(const QString& findings) {
    QList<S2Fix> fixes;
    QString rest = findings;
    while (rest.startsWith(QLatin1String("Line"))) {
        rest = rest.mid(rest.indexOf(u' ') + 1);
        const qsizetype numberEnd = rest.indexOf(u' ');
        S2Fix fix;
        fix.line = rest.left(numberEnd).toInt();
        rest = numberEnd < 0 ? QString() : rest.mid(numberEnd + 1);
        while (rest.startsWith(QLatin1String("Col."))) {
            rest = rest.mid(rest.indexOf(u' ') + 1);
            if (!rest.isEmpty() && rest.at(0).isDigit())
                fix.columns << rest.at(0).digitValue();
            // the digit, and the comma and blank of a list
            rest = rest.mid(3);
        }
        fixes << fix;
        const qsizetype next = rest.indexOf(QLatin1String("Line"));
        rest = next < 0 ? QString() : rest.mid(next);
    }
    return fixes;
}

void CalcWorksheetS2() {
    const QString findings = FindS2Inconsistencies();
    if (findings.isEmpty())
        return;
    // A real box even while the calculation logs its messages: the run waits for the answer.
    const int answer =
        MsgBox(QStringLiteral("Worksheet:S2 ") + findings +
                   QStringLiteral(". Do you want those fields fixed?"),
               vb::YesNo | vb::Question | vb::DefaultButton2, QStringLiteral("Inconsistant Data"));
    // "No" is the default button, so simply pressing Enter leaves the answers as they are.
    if (answer != vb::Yes)
        return;
    ApplyS2Fixes(ReadS2FixList(findings));
    // The windows are reloaded only after the commit, so that they show the cleared cells.
    RefreshWorksheetForms(QString());
}
