// Numeric field widths: every numeric cell as the ECR carries it, and the index a
// worksheet table gets when it has none.

#include "tests/editchecks/edit_check_fixture.h"

namespace {

class NumericFieldWidths : public EditCheckReport {
protected:
    // The formatted texts the width findings report, in run order.
    std::vector<QString> WidthFindings() {
        std::vector<QString> texts;
        for (const ErrorRow& row : Findings()) {
            if (row.code != u"1090")
                continue;
            EXPECT_EQ(row.level, "Non-Fatal Error");
            const qsizetype open = row.message.lastIndexOf(u'(');
            texts.push_back(row.message.mid(open + 1, row.message.size() - open - 3));
        }
        return texts;
    }
};

TEST_F(NumericFieldWidths, WholeAmountOfTwelveDigitsOnWorksheetA) {
    SetCell("A", "5", "Col_1", 123456789012.0);
    EXPECT_EQ(Findings(), std::vector<ErrorRow>({{"Non-Fatal Error", "1090",
                                                  "Worksheet A, Line 5, Column Col_1 Numeric "
                                                  "fields, except unit cost multipliers(UCM), "
                                                  "cannot exceed 11 positions, UCM cannot "
                                                  "exceed 13 (123456789012)."}}));
}

// A large amount is named by its own digits, whole even where it does not fit the field: at
// 15, 16 and 17 digits, negative and with cents.
TEST_F(NumericFieldWidths, ALargeAmountIsNamedByItsDigits) {
    const struct {
        const char* table;
        const char* line;
        const char* column;
        double value;
        std::string reported;
    } cases[] = {
        {"A", "5", "Col_1", 123456789012345.0, "123456789012345"},
        {"A", "5", "Col_1", 1234567890123456.0, "1234567890123456"},
        {"A", "5", "Col_1", -1234567890123456.0, "-1234567890123456"},
        {"A", "5", "Col_1", 12345678901234567.0, "12345678901234568"},
        // Cost per visit: two decimals.
        {"Bp1", "13", "Col_6", 12345678901234.56, "12345678901234.56"},
        {"Bp1", "13", "Col_6", -123456789012345.67, "-123456789012345.67"},
        // From 1e21 too: no "E+" form that would pass as five positions.
        {"A", "5", "Col_1", 1e21, "1000000000000000000000"},
        {"A", "5", "Col_2", -1.7e308, "-17" + std::string(307, '0')},
        // Rounded once from the value's own digits, not first to fifteen of them (.66).
        {"Bp1", "13", "Col_6", -263723495829.65491, "-263723495829.65"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported.substr(0, 30));
        SetCell(c.table, c.line, c.column, c.value);
        EXPECT_EQ(WidthFindings(), std::vector<QString>{QString::fromStdString(c.reported)});
        SetCell(c.table, c.line, c.column, FieldValue::null());
    }
}

TEST_F(NumericFieldWidths, FormatByColumnTypeAndRowDescription) {
    const struct {
        const char* table;
        const char* line;
        const char* column;
        FieldValue value;
        const char* reported; // "" when it fits
    } cases[] = {
        {"A", "5", "Col_1", 12345678901.0, ""},
        {"A", "5", "Col_1", -1234567890.0, ""},
        {"A", "5", "Col_1", 12345678901.9, ""}, // the fraction is dropped
        {"A", "5", "Col_1", -12345678901.0, "-12345678901"},
        // Unit cost multiplier: six decimals, 13 positions.
        {"Bp1", "12", "Col_3", 123456.123456, ""},
        {"Bp1", "12", "Col_3", 1234567.5, "1234567.500000"},
        // Cost per visit: two decimals.
        {"Bp1", "13", "Col_6", 12345678.5, ""},
        {"Bp1", "13", "Col_6", 123456789.5, "123456789.50"},
        // The GME ratio column has six decimals whatever the description says.
        {"Bp2", "14", "Col_4", 1234.5, ""},
        {"Bp2", "14", "Col_4", 12345.5, "12345.500000"},
        {"Bp2", "14", "Col_3", 12345.5, ""},
        // A sign takes a position: the first negative amounts of 12.
        {"Bp2", "14", "Col_4", -999.5, ""},
        {"Bp2", "14", "Col_4", -1000.5, "-1000.500000"},
        {"A21p1", "5", "Col_1", -9999999.99, ""},
        {"A21p1", "5", "Col_1", -10000000.5, "-10000000.50"},
        // Currency: two decimals.
        {"A2", "13", "Col_4", 12345678.0, ""},
        {"A21p1", "5", "Col_1", 123456789.0, "123456789.00"},
        // S-1 Part I keeps its malpractice amounts (line 21) as text, filed as whole numbers.
        {"S1p1", "21", "Col_3", "123456789012", "123456789012"},
        {"S1p1", "21", "Col_2", "123456789012", "123456789012"},
        {"S1p1", "22", "Col_3", "123456789012", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.line + " " + c.column + " " +
                     c.value.toText().toStdString());
        SetCell(c.table, c.line, c.column, c.value);
        const std::vector<QString> reported = WidthFindings();
        if (*c.reported)
            EXPECT_EQ(reported, std::vector<QString>{c.reported});
        else
            EXPECT_TRUE(reported.empty());
        SetCell(c.table, c.line, c.column, FieldValue::null());
    }
}

TEST_F(NumericFieldWidths, ADescriptionGovernsTheAmountsAfterIt) {
    // description, basis (text), amount, cost center (text), line.
    SetCell("A2", "3", "Description", "Ratio of cost to charges");
    SetCell("A2", "3", "Col_2", 12345.5);
    SetCell("A2", "4", "Col_1", "RCC");
    SetCell("A2", "4", "Col_2", 12345.5);
    SetCell("A2", "5", "Col_1", "rcc");
    SetCell("A2", "5", "Col_2", 12345.5);
    // A matching text after the amount does not change it.
    SetCell("A2", "6", "Col_2", 123456789012.5);
    SetCell("A2", "6", "Col_3", "Ratio of");
    EXPECT_EQ(WidthFindings(),
              (std::vector<QString>{"12345.500000", "12345.500000", "123456789012"}));
}

TEST_F(NumericFieldWidths, ATableWithoutAnIndexGetsOneAndIsReadInLineOrder) {
    const struct {
        const char* name;
        bool windowsKept;
        bool nameTaken;
        bool indexed;
    } cases[] = {{"windows closed", false, false, true},
                 {"user keeps the windows", true, false, false},
                 {"index name taken", false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        gDB->Execute("DROP INDEX ndxF1p1");
        if (c.nameTaken)
            gDB->CreateIndex("A2", "ndxF1", {"Description"}, false);
        // Stored after line 33, read before it.
        InsertLines("F1", "Description", {{"2.5", "Inserted"}});
        SetCell("F1", "2.5", "Col_1", 123456789012.0);
        SetCell("F1", "33", "Col_2", 223456789012.0);
        int asked = 0;
        SetWorksheetFormsCloser([&asked, &c] {
            ++asked;
            return c.windowsKept;
        });
        // A second table without an index: the user is asked once a run.
        gDB->Execute("DROP INDEX ndxSp3");

        EXPECT_EQ(WidthFindings(), (std::vector<QString>{"123456789012", "223456789012"}));
        EXPECT_EQ(asked, 1);
        const QList<IndexInfo> indexes = gDB->Indexes("F1");
        if (c.indexed) {
            ASSERT_EQ(indexes.size(), 1);
            EXPECT_EQ(indexes[0].name, "ndxF1");
            EXPECT_EQ(indexes[0].fields, QStringList{"LineNum"});
            EXPECT_FALSE(indexes[0].unique);
            EXPECT_EQ(gDB->Indexes("Sp3").size(), 1);
        } else {
            EXPECT_TRUE(indexes.isEmpty());
        }
        // A second run asks nothing once the indexes are there.
        WidthFindings();
        EXPECT_EQ(asked, c.indexed ? 1 : 2);
    }
}

} // namespace
