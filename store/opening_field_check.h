#pragma once
// The part of the opening check that holds each worksheet cell to the field of the filed
// report it goes into (shell/form_fields.h): a cell holds nothing that no version of the
// program stores there. A number wider than its field is one earlier releases took and
// calculated: it opens, and the user is told of each such entry; a cell Calculate writes is
// left to Calculate, which writes it again, and to the edit checks.

#include "platform/db/table_def.h"

#include <QString>
#include <QStringList>

// Refuses (OpeningRefusal) a cell of the worksheet's table holding a text that is no number
// ("inf", "1.#INF", "abc") where a number is kept as text, no date in a date field, or none
// of the answers its cell takes (FirstUnreadableCell). label names the table in the refusal.
void CheckFiledFields(const QString& table, const QString& item, const TableDef& columns,
                      const QString& label);
// Adds to wider one sentence for each entry of the worksheet's table that is wider than its
// filed field (EntriesWiderThanTheirFields), naming label, line, column and the field's limit.
void NoteEntriesWiderThanTheirFields(const QString& table, const QString& item,
                                     const TableDef& columns, const QString& label,
                                     QStringList& wider);
// The one message telling the user of the entries wider than their fields found on opening;
// "" when there are none.
QString WiderThanTheirFieldsMessage(const QStringList& wider);
