#include "filing/ecr_output.h"
#include "tests/filing/ecr_records_support.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

Currency Line(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

TEST(Type3Frame, LineSubLineAndColumnFields) {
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
        EXPECT_EQ(Type3Frame(PlaceOnLine(QStringLiteral("A000000"), Line(c.line), c.column)),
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
        WriteType3Field(out, place, QStringLiteral("raw"));
    });
    const QString frame = QStringLiteral("3E000000    3    1  ");
    EXPECT_EQ(records, (QStringList{
                           frame + QStringLiteral("0").rightJustified(16),
                           frame + QStringLiteral("0").rightJustified(16),
                           frame + QStringLiteral("1234").rightJustified(16),
                           frame + QStringLiteral("raw"),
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

} // namespace
