#pragma once
// The field of the filed report each worksheet cell goes into, stated once beside the form's
// lines (shell/form_lines.h): its kind and size are the column's in the table maker's
// definition, its field is stated here: a number ("I16", "F16.2", "F16.6"), a date ("D10") or
// a text of n characters ("C36", "C1"; the report files its first n, while the cell keeps as
// many as its column holds). The cell's entry, the opening check and Calculate's check of what
// it stored read it, so that a cell never holds a value its field cannot carry, and the ECR
// writers file each cell in it. The worksheet
// modules fill it in at start-up (SetFormFields), as they fill in their lines.

#include "platform/currency.h"
#include "platform/field_value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// The field codes the forms state, each declared here once.
inline const QString kWholeField = QStringLiteral("I16");
inline const QString kTwoDecimalsField = QStringLiteral("F16.2");
inline const QString kSixDecimalsField = QStringLiteral("F16.6");
inline const QString kDateField = QStringLiteral("D10");
inline const QString kTextField = QStringLiteral("C36"); // a description, name or title
inline const QString kLetterField = QStringLiteral("C1");

// The field of a cell: its code, whether a value needs checking against it, and whether
// Calculate writes the cell. A column whose kind and size already bound its values (a Long
// column in an I16 field) is filed in its field unchecked. A cell Calculate writes (a total, a
// product, a copy) holds what the last calculation made of the entries: Calculate writes it
// again, so the opening holds only the entries to their fields, while the edit checks and the
// build hold every cell. A rule may answer with a code alone: a checked entry's field, "" for
// none.
struct FormField {
    QString code;
    bool checked = true;
    bool calculated = false;

    FormField() = default;
    FormField(QString stated) : code(std::move(stated)) {} // implicit: a rule answers a code
    // The code a value is checked against; "" for a field filed unchecked.
    QString checkedCode() const { return checked ? code : QString(); }
};
// The field a cell is filed in, its values needing no check.
FormField FiledUnchecked(const QString& code);
// The field of a cell Calculate writes, checked.
FormField CalculatedField(const QString& code);

// The field of a column (its name in the table, any case) on a line; none for a cell that is
// filed in no field.
using FormFieldRule = std::function<FormField(const Currency& line, const QString& column)>;

// The rule of a table whose listed columns (names any case) are each filed in one field on
// every line.
FormFieldRule SameFieldOnEveryLine(const QHash<QString, QString>& fieldOfColumn);

// The rule's fields, those of the cells `calculated` names marked as cells Calculate writes.
using FormCellPredicate = std::function<bool(const Currency& line, const QString& column)>;
FormFieldRule WithCalculatedCells(FormFieldRule rule, FormCellPredicate calculated);

// Sets the fields of an item code ("S1p2r" for every site report).
void SetFormFields(const QString& code, FormFieldRule rule);
// The rule of the worksheet's table ("S1p2r07" as every site report), looked up once for a
// walk over many of its cells; empty when no field of it is stated.
FormFieldRule FormFieldRuleOf(const QString& item);
// The field code a cell of the worksheet's table ("S1p2r07" as every site report) is checked
// against; "" when none is stated, or its field is filed unchecked.
QString FormFieldOf(const QString& item, const Currency& line, const QString& column);
// The field code the cell is filed in, checked or not; "" when none is stated.
QString FiledFieldOf(const QString& item, const Currency& line, const QString& column);
// The number of a column named "Col_n" (any case); 0 for another name.
int ColumnNumber(const QString& column);
// Whether any field of the worksheet is stated.
bool HasFormFields(const QString& item);

// The answers a cell asks for, as its entry stores them (S-2's questions: "Yes", "No", "Y",
// "N"; its kinds of termination and of report: "Voluntary", "Audited", ...), stated beside its
// field: the entry takes each in any case (a kind by any beginning of it) and stores it as
// stated, and a stored text that is none of them is refused on opening. None for a cell that
// asks for no answer of a list.
using FormAnswerRule = std::function<QStringList(const Currency& line, const QString& column)>;
void SetFormAnswers(const QString& code, FormAnswerRule rule);
QStringList FormAnswersOf(const QString& item, const Currency& line, const QString& column);
// The answer the typed text is, in any case, as stated; nothing when it is none of them.
std::optional<QString> StatedAnswer(const QStringList& answers, const QString& typed);

// What keeps a value from its field, said of the value as the filed report lays it out
// ("1234567890.500000 takes 17 positions where its field F16.6 has 16", "\"inf\" is no number
// for its field I16", "\"abc\" is no date for its field D10"); nothing when it fits, for Null
// and for a field whose values the column's kind and size already bound. The report store lays
// the fields out; it installs the check as the worksheet modules are installed.
using FormFieldCheck =
    std::function<std::optional<QString>(const FieldValue& value, const QString& code)>;
void SetFormFieldCheck(FormFieldCheck check);
std::optional<QString> FormFieldProblem(const FieldValue& value, const QString& code);
