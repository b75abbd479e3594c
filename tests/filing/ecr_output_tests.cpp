#include "filing/ecr_output.h"
#include "tests/filing/ecr_records_support.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

Currency Line(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

TEST(Type3Record, TheFrameHoldsLineSubLineAndColumn) {
    struct Case {
        const char* line;
        int column;
        const char* frame;
    };
    const Case cases[] = {
        {"5", 1, "3A000000    5    1  "},
        {"14.01", 10, "3A000000   14 1 10  "},
        {"31.10", 7, "3A000000   3110  7  "},
        {"14.005", 0, "3A000000   14 1  0  "}, // hundredths rounded half up
        {"100", 123, "3A000000  100  123  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            Type3Record(QString(), PlaceOnLine(QStringLiteral("A000000"), Line(c.line), c.column))
                .text(),
            QString::fromLatin1(c.frame))
            << c.line;
    EXPECT_EQ(SubLineCut(Line("14.019")), 1);
    EXPECT_EQ(SubLineRounded(Line("14.019")), 2);
}

TEST(Type3Cell, SkipsEmptyAndZeroTextsOnly) {
    const Type3Place place = PlaceOnLine(QStringLiteral("E000000"), Line("3"), 1);
    const QStringList records = RecordsWrittenBy([&](EcrOutput& out) {
        for (const FieldValue& value :
             {FieldValue::null(), FieldValue(""), FieldValue("  "), FieldValue(" 0 "),
              FieldValue(0.0), FieldValue(0.4), FieldValue("0.00"), FieldValue(1234.56)})
            WriteType3Cell(out, place, value, QStringLiteral("I16"));
        WriteType3Value(out, place, FieldValue(QStringLiteral("0")), QStringLiteral("C1"));
    });
    const QString frame = QStringLiteral("3E000000    3    1  ");
    EXPECT_EQ(records, (QStringList{
                           frame + QStringLiteral("0").rightJustified(16),
                           frame + QStringLiteral("0").rightJustified(16),
                           frame + QStringLiteral("1234").rightJustified(16),
                           frame + QStringLiteral("0"),
                       }));
}

TEST(Type3Cell, AsStoredSkipsNullEmptyAndZeroButKeepsBlanks) {
    const Type3Place place{QStringLiteral("A1000C0"), 2, 0, 0};
    const QStringList records = RecordsWrittenBy([&](EcrOutput& out) {
        for (const FieldValue& value : {FieldValue::null(), FieldValue(""), FieldValue("0"),
                                        FieldValue(0.0), FieldValue("  "), FieldValue(" 0")})
            WriteType3CellAsStored(out, place, value, QStringLiteral("C2"));
    });
    EXPECT_EQ(records, (QStringList{"3A1000C0    2    0    ", "3A1000C0    2    0  0 "}));
}

// Each part of a record against its layout: numbers that would lose leading digits or are no
// numbers, dates that are none, and a record whose length as written is not its layout's.
TEST(EcrRecordLayout, ARecordThatDoesNotFitIsNamedInOneSentence) {
    const QString where = QStringLiteral("Worksheet A, Line 5, Column 1");
    const auto value = [&](const FieldValue& v, const char* code) {
        return Type3Record(QStringLiteral("A"),
                           PlaceOnLine(QStringLiteral("A000000"), Line("5"), 1))
            .Field(QStringLiteral("value"), v, QString::fromLatin1(code))
            .misfit();
    };
    const struct {
        std::optional<QString> misfit;
        QString sentence; // after "Worksheet A, Line 5, Column 1 cannot be filed: its "
    } cases[] = {
        {value(1234.5, "I16"), {}},
        {value(1234567890123456.0, "I16"), {}},
        {value(1e16, "I16"),
         "value 10000000000000000 takes 17 positions where its field I16 has 16."},
        {value("9999999999999999", "I16"), {}},
        {value(std::numeric_limits<double>::infinity(), "I16"),
         "value \"INF\" is not a number for its field I16."},
        {value(-std::numeric_limits<double>::infinity(), "F16.2"),
         "value \"-INF\" is not a number for its field F16.2."},
        {value(-123456789012345.67, "F16.2"),
         "value -123456789012345.67 takes 19 positions where its field F16.2 has 16."},
        {value("15 pct", "F16.2"), "value \"15 pct\" is not a number for its field F16.2."},
        {value("04/22/2024", "D10"), {}},
        {value("22.4.2024", "D10"), "value \"22.4.2024\" is not a date for its field D10."},
        {value("%1 %2", "D10"), "value \"%1 %2\" is not a date for its field D10."},
        {value("12345", "Z10"), {}},
        {value(QString::fromUtf8("Ana \U0001F600 Ruiz"), "C36"), {}},
        {Type3Record(QStringLiteral("A"),
                     {QStringLiteral("A000000"), 1000, 0, 1, QStringLiteral("  "), Line("5")})
             .misfit(),
         "line number 1000 takes 4 positions where its field I3 has 3."},
        {Type3Record(QStringLiteral("A"), {QString::fromUtf8("A100\U0001F6000"), 5, 0, 1,
                                           QStringLiteral("  "), Line("5")})
             .misfit(),
         QString::fromUtf8(
             "worksheet identifier \"A100\U0001F6000\" takes 6 positions where the record has 7.")},
        // Each part fits alone, but the two halves of a character make one.
        {EcrRecord(where)
             .Fixed(QStringLiteral("first"), QString(QChar(0xD83D)), 1)
             .Fixed(QStringLiteral("second"), QString(QChar(0xDE00)), 1)
             .misfit(),
         "record takes 1 position where its layout has 2."},
        // A letter and its combining accent are written as one character.
        {EcrRecord(where)
             .Fixed(QStringLiteral("identifier"), QStringLiteral("E\u0301"), 2)
             .misfit(),
         "identifier \"E\u0301\" takes 1 position where the record has 2."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence.toStdString());
        if (c.sentence.isEmpty())
            EXPECT_EQ(c.misfit, std::nullopt);
        else
            EXPECT_EQ(c.misfit, where + QStringLiteral(" cannot be filed: its ") + c.sentence);
    }
}

// No control character reaches a record: a line feed or carriage return stored in a text by
// another tool would split the sealed record in two. A C field turns a carriage return into a
// blank and drops a line feed, as the agency has always had them; a text part keeps its text
// as it is, so any control stops it, as every other control stops a C field.
TEST(EcrRecordLayout, NoControlCharacterReachesARecord) {
    const QString where = QStringLiteral("Worksheet S Part II, Line 3, Column 1");
    const Type3Place place = PlaceOnLine(QStringLiteral("S000002"), Line("3"), 1);
    const struct {
        QChar control;
        const char* name;
    } controls[] = {{u'\n', "a line feed (character 10)"},
                    {u'\r', "a carriage return (character 13)"},
                    {u'\t', "a tab (character 9)"},
                    {QChar(0), "a null character (character 0)"},
                    {QChar(0x7F), "a control character (character 127)"},
                    {QChar(0x81), "a control character (character 129)"}};
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        const QString text = QStringLiteral("Chief") + c.control + QStringLiteral("Officer");
        const QString sentence = where + QStringLiteral(" cannot be filed: its value holds ") +
                                 QString::fromLatin1(c.name) +
                                 QStringLiteral(", which no ECR record may hold.");
        EXPECT_EQ(Type3Record(QStringLiteral("S Part II"), place)
                      .Text(QStringLiteral("value"), FieldValue(text), 36)
                      .misfit(),
                  sentence);
        const EcrRecord field =
            Type3Record(QStringLiteral("S Part II"), place)
                .Field(QStringLiteral("value"), FieldValue(text), QStringLiteral("C36"));
        if (c.control == u'\n' || c.control == u'\r') {
            EXPECT_EQ(field.misfit(), std::nullopt);
            EXPECT_EQ(field.text().mid(20).trimmed(),
                      c.control == u'\n' ? "CHIEFOFFICER" : "CHIEF OFFICER");
        } else {
            EXPECT_EQ(field.misfit(), sentence);
        }
    }
}

// A letter and its combining accent are the code page's one accented letter, in a text part
// and a C field alike, and the record keeps its length.
TEST(EcrRecordLayout, ALetterWithItsCombiningAccentIsFiledAsOneCharacter) {
    const QString typed = QStringLiteral("Jose\u0301 Nun\u0303ez");
    const QStringList records = RecordsWrittenBy([&](EcrOutput& out) {
        const Type3Place place = PlaceOnLine(QStringLiteral("S000002"), Line("3"), 1);
        WriteType3Text(out, place, FieldValue(typed), 36);
        WriteType3Value(out, place, FieldValue(typed), QStringLiteral("C36"));
        EXPECT_EQ(out.FirstMisfit(), std::nullopt);
    });
    const QString frame = QStringLiteral("3S000002    3    1  ");
    EXPECT_EQ(records, (QStringList{frame + QString::fromUtf8("José Nuñez").leftJustified(36),
                                    frame + QString::fromUtf8("JOSÉ NUÑEZ").leftJustified(36)}));
}

// Written records keep going out as they are; the first that does not fit is what the build
// is told.
TEST(EcrRecordLayout, TheOutputKeepsTheFirstMisfit) {
    std::optional<QString> misfit;
    const QStringList records = RecordsWrittenBy([&](EcrOutput& out) {
        out.SetWorksheet(QStringLiteral("E-1"));
        const Type3Place place = PlaceOnLine(QStringLiteral("E100000"), Line("3.01"), 1);
        WriteType3Cell(out, place, FieldValue("04/22/2024"), QStringLiteral("D10"));
        WriteType3Cell(out, place, FieldValue("n/a"), QStringLiteral("D10"));
        WriteType3Cell(out, place, FieldValue(1e21), QStringLiteral("I16"));
        misfit = out.FirstMisfit();
    });
    EXPECT_EQ(records.size(), 3);
    EXPECT_EQ(misfit, QStringLiteral("Worksheet E-1, Line 3.01, Column 1 cannot be filed: its "
                                     "value \"n/a\" is not a date for its field D10."));
}

} // namespace
