/*
 * Splits a line in one pass from left to right: each turn skips blanks, reads a quoted or plain
 * field and stops on the next comma or at the end.
 */
#include "shell/delimited_fields.h"

namespace {

bool IsBlankChar(QChar c) {
    return c == u' ' || c == u'\t';
}

} // namespace

QStringList SplitDelimitedLine(QStringView line) {
    QStringList fields;
    qsizetype pos = 0;
    const qsizetype size = line.size();
    while (true) {
        while (pos < size && IsBlankChar(line[pos]))
            ++pos;
        QString field;
        if (pos < size && line[pos] == u'"') {
            // Without a closing quote the field runs to the end of the line, commas included.
            const qsizetype close = line.indexOf(u'"', pos + 1);
            const qsizetype end = close < 0 ? size : close;
            field = line.mid(pos + 1, end - pos - 1).toString();
            pos = close < 0 ? size : close + 1;
            const qsizetype comma = line.indexOf(u',', pos);
            pos = comma < 0 ? size : comma;
        } else {
            const qsizetype comma = line.indexOf(u',', pos);
            const qsizetype end = comma < 0 ? size : comma;
            qsizetype last = end;
            while (last > pos && IsBlankChar(line[last - 1]))
                --last;
            field = line.mid(pos, last - pos).toString();
            pos = end;
        }
        fields.append(field);
        // A line ending in a comma gets one more turn, which appends an empty last field.
        if (pos >= size)
            break;
        ++pos; // the comma
    }
    return fields;
}
