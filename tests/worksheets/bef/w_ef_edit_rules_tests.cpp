/*
 * Checks the rules the E, E1 and F1 edit windows apply: which lines a grid shows, which cells are
 * locked, and what becomes of an entry. The line queries run against the fixture's report, because
 * they depend on its tables and period. The entry rules are plain functions that return the new
 * value, a message box or both, so they are tested without a window.
 */
#include "tests/worksheets/bef/family_ef_fixture.h"
#include "worksheets/bef/w_ef_edit_rules.h"

namespace {

class EditRulesEF : public FamilyEFFixture {
protected:
    static Currency L(const char* text) { return Line(text).toCurrency(); }
    // Runs the query as a grid would and returns the line numbers in the query's own order, so the
    // comparisons check the order as well.
    QStringList Shown(const LineQuery& query) {
        QStringList lines;
        Recordset rs = gDB->OpenSnapshot(query.sql, query.params);
        for (; !rs.Eof(); rs.MoveNext())
            lines << rs.Field(QStringLiteral("LineNum")).toCurrency().toString();
        return lines;
    }
};

TEST_F(EditRulesEF, EditGridsShowTheEntryLines) {
    Insert("E", "14.01");
    EXPECT_EQ(Shown(EditLinesE()), QStringList({"1", "4", "6", "8", "10", "12", "13.5", "14",
                                                "14.01", "16", "16.5", "21"}));
    SetPeriod(QDate(2019, 5, 1), QDate(2020, 4, 30));
    EXPECT_FALSE(Shown(EditLinesE()).contains(QStringLiteral("16")));

    EXPECT_EQ(Shown(EditLinesF1()).size(), 34 - 6);
    EXPECT_FALSE(Shown(EditLinesF1()).contains(QStringLiteral("17")));

    const QStringList plain = Shown(EditLinesE1(false));
    EXPECT_EQ(plain.first(), QStringLiteral("1"));
    EXPECT_EQ(plain.last(), QStringLiteral("3.54"));
    // The flag adds lines behind the plain ones and does not change those before them, so the rest
    // after the plain count is exactly the added block.
    EXPECT_EQ(Shown(EditLinesE1(true)).mid(plain.size()),
              QStringList({"5.01", "5.02", "5.03", "5.5", "5.51", "5.52", "6.01", "6.02"}));
}

TEST_F(EditRulesEF, ReportWithoutSPartIIsNotAmended) {
    EXPECT_FALSE(IsReportAmendedE1());
    gDB->CreateTable(TableDef(QStringLiteral("Sp1"))
                         .currency(QStringLiteral("LineNum"))
                         .text(QStringLiteral("Col_1"), 8));
    gDB->Execute(QStringLiteral("INSERT INTO Sp1 (LineNum, Col_1) VALUES (?, '0')"), {Line("3")});
    EXPECT_FALSE(IsReportAmendedE1());
    Set("Sp1", "3", "Col_1", FieldValue("1"));
    EXPECT_TRUE(IsReportAmendedE1());
}

TEST(EditRulesE, DescriptionsAreTrimmedAndCutTo36) {
    // A text that is too long is not thrown away: the result carries the first 36 characters
    // together with the message. Padding is trimmed without a message.
    const DescriptionEntryE long40 = CheckDescriptionE(FieldValue(QString(40, u'x')));
    EXPECT_EQ(long40.text, QString(36, u'x'));
    ASSERT_TRUE(long40.message);
    EXPECT_EQ(long40.message->prompt,
              QStringLiteral("Descriptions must be 36 characters or less."));
    EXPECT_EQ(long40.message->title, QStringLiteral("Entry Error"));
    const DescriptionEntryE padded = CheckDescriptionE(FieldValue("  Rent  "));
    EXPECT_EQ(padded.text, QStringLiteral("Rent"));
    EXPECT_FALSE(padded.message);
    EXPECT_EQ(CheckDescriptionE(FieldValue::null()).text, QString());
}

TEST(EditRulesE, PlaceholdersOfLine14) {
    const Currency line14 = Currency::fromWhole(14);
    const Currency sub = *Currency::parse(u"14.01");
    const FieldValue text("Other adjustments (Specify)");
    const FieldValue specify("(Specify)");
    EXPECT_EQ(PlaceholderDescriptionE(line14, FieldValue::null(), 500.0, text), FieldValue::null());
    EXPECT_EQ(PlaceholderDescriptionE(line14, 500.0, 0.0, FieldValue("Rent")), text);
    EXPECT_EQ(PlaceholderDescriptionE(line14, 0.0, 500.0, FieldValue("Rent")), std::nullopt);
    EXPECT_EQ(PlaceholderDescriptionE(sub, 0.0, 5.0, specify), FieldValue::null());
    // A subline loses its placeholder when an amount comes in but does not get it back when the
    // amount goes.
    EXPECT_EQ(PlaceholderDescriptionE(sub, 5.0, 0.0, FieldValue::null()), std::nullopt);
    EXPECT_EQ(PlaceholderDescriptionE(Currency::fromWhole(6), 0.0, 5.0, text), std::nullopt);
}

TEST(EditRulesE1, DatesAreReportDatesOfTenCharactersAtMost) {
    // The clock is fixed because a date typed without a year takes the current one. With 2024,
    // 2/29 is a valid date.
    FixedClock clock{QDate(2024, 3, 15), QTime(10, 30)};
    const struct {
        FieldValue entered;
        bool accepted;
        FieldValue stored;
        const char* message;
    } cases[] = {
        {FieldValue(" 1/5/2020 "), true, FieldValue("1/5/2020"), nullptr},
        // Kept with the year it is typed in, so that it means the same day next year.
        {FieldValue("12/31"), true, FieldValue("12/31/2024"), nullptr},
        {FieldValue(" 2/29 "), true, FieldValue("2/29/2024"), nullptr},
        {FieldValue("2/30/2020"), false, {}, "Invalid date 2/30/2020"},
        {FieldValue("12/31/1965"), false, {}, "Invalid date 12/31/1965"},
        {FieldValue("3/16/2026"), false, {}, "Invalid date 3/16/2026"},
        {FieldValue("   "), false, {}, "Invalid date "},
        {FieldValue("January 5, 2020"), false, {}, "as mm/dd/yyyy"},
        {FieldValue(""), true, FieldValue(""), nullptr},
        {FieldValue::null(), true, FieldValue::null(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered.toText().toStdString());
        const DateEntryE1 entry = CheckDateEntryE1(c.entered);
        EXPECT_EQ(entry.accepted, c.accepted);
        // A refused entry's value is not compared; only its message counts.
        if (c.accepted) {
            EXPECT_EQ(entry.value, c.stored);
        }
        // In these cases a message comes with a refusal and not with an accepted entry, even one
        // that was trimmed or completed with a year.
        EXPECT_EQ(entry.message.has_value(), c.message != nullptr);
        if (c.message && entry.message) {
            EXPECT_TRUE(entry.message->prompt.contains(QString::fromLatin1(c.message)))
                << entry.message->prompt.toStdString();
            EXPECT_EQ(entry.message->style, vb::OKOnly | vb::Critical);
        }
    }
}

TEST(EditRulesF1, LocksCaptionsSignsAndPlaceholdersByLine) {
    const auto L = [](const char* text) { return *Currency::parse(QString::fromLatin1(text)); };
    EXPECT_EQ(CellLocksForF1(L("1")), (CellLocksF1{true, false, false, false}));
    EXPECT_EQ(CellLocksForF1(L("2")), (CellLocksF1{true, true, false, true}));
    for (const char* line : {"5", "9.02", "11", "28", "29", "31.05"})
        EXPECT_EQ(CellLocksForF1(L(line)), (CellLocksF1{false, false, true, true})) << line;
    for (const char* line : {"10", "16", "19", "28.5"})
        EXPECT_EQ(CellLocksForF1(L(line)), (CellLocksF1{true, false, true, true})) << line;

    EXPECT_EQ(CaptionsForF1(L("1"))[3].text, QStringLiteral("Total"));
    EXPECT_EQ(CaptionsForF1(L("2"))[0].text, QStringLiteral("Not Used"));
    EXPECT_EQ(CaptionsForF1(L("7"))[1].text, QString());
    EXPECT_EQ(AmountPlacesF1(L("2")), 6);
    EXPECT_EQ(AmountPlacesF1(L("7")), 0);

    FieldValue amount(-250.0);
    const auto box = MakePositiveF1(L("7"), amount);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->prompt, QStringLiteral("Only positive numbers are permitted. This entry is "
                                          "changed to a positive number."));
    EXPECT_EQ(amount, FieldValue(250.0));
    FieldValue other(-250.0);
    EXPECT_FALSE(MakePositiveF1(L("20"), other));
    EXPECT_EQ(other, FieldValue(-250.0));

    const FieldValue additions("Additions to operating expenses (Specify)");
    EXPECT_EQ(PlaceholderDescriptionF1(L("5"), FieldValue::null(), 100.0, additions),
              FieldValue::null());
    EXPECT_EQ(PlaceholderDescriptionF1(L("5"), 100.0, 0.0, FieldValue::null()), additions);
    EXPECT_EQ(PlaceholderDescriptionF1(L("30"), 0.0, 7.0, FieldValue("(Specify)")),
              FieldValue::null());
    EXPECT_EQ(PlaceholderDescriptionF1(L("30"), 7.0, 0.0, FieldValue::null()), std::nullopt);
    EXPECT_EQ(PlaceholderDescriptionF1(L("20"), 0.0, 7.0, FieldValue("(Specify)")), std::nullopt);
}

} // namespace
