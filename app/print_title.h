#pragma once
// The title line of the printouts: the maker's name, or the first line of "PrtTitle.txt"
// in the program's folder when that file exists and is not empty.

#include <QString>

inline const QString kDefaultPrintTitle = QStringLiteral("The Kestrelon Systems, Inc.");

// The title from the folder's "PrtTitle.txt" (an empty first line gives an empty title);
// the built-in title when the file is missing, unreadable or empty.
QString ReadPrintTitle(const QString& programFolder);
