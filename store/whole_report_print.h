#pragma once
// Printing more than one worksheet: the whole report into one print file, and the chosen
// worksheets of the selection window, each as a print job of its own. Both reach the
// worksheets only through the print routines of the worksheet item registry.

#include <QString>
#include <QStringList>

// Every worksheet in the whole-report order (the site reports in item order). A file
// number below 1 writes "<provider number>.PRT" in the report's folder and prints it;
// otherwise the worksheets go into the caller's open file, which stays open.
void PrintAllWorksheets(int fileNo);

// The entries of the selection list: "<title> (<item>)" of the report's worksheets, the
// S family first, each group in title order, with "S  Part-2 (Sp2)" after worksheet S
// Part I.
QStringList SelectivePrintEntries();
// The item code of a list entry: the text between its last "(" and its last character.
QString EntryItemCode(const QString& entry);

// Prints each chosen entry in order through its own print file and print job. Worksheet
// S and worksheet A-2-1, whose routines print all their parts, print once however many
// of their parts are chosen; worksheet B prints once for each part chosen.
void PrintSelectedWorksheets(const QStringList& chosenEntries);
