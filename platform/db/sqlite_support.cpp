// Column metadata tells which table column a result column comes from.
#define SQLITE_ENABLE_COLUMN_METADATA 1
#include "platform/db/sqlite_support.h"

#include "platform/db/db_error.h"
#include "platform/db/statement_cache.h"
#include "platform/db/statement_count.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace {

// Both counters grow only in Statement::step(), on the first step of a run, and nothing here sets
// them back to 0. The cost of an action is therefore the difference between two readings.
uint64_t gStatementsRun = 0;
uint64_t gSchemaStatementsRun = 0;

// Whether a statement that writes is one that changes a schema, by its first word.
bool ChangesSchema(const char* sql) {
    while (sql && std::isspace(static_cast<unsigned char>(*sql)))
        ++sql;
    for (const char* word : {"CREATE", "DROP", "ALTER"}) {
        const size_t length = std::strlen(word);
        // The comparison ignores case and stops at the end of a shorter text, so sql[length] is
        // read only after the whole word has matched. That next character must not be a letter or
        // digit: "create table" counts, "CREATED" does not.
        if (sqlite3_strnicmp(sql, word, static_cast<int>(length)) == 0 &&
            !std::isalnum(static_cast<unsigned char>(sql[length])))
            return true;
    }
    return false;
}

} // namespace

uint64_t StatementsRun() {
    return gStatementsRun;
}

uint64_t SchemaStatementsRun() {
    return gSchemaStatementsRun;
}

// Turns the connection's latest error into the exception that fits it. Call it straight after the
// failing call, because another SQLite call on the connection can replace the message and code
// read here.
void ThrowEngineError(sqlite3* db) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    // SQLite names a missing table only in its message: "no such table: main.S2".
    static const QString kNoSuchTable = QStringLiteral("no such table: ");
    if (message.startsWith(kNoSuchTable)) {
        // "no such table: main.S2" gives the table "S2": the prefix goes first, then the five
        // characters of "main.". The exception still carries the full message.
        QString table = message.mid(kNoSuchTable.size());
        if (table.startsWith(QStringLiteral("main.")))
            table = table.mid(5);
        throw MissingTableError(table, message);
    }
    // The low byte is the primary code, whether or not the connection reports extended ones: a
    // failed read, SQLITE_IOERR_READ (266), becomes 10, which is SQLITE_IOERR. The flag passed to
    // StorageError tells a full disk from a failed read or write.
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_FULL || code == SQLITE_IOERR)
        throw StorageError(message, code == SQLITE_FULL);
    throw DbError(message);
}

Statement::Statement(sqlite3* db, const QString& sql) : db_(db) {
    prepare(sql, 0);
}

// An idle statement from the cache is used as it is, with no preparing. Otherwise one is prepared
// with the hint that it will be kept for long. A null cache leaves db_ null, which prepare()
// refuses. Only a weak pointer is held, so a statement does not keep the cache alive.
Statement::Statement(const std::shared_ptr<StatementCache>& cache, const QString& sql)
    : db_(cache ? cache->Connection() : nullptr), cache_(cache), sql_(sql) {
    if (cache)
        stmt_ = cache->Take(sql);
    if (!stmt_)
        prepare(sql, SQLITE_PREPARE_PERSISTENT);
}

void Statement::prepare(const QString& sql, unsigned flags) {
    if (!db_)
        throw DbError(QStringLiteral("The database is not open."));
    // Must live until the loop below ends, because tail points into these bytes.
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(db_, text.constData(), static_cast<int>(text.size()), flags, &stmt_,
                           &tail) != SQLITE_OK)
        ThrowEngineError(db_);
    // SQLite reports success but gives no statement for a text that holds only blanks or comments.
    if (!stmt_)
        throw DbError(QStringLiteral("The statement is empty."));
    for (; tail && *tail; ++tail) {
        if (*tail != ';' && !std::isspace(static_cast<unsigned char>(*tail))) {
            // Both constructors call prepare(), and a constructor that throws runs no destructor,
            // so the statement has to be finalized here or it would leak.
            sqlite3_finalize(stmt_);
            throw DbError(QStringLiteral("Characters found after end of SQL statement."));
        }
    }
}

Statement::~Statement() {
    // With a live cache the statement goes back under its SQL text. A statement made directly from
    // a connection has no cache, and a cache that has gone finalized only its idle statements, so
    // in both cases this one is finalized here.
    if (const std::shared_ptr<StatementCache> cache = cache_.lock())
        cache->GiveBack(sql_, stmt_);
    else
        sqlite3_finalize(stmt_);
}

void Statement::bindAll(const std::vector<FieldValue>& params) {
    // SQLite treats an unbound parameter as NULL without complaint, so a list that is too short
    // would otherwise run with missing values.
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt_))
        throw DbError(QStringLiteral("Expected %1 parameters, given %2.")
                          .arg(sqlite3_bind_parameter_count(stmt_))
                          .arg(params.size()));
    for (size_t i = 0; i < params.size(); ++i)
        bind(static_cast<int>(i) + 1, params[i]);
}

void Statement::bind(int position, const FieldValue& value) {
    int rc = SQLITE_OK;
    switch (value.kind()) {
    case FieldKind::Empty:
    // Empty and Null are stored alike, as NULL.
    case FieldKind::Null:
        rc = sqlite3_bind_null(stmt_, position);
        break;
    case FieldKind::Integer:
    case FieldKind::Long:
    case FieldKind::Boolean:
        rc = sqlite3_bind_int64(stmt_, position, static_cast<int64_t>(value.toDouble()));
        break;
    case FieldKind::Currency:
        // Stored as whole ten-thousandths, so no binary fraction is involved: 12.5 is bound as
        // 125000.
        rc = sqlite3_bind_int64(stmt_, position, value.toCurrency().ticks());
        break;
    case FieldKind::Double:
    case FieldKind::Date:
        rc = sqlite3_bind_double(stmt_, position, value.toDouble());
        break;
    case FieldKind::Text: {
        const QByteArray utf8 = value.textValue().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because utf8 is
        // destroyed at the end of this block, before the statement is stepped.
        rc = sqlite3_bind_text(stmt_, position, utf8.constData(), static_cast<int>(utf8.size()),
                               SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        ThrowEngineError(db_);
}

void Statement::bindCell(int position, const Cell& c) {
    switch (c.kind) {
    case Cell::Kind::Integer:
        // Bound directly rather than through a FieldValue, which would carry a large integer as a
        // double: 9007199254740993 would come back as 9007199254740992.
        if (sqlite3_bind_int64(stmt_, position, c.integer) != SQLITE_OK)
            ThrowEngineError(db_);
        return;
    case Cell::Kind::Real:
        bind(position, FieldValue(c.real));
        return;
    case Cell::Kind::Text:
        bind(position, FieldValue(c.text));
        return;
    case Cell::Kind::Null:
        bind(position, FieldValue::null());
        return;
    }
}

bool Statement::step() {
    // Only the first step after preparing or reset() counts, so a query that returns 100 rows
    // counts as one statement.
    if (!running_) {
        running_ = true;
        ++gStatementsRun;
        if (!sqlite3_stmt_readonly(stmt_) && ChangesSchema(sqlite3_sql(stmt_)))
            ++gSchemaStatementsRun;
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement's error is only reported once it is reset.
    sqlite3_reset(stmt_);
    ThrowEngineError(db_);
}

void Statement::reset() {
    // Lets the next step() count as a new run. Since the bindings are cleared as well, a parameter
    // that is not bound again is NULL in that run, not its earlier value.
    running_ = false;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

QString Statement::originTable(int column) const {
    // SQLite returns a null pointer for an expression, which fromUtf8 turns into an empty string;
    // originColumn() relies on the same.
    return QString::fromUtf8(sqlite3_column_table_name(stmt_, column));
}

QString Statement::originColumn(int column) const {
    return QString::fromUtf8(sqlite3_column_origin_name(stmt_, column));
}

Cell Statement::cell(int column) const {
    Cell c;
    // The type is asked for before the value is read, because reading a column as text may convert
    // it and leave its reported type undefined.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        c.kind = Cell::Kind::Integer;
        c.integer = sqlite3_column_int64(stmt_, column);
        break;
    case SQLITE_FLOAT:
        c.kind = Cell::Kind::Real;
        c.real = sqlite3_column_double(stmt_, column);
        break;
    case SQLITE_NULL:
        break;
    // Takes text and blobs alike; the byte count lets a value with an embedded zero byte come
    // through whole.
    default:
        c.kind = Cell::Kind::Text;
        c.text =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                              sqlite3_column_bytes(stmt_, column));
        break;
    }
    return c;
}

namespace {

bool IsNumericType(DaoType t) {
    return t != DaoType::Text && t != DaoType::Memo;
}

double CellNumber(const Cell& c) {
    switch (c.kind) {
    case Cell::Kind::Integer:
        return static_cast<double>(c.integer);
    case Cell::Kind::Real:
        return c.real;
    default:
        // A text that is not a number gives 0, and so does a Null cell, whose text is empty.
        return c.text.trimmed().toDouble();
    }
}

FieldValue RawValue(const Cell& c) {
    switch (c.kind) {
    case Cell::Kind::Null:
        return FieldValue::null();
    case Cell::Kind::Integer:
        // A number that fits 32 bits stays an integer; a larger one, such as 3000000000, becomes a
        // double, which is exact up to 2^53.
        if (c.integer >= std::numeric_limits<int32_t>::min() &&
            c.integer <= std::numeric_limits<int32_t>::max())
            return FieldValue(static_cast<int32_t>(c.integer));
        return FieldValue(static_cast<double>(c.integer));
    case Cell::Kind::Real:
        return FieldValue(c.real);
    case Cell::Kind::Text:
        return FieldValue(c.text);
    }
    return FieldValue::null();
}

[[noreturn]] void ConversionError() {
    throw DbError(QStringLiteral("Data type conversion error."));
}

[[noreturn]] void OverflowError() {
    throw DbError(QStringLiteral("Overflow."));
}

// A whole number for an Integer or Long column: halves to even, as the conversion does.
int32_t WholeInRange(double v, double low, double high) {
    // The range is tested after rounding: for an Integer column 32767.4 becomes 32767 and passes,
    // while 32767.5 becomes 32768 and overflows. The negated test also refuses NaN, which fails
    // every comparison.
    const double r = std::nearbyint(v);
    if (!(r >= low && r <= high))
        OverflowError();
    return static_cast<int32_t>(r);
}

// An amount for a Currency column; a number beyond Currency's range is refused, not stored.
Currency AmountInRange(const FieldValue& number) {
    // An amount that is already Currency skips the double, which cannot hold every 64-bit count of
    // ten-thousandths.
    if (number.kind() == FieldKind::Currency)
        return number.toCurrency();
    const std::optional<Currency> amount = Currency::fromDoubleChecked(number.toDouble());
    if (!amount)
        OverflowError();
    return *amount;
}

// A stored number of ten-thousandths, as a stock tool may write it (1e300 into a Currency
// column): one beyond Currency's range is refused as an assignment refuses it, never read as
// a made-up amount. Ticks are not scaled, so no amount within range changes on the way.
Currency TicksInRange(double ticks) {
    // A fraction of a tick is rounded: 12345.6 becomes 12346, the amount 1.2346. The upper bound
    // below is exclusive because 2^63 is one more than int64_t can hold, and casting it would be
    // undefined.
    const double whole = std::nearbyint(ticks);
    // NaN fails both tests.
    if (!(whole >= -0x1p63 && whole < 0x1p63))
        OverflowError();
    return Currency::fromTicks(static_cast<int64_t>(whole));
}

} // namespace

FieldValue CellValue(const Cell& c, const std::optional<FieldDef>& def) {
    if (!def || c.kind == Cell::Kind::Null)
        return RawValue(c);
    // Text and Memo columns give text whatever the storage class, so a number stored there is
    // turned into its text.
    if (!IsNumericType(def->type))
        return FieldValue(RawValue(c).toText());
    // A text in a numeric column can only come from a statement that bypassed the
    // conversions; "" reads as Null, as it would have been stored.
    if (c.kind == Cell::Kind::Text && c.text.trimmed().isEmpty())
        return FieldValue::null();
    switch (def->type) {
    case DaoType::Integer:
        return FieldValue::integer(static_cast<int16_t>(CellNumber(c)));
    case DaoType::Long:
        return FieldValue(static_cast<int32_t>(CellNumber(c)));
    case DaoType::Currency:
        // The dereference relies on the returns above: CellCurrency() gives nullopt only for Null
        // and blank text, and both have already left.
        return FieldValue(*CellCurrency(c));
    case DaoType::Date:
        return FieldValue(DateValue{CellNumber(c)});
    case DaoType::Boolean:
        // Every number but 0 reads as True, so a 1 written by another tool counts the same as the
        // layer's own -1.
        return FieldValue(CellNumber(c) != 0);
    default:
        return FieldValue(CellNumber(c));
    }
}

std::optional<Currency> CellCurrency(const Cell& c) {
    switch (c.kind) {
    case Cell::Kind::Null:
        return std::nullopt;
    case Cell::Kind::Integer:
        // The integer is the tick count itself: 125000 is 12.5000. It never passes through a
        // double, so large sums stay exact.
        return Currency::fromTicks(c.integer);
    case Cell::Kind::Real:
        return TicksInRange(c.real);
    case Cell::Kind::Text:
        if (c.text.trimmed().isEmpty())
            return std::nullopt;
        return TicksInRange(CellNumber(c));
    }
    return std::nullopt;
}

// Null and Empty become Null for every type. Text and Memo take the value's text, and "" stays ""
// there, whereas blank text for the other types becomes Null. Numbers are then rounded or
// range-checked by type: " 12.5 " for a Long column is trimmed, read as 12.5 and stored as 12.
FieldValue ConvertForField(const FieldDef& def, const FieldValue& value) {
    if (value.isNull() || value.isEmpty())
        return FieldValue::null();
    if (!IsNumericType(def.type))
        return FieldValue(value.toText());
    // A number typed as text: Currency keeps its exact decimals.
    FieldValue number = value;
    if (value.isText()) {
        const QString text = value.textValue().trimmed();
        if (text.isEmpty())
            return FieldValue::null();
        if (def.type == DaoType::Currency) {
            const std::optional<Currency> exact = Currency::parse(text);
            if (!exact)
                ConversionError();
            // Now of kind Currency, so AmountInRange() passes it on unchanged.
            number = FieldValue(*exact);
        } else {
            bool ok = false;
            number = FieldValue(text.toDouble(&ok));
            if (!ok)
                ConversionError();
        }
    }
    switch (def.type) {
    case DaoType::Integer:
        return FieldValue::integer(
            static_cast<int16_t>(WholeInRange(number.toDouble(), -32768, 32767)));
    case DaoType::Long:
        return FieldValue(WholeInRange(number.toDouble(), std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
    case DaoType::Currency:
        return FieldValue(AmountInRange(number));
    case DaoType::Date:
        return FieldValue(DateValue{number.toDouble()});
    case DaoType::Boolean:
        return FieldValue(number.toBool());
    default:
        return FieldValue(number.toDouble());
    }
}

// Expects a value already converted for the field: for Text and Memo it reads textValue() without
// checking the kind. Null in a field that is not required passes, and numeric fields are checked
// for Null alone.
void CheckFieldRules(const QString& table, const FieldDef& def, const FieldValue& value) {
    const auto qualified = [&] { return table + u'.' + def.name; };
    if (value.isNull() || value.isEmpty()) {
        if (def.required)
            throw DbError(QStringLiteral("The field '%1' cannot contain a Null value because the "
                                         "Required property for this field is set to True.  "
                                         "Enter a value in this field.")
                              .arg(qualified()));
        return;
    }
    if (def.type != DaoType::Text && def.type != DaoType::Memo)
        return;
    const QString& text = value.textValue();
    if (text.isEmpty() && !def.allowZeroLength)
        throw DbError(
            QStringLiteral("Field '%1' cannot be a zero-length string.").arg(qualified()));
    // Sizes count characters, as SQLite's length() in the column's CHECK does.
    if (def.type == DaoType::Text && text.toUcs4().size() > def.size)
        throw DbError(QStringLiteral("The field is too small to accept the amount of data you "
                                     "attempted to add.  Try inserting or pasting less data."));
}
