#pragma once
// Table definitions with the report file's column types.
//
// How each type is declared and stored (the declared type is what FieldType reads back):
//   Text(n)  "TEXT(n)"   text, COLLATE NOCASE, CHECK(length <= n)
//   Memo     "LONGTEXT"  text, COLLATE NOCASE (a TEXT affinity, so "007" stays "007")
//   Integer  "SMALLINT"  16-bit integer
//   Long     "INTEGER"   32-bit integer
//   Currency "CURRENCY"  INTEGER ten-thousandths (Currency::ticks)
//   Double   "DOUBLE"    REAL
//   Date     "DATETIME"  REAL days since 1899-12-30 (0 is the zero date, not Null)
//   Boolean  "BOOLEAN"   -1 (True) or 0
// A text column that does not allow zero length gets CHECK(col <> ''); a required column
// gets NOT NULL. A statement with OR IGNORE therefore skips a row that breaks these rules,
// and a plain statement or a recordset update fails with DbError.

#include <QList>
#include <QString>

enum class DaoType { Text, Memo, Integer, Long, Currency, Double, Date, Boolean };

struct FieldDef {
    QString name;
    DaoType type = DaoType::Text;
    int size = 0; // characters of a Text column; 0 for the other types
    bool allowZeroLength = false;
    bool required = false;

    bool operator==(const FieldDef&) const = default;
};

// Builder: TableDef("Log").text("LogType", 1).date("DateTime").memo("Message")
// Fields are kept in the order they are added. allowZeroLength() and required() apply
// to the field added last.
class TableDef {
public:
    explicit TableDef(QString name) : name_(std::move(name)) {}

    TableDef& field(const QString& name, DaoType type, int size = 0);
    TableDef& text(const QString& name, int size) { return field(name, DaoType::Text, size); }
    TableDef& memo(const QString& name) { return field(name, DaoType::Memo); }
    TableDef& integer(const QString& name) { return field(name, DaoType::Integer); }
    TableDef& longInt(const QString& name) { return field(name, DaoType::Long); }
    TableDef& currency(const QString& name) { return field(name, DaoType::Currency); }
    TableDef& dbl(const QString& name) { return field(name, DaoType::Double); }
    TableDef& date(const QString& name) { return field(name, DaoType::Date); }
    TableDef& boolean(const QString& name) { return field(name, DaoType::Boolean); }
    TableDef& allowZeroLength(bool allow = true);
    TableDef& required(bool isRequired = true);

    const QString& name() const { return name_; }
    const QList<FieldDef>& fields() const { return fields_; }

private:
    QString name_;
    QList<FieldDef> fields_;
};

// The declared SQLite type of a field ("TEXT(40)", "CURRENCY", ...).
QString DeclaredType(DaoType type, int size);
// The column type and size a declared type stands for; false when it is none of ours.
bool ParseDeclaredType(const QString& declared, DaoType& type, int& size);
