#pragma once
// The texts a table model shows, a row a line with its cells joined by "|".

#include <QAbstractItemModel>
#include <QStringList>

inline QStringList ModelTexts(const QAbstractItemModel& model) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < model.columnCount(); ++col)
            cells << model.index(row, col).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}
