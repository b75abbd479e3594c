#include "platform/db/recordset.h"

#include "platform/db/database.h"
#include "platform/db/sqlite_support.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QString kNotFound = QStringLiteral("Item not found in this collection.");
const QString kNotSupported = QStringLiteral("Operation is not supported for this type of object.");

// A name SQLite gave a result column, quoted for use in our own statement text.
QString QuoteResultName(QString name) {
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A column of an index as it orders and compares: text in Jet's order.
QString IndexColumn(Database& db, const QString& table, const QString& field) {
    const std::optional<FieldDef> def = db.FieldType(table, field);
    const bool text = def && (def->type == DaoType::Text || def->type == DaoType::Memo);
    return Database::QuoteIdentifier(field) +
           (text ? QStringLiteral(" COLLATE JETTEXT") : QString());
}

} // namespace

struct RecordsetData {
    enum class Mode { None, AddNew, Edit };

    Database* db = nullptr;
    RecordsetType type = RecordsetType::Snapshot;
    QString table; // written through; "" for a snapshot
    QString sql;   // for Table and Dynaset the first result column is the rowid
    SqlParams params;

    QStringList names;
    std::vector<std::optional<FieldDef>> defs;
    QStringList origins; // the table column each result column reads, "" for an expression

    std::vector<int64_t> rowids;
    QHash<int64_t, int> indexOfRowid; // the inverse of rowids
    std::vector<std::vector<Cell>> rows;
    std::vector<bool> gone;
    // The rows marked gone, so that counting the rows present (which every Eof asks) does
    // not walk the set.
    int goneCount = 0;
    // Re-reads one row by its rowid; prepared at the first refresh after a (re)load.
    std::unique_ptr<Statement> refreshStatement;
    // The written table's columns, read at the first Update after a (re)load: the set's own
    // columns are fixed when it is read, so a later change of the table cannot add to them.
    std::optional<QList<FieldDef>> tableFields;
    // For each of them, the set's columns that read it.
    std::vector<std::vector<int>> setColumnsOf;
    // The last statement Update wrote with, and the table columns it assigns: a loop writes
    // the same columns row after row.
    QString writeSql;
    std::vector<int> writeFields;
    Mode writeMode = Mode::None;
    // The last search statement and what it was made for.
    QString searchCriteria;
    bool searchByValue = false;
    QString searchSql;
    int pos = 0; // -1: before the first row; rows.size(): after the last

    Mode mode = Mode::None;
    std::vector<std::optional<FieldValue>> pending;
    bool noMatch = false;
    int64_t lastModified = 0;
    QString indexName;
    QStringList indexFields;

    bool writable() const { return type != RecordsetType::Snapshot; }
    int firstColumn() const { return writable() ? 1 : 0; }
    int size() const { return static_cast<int>(rows.size()); }
    bool onRow() const { return pos >= 0 && pos < size() && !gone[pos]; }
    void setGone(int index, bool isGone) {
        if (gone[index] != isGone)
            goneCount += isGone ? 1 : -1;
        gone[index] = isGone;
    }

    void load();
    void readColumns(const Statement& statement);
    bool refresh(int index);
    void settle(int from, int step);
    int column(const QString& name) const;
    const std::vector<Cell>& currentRow() const;
    void requireWritable() const;
    int indexOf(int64_t rowid) const { return indexOfRowid.value(rowid, -1); }
    void find(const QString& criteria, const SqlParams& params, int from, int step);
    void scanFor(const QString& criteria, const SqlParams& params, int from, int step);
    void searchTable(const QString& criteria, const SqlParams& params, int from, int step);
    QString tableSearchSql(const QString& criteria, const SqlParams& params);
    QString newSearchSql(const QString& criteria, bool byValue) const;
    void readTableFields();
    QString writeStatement(const std::vector<int>& fields);
    int64_t appendRow(int64_t rowid);
};

void RecordsetData::load() {
    Statement statement(db->Statements(), sql);
    statement.bindAll(params);
    // A statement kept from before its table's columns changed is prepared again at its
    // first step, so its columns are read after that.
    bool more = statement.step();
    readColumns(statement);
    rowids.clear();
    indexOfRowid.clear();
    rows.clear();
    refreshStatement.reset();
    tableFields.reset();
    writeMode = Mode::None;
    searchSql.clear();
    const int first = firstColumn();
    for (; more; more = statement.step()) {
        if (writable()) {
            indexOfRowid.insert(statement.cell(0).integer, static_cast<int>(rowids.size()));
            rowids.push_back(statement.cell(0).integer);
        }
        std::vector<Cell> row;
        row.reserve(static_cast<size_t>(std::max(statement.columnCount() - first, 0)));
        for (int c = first; c < statement.columnCount(); ++c)
            row.push_back(statement.cell(c));
        rows.push_back(std::move(row));
    }
    gone.assign(rows.size(), false);
    goneCount = 0;
    mode = Mode::None;
    pos = 0;
    settle(0, 1);
}

void RecordsetData::readColumns(const Statement& statement) {
    const int first = firstColumn();
    names.clear();
    origins.clear();
    defs.clear();
    QHash<QString, QList<FieldDef>> fieldsByTable;
    for (int c = first; c < statement.columnCount(); ++c) {
        names << statement.columnName(c);
        const QString originTable = statement.originTable(c);
        const QString originColumn = statement.originColumn(c);
        std::optional<FieldDef> def;
        if (IsUserTable(originTable)) {
            const QString key = originTable.toLower();
            auto fields = fieldsByTable.constFind(key);
            if (fields == fieldsByTable.constEnd())
                fields = fieldsByTable.insert(key, db->Fields(originTable));
            // Column names are unique in a table whatever their case; SELECT * gives the
            // columns in the table's order, so the column is mostly found at once.
            const qsizetype place = c - first;
            if (place < fields->size() &&
                fields->at(place).name.compare(originColumn, Qt::CaseInsensitive) == 0)
                def = fields->at(place);
            else
                for (const FieldDef& f : *fields)
                    if (f.name.compare(originColumn, Qt::CaseInsensitive) == 0)
                        def = f;
            if (writable() && table.isEmpty())
                table = originTable;
        }
        const bool fromTable = writable() && originTable.compare(table, Qt::CaseInsensitive) == 0;
        origins << (fromTable && !originColumn.isEmpty() ? originColumn : QString());
        defs.push_back(def);
    }
    if (writable() && table.isEmpty())
        throw DbError(QStringLiteral("Cannot update.  Database or object is read-only."));
}

// Reads the row at index again from its table; false when it has been deleted.
bool RecordsetData::refresh(int index) {
    if (!writable())
        return true;
    if (gone[index])
        return false;
    if (!refreshStatement) {
        QStringList columns;
        for (const QString& origin : origins)
            if (!origin.isEmpty())
                columns << QuoteResultName(origin);
        refreshStatement = std::make_unique<Statement>(
            db->Statements(),
            QStringLiteral("SELECT 1%1%2 FROM %3 WHERE rowid = ?")
                .arg(columns.isEmpty() ? QString() : QStringLiteral(", "),
                     columns.join(QStringLiteral(", ")), Database::QuoteIdentifier(table)));
    }
    Statement& statement = *refreshStatement;
    statement.reset();
    statement.bindCell(1, Cell{Cell::Kind::Integer, rowids[index], 0, {}});
    const bool present = statement.step();
    if (present) {
        int read = 1;
        for (int c = 0; c < origins.size(); ++c)
            if (!origins[c].isEmpty())
                rows[index][c] = statement.cell(read++);
    }
    // A statement left running would hold the table against a later DROP or ALTER.
    statement.reset();
    setGone(index, !present);
    return present;
}

// From index `from`, steps over deleted rows in the direction of `step`.
void RecordsetData::settle(int from, int step) {
    pos = from;
    while (pos >= 0 && pos < size() && !refresh(pos))
        pos += step;
}

int RecordsetData::column(const QString& name) const {
    // Asked for every field of every row read: the cheap comparisons first.
    for (int c = 0; c < names.size(); ++c)
        if (names[c].size() == name.size() &&
            (names[c] == name || names[c].compare(name, Qt::CaseInsensitive) == 0))
            return c;
    return -1;
}

const std::vector<Cell>& RecordsetData::currentRow() const {
    if (pos >= 0 && pos < size() && gone[pos])
        throw DbError(QStringLiteral("Record is deleted."));
    if (!onRow())
        throw DbError(QStringLiteral("No current record."));
    return rows[pos];
}

void RecordsetData::requireWritable() const {
    if (!writable())
        throw DbError(QStringLiteral("Database or object is read-only."));
}

// A set whose columns all come straight from its table is searched by one statement over
// the table; a snapshot, or a set with computed columns, by its rows' own values.
void RecordsetData::find(const QString& criteria, const SqlParams& criteriaParams, int from,
                         int step) {
    const bool computed = std::any_of(origins.begin(), origins.end(),
                                      [](const QString& origin) { return origin.isEmpty(); });
    if (writable() && !computed)
        searchTable(criteria, criteriaParams, from, step);
    else
        scanFor(criteria, criteriaParams, from, step);
}

// Tests each row's own values against the criteria, so a snapshot can be searched too
// and text compares as the tables compare it.
void RecordsetData::scanFor(const QString& criteria, const SqlParams& criteriaParams, int from,
                            int step) {
    QStringList columns;
    for (const QString& name : names)
        columns << QStringLiteral("? COLLATE JETTEXT AS ") + QuoteResultName(name);
    Statement probe(db->Statements(), QStringLiteral("SELECT 1 FROM (SELECT %1) WHERE %2")
                                          .arg(columns.join(QStringLiteral(", ")), criteria));
    const int valueCount = static_cast<int>(names.size());
    for (int i = from; i >= 0 && i < size(); i += step) {
        if (!refresh(i))
            continue;
        probe.reset();
        for (int c = 0; c < valueCount; ++c)
            probe.bindCell(c + 1, rows[i][c]);
        for (size_t p = 0; p < criteriaParams.size(); ++p)
            probe.bind(valueCount + static_cast<int>(p) + 1, criteriaParams[p]);
        if (probe.step()) {
            pos = i;
            noMatch = false;
            return;
        }
    }
    noMatch = true;
}

// The statement that finds the rows of the table meeting the criteria, compared as scanFor
// compares them: every column without its type's affinity and with text in Jet's order, so
// no value is converted to the column's type and text ignores case and accent case. A
// number compared with one numeric column needs neither, so that comparison is left to the
// column itself, where an index on it can serve.
QString RecordsetData::tableSearchSql(const QString& criteria, const SqlParams& criteriaParams) {
    // A loop searches with the same criteria row after row.
    const bool byValue = criteriaParams.size() == 1 && !criteriaParams[0].isText();
    if (!searchSql.isEmpty() && searchByValue == byValue && searchCriteria == criteria)
        return searchSql;
    searchCriteria = criteria;
    searchByValue = byValue;
    searchSql = newSearchSql(criteria, byValue);
    return searchSql;
}

QString RecordsetData::newSearchSql(const QString& criteria, bool byValue) const {
    static const QRegularExpression kColumnAgainstValue(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*(=|<>|<=|>=|<|>)\\s*\\?\\s*$"));
    const QString quotedTable = Database::QuoteIdentifier(table);
    if (const QRegularExpressionMatch m = kColumnAgainstValue.match(criteria);
        m.hasMatch() && byValue) {
        const int c = column(m.captured(1));
        if (c >= 0 && defs[c] && defs[c]->type != DaoType::Text && defs[c]->type != DaoType::Memo)
            return QStringLiteral("SELECT rowid FROM %1 WHERE %2 %3 ?")
                .arg(quotedTable, QuoteResultName(origins[c]), m.captured(2));
    }
    QStringList columns{QStringLiteral("rowid AS found_rowid_")};
    for (int c = 0; c < names.size(); ++c)
        columns << QStringLiteral("+%1 COLLATE JETTEXT AS %2")
                       .arg(QuoteResultName(origins[c]), QuoteResultName(names[c]));
    return QStringLiteral("SELECT found_rowid_ FROM (SELECT %1 FROM %2) WHERE %3")
        .arg(columns.join(QStringLiteral(", ")), quotedTable, criteria);
}

// The table is searched as a whole and the match nearest to `from` in the direction of
// `step` is taken among the set's own rows, so rows added since the set was read, rows
// outside it and rows deleted are never found, and every row is judged by its values now.
void RecordsetData::searchTable(const QString& criteria, const SqlParams& criteriaParams, int from,
                                int step) {
    Statement search(db->Statements(), tableSearchSql(criteria, criteriaParams));
    noMatch = true;
    if (from < 0 || from >= size())
        return;
    for (size_t p = 0; p < criteriaParams.size(); ++p)
        search.bind(static_cast<int>(p) + 1, criteriaParams[p]);
    int nearest = -1;
    while (search.step()) {
        const int i = indexOf(search.cell(0).integer);
        if (i < 0 || gone[i] || (i - from) * step < 0)
            continue;
        if (nearest < 0 || (i - nearest) * step < 0)
            nearest = i;
    }
    if (nearest >= 0 && refresh(nearest)) {
        pos = nearest;
        noMatch = false;
    }
}

void RecordsetData::readTableFields() {
    if (tableFields)
        return;
    tableFields = db->Fields(table);
    setColumnsOf.assign(static_cast<size_t>(tableFields->size()), {});
    for (qsizetype f = 0; f < tableFields->size(); ++f) {
        const QString name = tableFields->at(f).name.toLower();
        for (int c = 0; c < static_cast<int>(origins.size()); ++c)
            if (!origins[c].isEmpty() && origins[c].toLower() == name)
                setColumnsOf[static_cast<size_t>(f)].push_back(c);
    }
}

// The INSERT (AddNew) or UPDATE (Edit) of the given table columns.
QString RecordsetData::writeStatement(const std::vector<int>& fields) {
    if (writeMode == mode && writeFields == fields)
        return writeSql;
    const QString quotedTable = Database::QuoteIdentifier(table);
    QStringList columns;
    for (int f : fields)
        columns << QuoteResultName(tableFields->at(f).name);
    if (mode == Mode::AddNew) {
        writeSql = columns.isEmpty()
                       ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable)
                       : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(quotedTable, columns.join(QStringLiteral(", ")),
                                  Database::ParameterMarks(columns.size()));
    } else {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = ?");
        writeSql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                       .arg(quotedTable, sets.join(QStringLiteral(", ")));
    }
    writeMode = mode;
    writeFields = fields;
    return writeSql;
}

int64_t RecordsetData::appendRow(int64_t rowid) {
    const bool wasAtEnd = pos >= size();
    indexOfRowid.insert(rowid, size());
    rowids.push_back(rowid);
    rows.emplace_back(names.size());
    gone.push_back(false);
    refresh(size() - 1);
    if (wasAtEnd)
        pos = size();
    return rowid;
}

Recordset::Recordset(std::unique_ptr<RecordsetData> data) : d_(std::move(data)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

RecordsetType Recordset::Type() const {
    return d_->type;
}
QString Recordset::TableName() const {
    return d_->table;
}

bool Recordset::Eof() const {
    return d_->pos >= d_->size() || RecordCount() == 0;
}
bool Recordset::Bof() const {
    return d_->pos < 0 || RecordCount() == 0;
}

int Recordset::RecordCount() const {
    return d_->size() - d_->goneCount;
}

void Recordset::MoveFirst() {
    d_->settle(0, 1);
}
void Recordset::MoveLast() {
    d_->settle(d_->size() - 1, -1);
}

void Recordset::MoveNext() {
    if (Eof())
        throw DbError(QStringLiteral("No current record."));
    d_->settle(d_->pos + 1, 1);
}

void Recordset::MovePrevious() {
    if (Bof())
        throw DbError(QStringLiteral("No current record."));
    d_->settle(d_->pos - 1, -1);
}

int Recordset::AbsolutePosition() const {
    if (!d_->onRow())
        return -1;
    return static_cast<int>(std::count(d_->gone.begin(), d_->gone.begin() + d_->pos, false));
}

void Recordset::SetAbsolutePosition(int position) {
    int seen = 0;
    for (int i = 0; i < d_->size(); ++i) {
        if (d_->gone[i])
            continue;
        if (seen++ == position) {
            d_->settle(i, 1);
            if (d_->pos == i)
                return;
            break;
        }
    }
    throw DbError(QStringLiteral("Invalid argument."));
}

int64_t Recordset::Bookmark() const {
    d_->currentRow();
    return d_->writable() ? d_->rowids[d_->pos] : d_->pos;
}

void Recordset::SetBookmark(int64_t bookmark) {
    // A snapshot's bookmark is its position.
    const int64_t i = d_->writable() ? d_->indexOf(bookmark) : bookmark;
    if (i >= 0 && i < d_->size() && d_->refresh(static_cast<int>(i))) {
        d_->pos = static_cast<int>(i);
        return;
    }
    throw DbError(QStringLiteral("Not a valid bookmark."));
}

void Recordset::Requery() {
    d_->load();
}

std::vector<Recordset::RowAsRead> Recordset::RowsAsRead() {
    std::vector<RowAsRead> rows;
    rows.reserve(d_->rows.size());
    for (int i = 0; i < d_->size(); ++i) {
        if (d_->gone[i])
            continue;
        RowAsRead row{d_->writable() ? d_->rowids[i] : i, {}};
        row.values.reserve(d_->rows[i].size());
        for (size_t c = 0; c < d_->rows[i].size(); ++c)
            row.values.push_back(CellValue(d_->rows[i][c], d_->defs[c]));
        rows.push_back(std::move(row));
    }
    d_->pos = d_->size();
    return rows;
}

int Recordset::FieldCount() const {
    return static_cast<int>(d_->names.size());
}

QString Recordset::FieldName(int index) const {
    if (index < 0 || index >= FieldCount())
        throw DbError(kNotFound);
    return d_->names[index];
}

std::optional<FieldDef> Recordset::FieldDefinition(int index) const {
    if (index < 0 || index >= FieldCount())
        throw DbError(kNotFound);
    return d_->defs[index];
}

int Recordset::FieldIndex(const QString& name) const {
    return d_->column(name);
}

FieldValue Recordset::Field(const QString& name) const {
    const int c = d_->column(name);
    if (c < 0)
        throw DbError(kNotFound);
    return Field(c);
}

FieldValue Recordset::Field(int index) const {
    if (index < 0 || index >= FieldCount())
        throw DbError(kNotFound);
    if (d_->mode != RecordsetData::Mode::None) {
        if (d_->pending[index])
            return *d_->pending[index];
        if (d_->mode == RecordsetData::Mode::AddNew)
            return FieldValue::null();
    }
    return CellValue(d_->currentRow()[index], d_->defs[index]);
}

std::optional<Currency> Recordset::CurrencyField(const QString& name) const {
    const int c = d_->column(name);
    if (c < 0)
        throw DbError(kNotFound);
    if (d_->mode != RecordsetData::Mode::None && d_->pending[c])
        return d_->pending[c]->isNull() ? std::nullopt
                                        : std::optional<Currency>(d_->pending[c]->toCurrency());
    return CellCurrency(d_->currentRow()[c]);
}

void Recordset::AddNew() {
    d_->requireWritable();
    d_->mode = RecordsetData::Mode::AddNew;
    d_->pending.assign(d_->names.size(), std::nullopt);
}

void Recordset::Edit() {
    d_->requireWritable();
    d_->currentRow();
    if (!d_->refresh(d_->pos))
        throw DbError(QStringLiteral("Record is deleted."));
    d_->mode = RecordsetData::Mode::Edit;
    d_->pending.assign(d_->names.size(), std::nullopt);
}

void Recordset::SetField(const QString& name, const FieldValue& value) {
    if (d_->mode == RecordsetData::Mode::None)
        throw DbError(QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const int c = d_->column(name);
    if (c < 0)
        throw DbError(kNotFound);
    if (d_->origins[c].isEmpty() || !d_->defs[c])
        throw DbError(QStringLiteral("Field '%1' cannot be updated.").arg(d_->names[c]));
    d_->pending[c] = ConvertForField(*d_->defs[c], value);
}

void Recordset::Update() {
    if (d_->mode == RecordsetData::Mode::None)
        throw DbError(QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    Database& db = *d_->db;
    d_->readTableFields();
    std::vector<int> fields;
    SqlParams values;
    for (int f = 0; f < static_cast<int>(d_->tableFields->size()); ++f) {
        const FieldDef& def = d_->tableFields->at(f);
        // Of two set columns that read one table column, the later one's value is written.
        const FieldValue* assigned = nullptr;
        for (int c : d_->setColumnsOf[f])
            if (d_->pending[c])
                assigned = &*d_->pending[c];
        if (!assigned) {
            if (d_->mode == RecordsetData::Mode::AddNew)
                CheckFieldRules(d_->table, def, FieldValue::null());
            continue;
        }
        CheckFieldRules(d_->table, def, *assigned);
        fields.push_back(f);
        values.push_back(*assigned);
    }
    if (d_->mode == RecordsetData::Mode::AddNew) {
        db.Execute(d_->writeStatement(fields), values);
        d_->lastModified = d_->appendRow(db.LastInsertRowId());
    } else if (!fields.empty()) {
        values.push_back(FieldValue(static_cast<double>(d_->rowids[d_->pos])));
        db.Execute(d_->writeStatement(fields), values);
        d_->lastModified = d_->rowids[d_->pos];
        d_->refresh(d_->pos);
    }
    d_->mode = RecordsetData::Mode::None;
}

void Recordset::CancelUpdate() {
    d_->mode = RecordsetData::Mode::None;
}

bool Recordset::EditPending() const {
    return d_->mode != RecordsetData::Mode::None;
}

void Recordset::Delete() {
    d_->requireWritable();
    d_->currentRow();
    d_->mode = RecordsetData::Mode::None;
    d_->db->Execute(
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Database::QuoteIdentifier(d_->table)),
        {FieldValue(static_cast<double>(d_->rowids[d_->pos]))});
    d_->setGone(d_->pos, true);
}

int64_t Recordset::LastModified() const {
    return d_->lastModified;
}

void Recordset::SetIndex(const QString& indexName) {
    if (d_->type != RecordsetType::Table)
        throw DbError(kNotSupported);
    for (const IndexInfo& index : d_->db->Indexes(d_->table)) {
        if (index.name.compare(indexName, Qt::CaseInsensitive) != 0)
            continue;
        QStringList order;
        for (const QString& f : index.fields)
            order << IndexColumn(*d_->db, d_->table, f);
        d_->indexName = index.name;
        d_->indexFields = index.fields;
        d_->sql = QStringLiteral("SELECT rowid, * FROM %1 ORDER BY %2")
                      .arg(Database::QuoteIdentifier(d_->table), order.join(QStringLiteral(", ")));
        d_->load();
        return;
    }
    throw DbError(kNotFound);
}

void Recordset::Seek(const QString& op, const std::vector<FieldValue>& keys) {
    if (d_->type != RecordsetType::Table || d_->indexFields.isEmpty())
        throw DbError(QStringLiteral("Operation invalid without a current index."));
    static const QStringList kOps = {QStringLiteral("="), QStringLiteral(">="), QStringLiteral(">"),
                                     QStringLiteral("<="), QStringLiteral("<")};
    if (!kOps.contains(op) || keys.empty() ||
        keys.size() > static_cast<size_t>(d_->indexFields.size()))
        throw DbError(QStringLiteral("Invalid argument."));
    QStringList left, marks, order;
    SqlParams values;
    const bool backwards = op.startsWith(u'<');
    for (size_t k = 0; k < keys.size(); ++k) {
        const QString& field = d_->indexFields[static_cast<qsizetype>(k)];
        left << IndexColumn(*d_->db, d_->table, field);
        marks << QStringLiteral("?");
        values.push_back(d_->db->ColumnValue(d_->table, field, keys[k]));
    }
    for (const QString& field : d_->indexFields)
        order << IndexColumn(*d_->db, d_->table, field) +
                     (backwards ? QStringLiteral(" DESC") : QString());
    const FieldValue found = d_->db->QueryValue(
        QStringLiteral("SELECT rowid FROM %1 WHERE (%2) %3 (%4) ORDER BY %5 LIMIT 1")
            .arg(Database::QuoteIdentifier(d_->table), left.join(QStringLiteral(", ")), op,
                 marks.join(QStringLiteral(", ")), order.join(QStringLiteral(", "))),
        values);
    d_->noMatch = found.isNull();
    if (d_->noMatch)
        return;
    const auto rowid = static_cast<int64_t>(found.toDouble());
    if (d_->indexOf(rowid) < 0) {
        // A table-type recordset sees rows added since it was opened.
        d_->load();
    }
    const int i = d_->indexOf(rowid);
    d_->setGone(i, false);
    d_->settle(i, 1);
}

void Recordset::FindFirst(const QString& criteria, const std::vector<FieldValue>& params) {
    d_->find(criteria, params, 0, 1);
}

void Recordset::FindLast(const QString& criteria, const std::vector<FieldValue>& params) {
    d_->find(criteria, params, d_->size() - 1, -1);
}

void Recordset::FindNext(const QString& criteria, const std::vector<FieldValue>& params) {
    d_->find(criteria, params, d_->pos + 1, 1);
}

void Recordset::FindPrevious(const QString& criteria, const std::vector<FieldValue>& params) {
    d_->find(criteria, params, d_->pos - 1, -1);
}

bool Recordset::NoMatch() const {
    return d_->noMatch;
}

Recordset Database::OpenTable(const QString& table) {
    auto data = std::make_unique<RecordsetData>();
    data->db = this;
    data->type = RecordsetType::Table;
    data->table = table;
    data->sql = QStringLiteral("SELECT rowid, * FROM %1").arg(QuoteIdentifier(table));
    data->load();
    return Recordset(std::move(data));
}

Recordset Database::OpenDynaset(const QString& sql, const SqlParams& params) {
    // The rowid is read along with the rows, as the key each row is written back by.
    static const QRegularExpression kSelect(QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = kSelect.match(sql);
    if (!m.hasMatch())
        throw DbError(QStringLiteral("Cannot update.  Database or object is read-only."));
    auto data = std::make_unique<RecordsetData>();
    data->db = this;
    data->type = RecordsetType::Dynaset;
    data->sql = m.captured(0) + QStringLiteral("rowid, ") + sql.mid(m.capturedEnd());
    data->params = params;
    data->load();
    return Recordset(std::move(data));
}

Recordset Database::OpenSnapshot(const QString& sql, const SqlParams& params) {
    auto data = std::make_unique<RecordsetData>();
    data->db = this;
    data->type = RecordsetType::Snapshot;
    data->sql = sql;
    data->params = params;
    data->load();
    return Recordset(std::move(data));
}
