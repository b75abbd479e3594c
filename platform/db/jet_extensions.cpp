// What Jet's SQL offers and SQLite lacks: the general text order and FIX.
#include "platform/db/sqlite_support.h"

#include <QString>
#include <array>
#include <cmath>
#include <sqlite3.h>

namespace {

// Primary weight of a character: symbols and blanks first (by code), then digits, then
// letters without case; an accented letter weighs as its base letter.
uint32_t PrimaryWeight(char32_t c) {
    // ASCII is settled here without building a QString. The offsets keep the groups apart: plain
    // codes stay below 128, digits start at 0x10000 and letters at 0x20000.
    if (c < 128) {
        if (c >= '0' && c <= '9')
            return 0x10000 + c;
        // 'a' and 'A' both come to 0x20041, so case never decides.
        if (c >= 'a' && c <= 'z')
            return 0x20000 + (c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z')
            return 0x20000 + c;
        return c;
    }
    const QString one = QString::fromUcs4(&c, 1);
    // A character outside the basic plane begins with a surrogate here, which is neither digit nor
    // letter, so it weighs as its own code.
    const QChar first = one.at(0);
    if (first.isDigit())
        return 0x10000 + static_cast<uint32_t>(first.digitValue()) + '0';
    if (!first.isLetter())
        return c;
    // Decomposing puts the base letter first: é becomes E plus an accent, and weighs 0x20045 like
    // E.
    QString base = one.normalized(QString::NormalizationForm_D).left(1).toUpper();
    return 0x20000 + base.toUcs4().value(0, c);
}

// Secondary weight: the accent, still without case.
uint32_t SecondaryWeight(char32_t c) {
    if (c < 128 || !QChar::isLetter(c))
        return PrimaryWeight(c);
    // Here é and É share 0x200C9 while E keeps 0x20045, so the accent counts and case still does
    // not.
    return 0x20000 + QString::fromUcs4(&c, 1).toUpper().toUcs4().value(0, c);
}

template <typename Weight> int CompareBy(const QList<uint>& a, const QList<uint>& b, Weight w) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const uint32_t wa = w(a[i]), wb = w(b[i]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // When the shared part ties, the shorter text comes first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// One pass is enough: below 128 the secondary weight equals the primary, so CompareJetText would
// give the same answer.
int CompareAscii(const unsigned char* a, int na, const unsigned char* b, int nb) {
    const int n = std::min(na, nb);
    for (int i = 0; i < n; ++i) {
        const uint32_t wa = PrimaryWeight(a[i]), wb = PrimaryWeight(b[i]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

bool IsAscii(const unsigned char* s, int n) {
    for (int i = 0; i < n; ++i)
        if (s[i] >= 128)
            return false;
    return true;
}

int JetTextCollation(void*, int na, const void* a, int nb, const void* b) {
    const auto* ua = static_cast<const unsigned char*>(a);
    const auto* ub = static_cast<const unsigned char*>(b);
    // The lengths are in bytes and the text need not end in a zero. A single non-ASCII side sends
    // both through the full comparison.
    if (IsAscii(ua, na) && IsAscii(ub, nb))
        return CompareAscii(ua, na, ub, nb);
    return CompareJetText(QString::fromUtf8(static_cast<const char*>(a), na),
                          QString::fromUtf8(static_cast<const char*>(b), nb));
}

// FIX(x): the whole part, cut toward zero; Null stays Null.
void FixFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    // Text that reads as a number is taken as one, so '3.7' gives 3; other text and blobs end in
    // the error below.
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        return;
    case SQLITE_FLOAT: {
        const double t = std::trunc(sqlite3_value_double(v));
        // The limit lies just under 2^63, about 9.223e18, because casting a larger double to a
        // 64-bit integer is undefined. So -2.7 gives the integer -2, and 1e19 stays a double.
        if (std::fabs(t) < 9.2e18)
            sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(t));
        else
            sqlite3_result_double(ctx, t);
        return;
    }
    default:
        sqlite3_result_error(ctx, "Data type mismatch in criteria expression.", -1);
    }
}

} // namespace

// Accents count only when the whole texts tie without them: "coté" sorts before "cotf" but after
// "cote". "Cote" and "cote" return 0, so the collation treats them as equal.
int CompareJetText(QStringView a, QStringView b) {
    const QList<uint> ua = a.toUcs4(), ub = b.toUcs4();
    if (const int primary = CompareBy(ua, ub, PrimaryWeight))
        return primary;
    return CompareBy(ua, ub, SecondaryWeight);
}

// SQLite keeps collations and functions per connection, so this must run on a connection before
// its SQL names JETTEXT or FIX.
void RegisterJetExtensions(sqlite3* db) {
    if (sqlite3_create_collation_v2(db, "JETTEXT", SQLITE_UTF8, nullptr, JetTextCollation,
                                    nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, "FIX", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   FixFunction, nullptr, nullptr, nullptr) != SQLITE_OK)
        ThrowEngineError(db);
}
