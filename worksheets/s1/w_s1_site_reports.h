#pragma once
// Renumbering and removal of the S-1 Part II site reports (table S1p2rNN with its index and
// its Worksheets row). SQLite rewrites its whole schema for every table rename, so renaming
// the later reports one by one would cost the square of the sites. A moved report's rows go
// instead into the table under its new number, which keeps its own definition when it is
// the same, else is made again like the table the rows come from. A table whose report moved
// away or was dropped waits for the next report to fill it; Finish drops those left empty.
// Tables, indexes, directory rows and stored values (rowids too) end as renaming leaves them.
// A table whose definition is not made again from its text (other indexes, triggers, a
// foreign layout) is renamed as before.
//
// Works inside the caller's transaction: between the first move and Finish a table may hold
// the rows of a report that has left it, so the caller commits only after Finish.

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

class SiteReportMover {
public:
    // A table under a report's new number that holds no listed report either refuses the
    // move (DbError, as a rename into it would) or gives way.
    enum class Leftover { Refuses, GivesWay };

    explicit SiteReportMover(Leftover leftover);

    // Report `from` takes number `to`: its table (when it has one) and its directory row,
    // with the title of the new number. With GivesWay the report must have its table.
    void Move(int from, int to);
    // The report's table (when it has one) goes, with its directory row.
    void Drop(int report);
    // Drops the tables that no report holds any more.
    void Finish();

private:
    // A table's definition with its name taken out; copyable when it is one table made by
    // CREATE TABLE "name" with at most its index "ndx" + name.
    struct Shape {
        QString tableSql;
        QString indexSql;
        bool copyable = false;
        bool operator==(const Shape&) const = default;
    };

    struct SchemaEntry {
        QString type;
        QString name;
        QString sql;
    };

    // The schema entries of a site table (any name case), as this mover left them.
    const QList<SchemaEntry>& EntriesOf(const QString& table);
    bool TableExists(const QString& table);
    // A table that holds a report: it exists and no report has left it.
    bool HasTable(const QString& code);
    void DropTable(const QString& table);
    Shape ShapeOf(const QString& code);
    void MoveTable(const QString& from, const QString& to);
    void MakeTableLike(const Shape& shape, const QString& table);
    void CopyRows(const Shape& shape, const QString& from, const QString& to);

    Leftover leftover_;
    QMap<QString, Shape> vacated_;              // tables their report has left, by code
    QHash<QString, QString> columnsOf_;         // column lists, by table definition
    QHash<QString, QList<SchemaEntry>> schema_; // by table name in lower case
    bool schemaRead_ = false;
};
