#pragma once
// The fixed-width fields of the electronic cost report. One formatter, driven by a short
// field code, serves the ECR writer, the edit checks, the worksheet B and S prints (under
// their own name) and the S-1 Part II table names; the S-1 tables say which code each of
// their cells has.
//
// Field codes: a letter and a width, F with an optional point and decimals ("F16.2").
//   I  whole number, right-aligned, the fraction cut off ("I3" of 7 with pad "0": "007")
//   M  whole number, at least four digits, right-aligned in blanks
//   F  fixed decimals, right-aligned, rounded halves away from zero
//   C  upper-case text, left-aligned, one line
//   D  date mm/dd/yyyy
//   J  year and day of year, "0000000" unless a valid report date
//   Z  ZIP code, "12345" or "12345-6789"
// A longer field keeps its last (I, M, F) or first (C, Z) characters.

#include "platform/currency.h"
#include "platform/field_value.h"

#include <QString>
#include <optional>

// A field code read: its letter in upper case, its width and, for "F16.2", its decimals.
struct EcrFieldCode {
    QChar letter;
    int width = 0;
    bool hasPoint = false; // F only: "F16.2" has decimals, "F16" has none
    int decimals = 0;
};
EcrFieldCode ParseEcrFieldCode(const QString& code);

// Lays the value out in the field the code describes, for the ECR file and the edit checks
// that measure its fields: a number by its own digits (EcrNumberText). A Null
// value gives the pad character repeated to the width; an unknown letter gives "".
// blankIfZero asks for an all-pad field in place of a zero (I always; F only with the pad
// " ").
QString FormatECRField(const FieldValue& value, const QString& code, const QString& pad,
                       bool blankIfZero = false);
// A value laid out once in its ECR field: the field as it is filed and, for an I, M or F
// field, the number the field carries whole (EcrNumberText), which must keep every digit in
// the field's width. The ECR writer checks the one against its layout and the other against
// the width.
struct EcrFieldLayout {
    QString field;
    std::optional<QString> number;
};
EcrFieldLayout LayOutEcrField(const FieldValue& value, const EcrFieldCode& code, const QString& pad,
                              bool blankIfZero = false);
// The same layout for a worksheet print, from the fifteen digits the prints read of a double
// (DoubleTextForCalculation).
QString FormatPrintedField(const FieldValue& value, const QString& code, const QString& pad,
                           bool blankIfZero = false);

// The number of an I, M or F field whole, before the pad and the cut to the width: "-1234",
// "1234.50", "1000000000000000000000". It comes from the value's own digits: an integer, a
// Currency amount and a text typed as a plain decimal exactly, a double by its shortest
// digits (never an "E+" form); an I or M field cuts the fraction off, an F field rounds it
// once to its decimals, halves away from zero. A text that is no plain decimal gives an I or
// M field its leading number and an F field its number, when it is one. Nothing for Null,
// for a value that is no finite number there, or for another letter. The ECR writer's check
// of a field's width and finding 1090 both measure this text.
std::optional<QString> EcrNumberText(const FieldValue& value, const QString& code);

// The field code of a cell of worksheet S-1 Part I ("" when the cell has none). Only the
// whole part of the line counts, so the sub-lines 14.nn share line 14's codes. For the CCN
// and ZIP cells that the ECR holds without dashes the value loses every "-".
QString GetS1p1FieldFormat(FieldValue& value, Currency line, Currency column);
// The value of a cell of worksheet S-1 Part I as the ECR holds it: a CCN or ZIP cell's text
// loses every "-", any other value stays as it is.
void DropS1p1Dashes(FieldValue& value, Currency line, Currency column);

// The field code of a cell of an S-1 Part II table ("" when the cell has none).
QString GetS1p2FieldFormat(const FieldValue& value, Currency line, Currency column);
