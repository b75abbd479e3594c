/*
 * Builds table definitions field by field and translates column types to and from the text
 * declared in SQL. The two translations mirror each other, so a type added to one must be added to
 * the other, or a column could be created that cannot be read back.
 */
#include "platform/db/table_def.h"

#include "platform/db/db_error.h"

#include <QRegularExpression>

TableDef& TableDef::field(const QString& name, DaoType type, int size) {
    FieldDef def;
    def.name = name;
    def.type = type;
    // A size given for another type is dropped. ParseDeclaredType() also reports 0 there, so
    // definitions compare equal on size.
    def.size = type == DaoType::Text ? size : 0;
    fields_.append(def);
    return *this;
}

TableDef& TableDef::allowZeroLength(bool allow) {
    // The setting applies to the field added last, so calling it before any field is an error.
    if (fields_.isEmpty())
        throw DbError(QStringLiteral("No field to set AllowZeroLength on."));
    fields_.last().allowZeroLength = allow;
    return *this;
}

TableDef& TableDef::required(bool isRequired) {
    if (fields_.isEmpty())
        throw DbError(QStringLiteral("No field to set Required on."));
    fields_.last().required = isRequired;
    return *this;
}

QString DeclaredType(DaoType type, int size) {
    switch (type) {
    case DaoType::Text:
        return QStringLiteral("TEXT(%1)").arg(size);
    case DaoType::Memo:
        return QStringLiteral("LONGTEXT");
    case DaoType::Integer:
        return QStringLiteral("SMALLINT");
    case DaoType::Long:
        return QStringLiteral("INTEGER");
    case DaoType::Currency:
        return QStringLiteral("CURRENCY");
    case DaoType::Double:
        return QStringLiteral("DOUBLE");
    case DaoType::Date:
        return QStringLiteral("DATETIME");
    case DaoType::Boolean:
        return QStringLiteral("BOOLEAN");
    }
    return QString();
}

// Ignores case and outer blanks: " text(40) " gives Text and 40. A bare "TEXT" matches nothing. On
// false, size is 0 and type keeps what the caller had in it.
bool ParseDeclaredType(const QString& declared, DaoType& type, int& size) {
    static const QRegularExpression textPattern(QStringLiteral("^TEXT\\((\\d+)\\)$"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QString t = declared.trimmed().toUpper();
    size = 0;
    if (const auto m = textPattern.match(t); m.hasMatch()) {
        type = DaoType::Text;
        size = m.captured(1).toInt();
        return true;
    }
    static const struct {
        const char* name;
        DaoType type;
    } kTypes[] = {{"LONGTEXT", DaoType::Memo},  {"SMALLINT", DaoType::Integer},
                  {"INTEGER", DaoType::Long},   {"CURRENCY", DaoType::Currency},
                  {"DOUBLE", DaoType::Double},  {"DATETIME", DaoType::Date},
                  {"BOOLEAN", DaoType::Boolean}};
    for (const auto& k : kTypes) {
        if (t == QLatin1String(k.name)) {
            type = k.type;
            return true;
        }
    }
    return false;
}
