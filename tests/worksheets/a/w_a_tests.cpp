/*
 * Checks how table A is created and how worksheets A and A1 are calculated. The first tests open a
 * database and create the tables themselves, because the period end and the set of tables matter
 * there; the rest start from the tables of FamilyAFixture. They write amounts and references into
 * A, A1, A2 and A21p1, run a calculation and read the cells back. In A, column 3 adds columns 1
 * and 2, column 4 takes the A1 postings, column 5 adds 3 and 4, column 6 takes the postings of A2
 * and A21p1, and column 7 adds 5 and 6. The tests share the global database, file path and period
 * end.
 */
#include "platform/engine_error.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/a/family_a_fixture.h"

#include <QDate>
#include <limits>

namespace {

// The lines of a new worksheet A as the form has them; the dated ones carry their period.
struct ExpectedLine {
    // Kept as text and parsed to Currency when compared, so 31.11 is exact and not a rounded
    // double.
    const char* line;
    const char* costCenter;
};
const ExpectedLine kEveryPeriod[] = {{"1", "Cap Rel Costs-Bldg & Fix"},
                                     {"2", "Cap Rel Costs-Mvble Equip"},
                                     {"3", "Employee Benefits"},
                                     {"4", "Administrative & General Services"},
                                     {"5", "Plant Operation & Maintenance"},
                                     {"6", "Janitorial"},
                                     {"7", "Medical Records"},
                                     {"8", "Subtotal - Administrative Overhead"},
                                     {"9", "Pharmacy"},
                                     {"10", "Medical Supplies"},
                                     {"11", "Transportation"},
                                     {"12", "Other General Service (specify)"},
                                     {"13", "Subtotal - Total Overhead"},
                                     {"23", "Physician"},
                                     {"24", "Physician Services Under Agreement"},
                                     {"25", "Physician Assistant"},
                                     {"26", "Nurse Practitioner"},
                                     {"27", "Visiting Registered Nurse"},
                                     {"28", "Visiting Licensed Practical Nurse"},
                                     {"29", "Certified Nurse Midwife"},
                                     {"30", "Clinical Psychologist"},
                                     {"31", "Clinical Social Worker"},
                                     {"32", "Laboratory Technician"},
                                     {"33", "Reg Dietician/Cert DSMT/MNT Educator"},
                                     {"34", "Physical Therapist"},
                                     {"35", "Occupational Therapist"},
                                     {"36", "Other Allied Health Personnel"},
                                     {"37", "Subtotal - Direct Patient Care Services"},
                                     {"47", "Allowable GME Costs"},
                                     {"48", "Pneumococcal Vaccines & Med Supplies"},
                                     {"49", "Influenza Vaccines & Med Supplies"},
                                     {"50", "Subtotal - Reimbursable Pass through Costs"},
                                     {"60", "Medicare Excluded Services"},
                                     {"61", "Diagnostic & Screening Lab Tests"},
                                     {"62", "Radiology - Diagnostic"},
                                     {"63", "Prosthetic Devices"},
                                     {"64", "Durable Medical Equipment"},
                                     {"65", "Ambulance Services"},
                                     {"66", "Telehealth"},
                                     {"67", "Drugs Charged to Patients"},
                                     {"68", "Chronic Care Management"},
                                     {"69", "Other (Specify)"},
                                     {"70", "Subtotal - Other FQHC Services"},
                                     {"77", "Retail Pharmacy"},
                                     {"78", "Nonallowable GME Costs"},
                                     {"79", "Other Nonreimbursable (Specify)"},
                                     {"80", "Subtotal - Nonreimbursable (Specify)"},
                                     {"100", "TOTAL (sum of lines 13,37,50,70 and 80)"}};
// Expected from a period end of 1 January 2024 on.
const ExpectedLine kFrom2024[] = {{"31.1", "Marriage and Family Therapist"},
                                  {"31.11", "Mental Health Counselor"}};
// Expected from a period end of 1 May 2020 on; 30 April 2020 is still without them.
const ExpectedLine kAfterApril2020[] = {{"49.1", "COVID-19 Vaccines & Med Supplies"},
                                        {"49.11", "Monoclonal Antibody Products"}};

// Uses the plainer ReportFixture because these tests decide on the period, or on which tables
// exist, before a table is made.
class WorksheetATable : public ReportFixture {};

TEST_F(WorksheetATable, DefaultLinesFollowThePeriodEnd) {
    struct Case {
        QDate periodEnd;
        bool covidLines, mentalHealthLines;
    };
    // The dates are the last day before and the first day of each of the two changes, so a limit
    // that is off by one day fails.
    for (const Case& c :
         {Case{QDate(2020, 4, 30), false, false}, Case{QDate(2020, 5, 1), true, false},
          Case{QDate(2023, 12, 31), true, false}, Case{QDate(2024, 1, 1), true, true}}) {
        SCOPED_TRACE(c.periodEnd.toString(Qt::ISODate).toStdString());
        // The order matters: the database of the previous case is let go first, then its file is
        // removed, so that MakeTableA finds no table A left over.
        TakeOpenReportDatabase().reset();
        QFile::remove(gCRFPath);
        // MakeTableA takes no argument and goes by this global, so it has to be set before the
        // table is made.
        gFYEnd = ToDateValue(QDateTime(c.periodEnd, QTime(0, 0)));
        OpenEmptyDatabase();
        BuildWorksheetsTable();
        MakeTableA();

        // Keyed by ticks, the map sorts by line number whatever the order of insertion, so the
        // period's extra lines can be added last. Comparing whole maps also catches missing and
        // surplus lines.
        QMap<qint64, QString> expected;
        auto add = [&](const ExpectedLine& e) {
            expected.insert(Currency::parse(QString::fromLatin1(e.line))->ticks(),
                            QString::fromLatin1(e.costCenter).left(40));
        };
        for (const ExpectedLine& e : kEveryPeriod)
            add(e);
        if (c.mentalHealthLines)
            for (const ExpectedLine& e : kFrom2024)
                add(e);
        if (c.covidLines)
            for (const ExpectedLine& e : kAfterApril2020)
                add(e);

        QMap<qint64, QString> actual;
        Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM A ORDER BY LineNum"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const Currency line = rs.Field(QStringLiteral("LineNum")).toCurrency();
            actual.insert(line.ticks(), rs.Field(QStringLiteral("CostCenter")).toText());
            const FieldValue group = rs.Field(QStringLiteral("CCGroup"));
            // Total lines belong to no group and have Null there. Other lines have the number
            // times 100: 31.11 is 311100 ticks and gives 3111.
            if (IsTotalLineA(line))
                EXPECT_TRUE(group.isNull()) << line.toString().toStdString();
            else
                EXPECT_EQ(group.toDouble(), line.ticks() / 100) << line.toString().toStdString();
            // A new table has no amounts at all; zeros appear only once it has been calculated.
            for (int column = 1; column <= 7; ++column)
                EXPECT_TRUE(rs.Field(QStringLiteral("Col_%1").arg(column)).isNull());
        }
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(WorksheetATable, RegistersAndRefusesASecondTable) {
    OpenEmptyDatabase();
    BuildWorksheetsTable();
    MakeTableA();
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT Calc_Lvl FROM Worksheets WHERE Item = 'A'"))
                  .toDouble(),
              13);
    // A name that no default line has, so a second MakeTableA that replaced or refilled the table
    // would be found out.
    gDB->Execute(QStringLiteral("UPDATE A SET CostCenter = 'kept' WHERE LineNum = ?"),
                 {Currency::fromWhole(1)});
    EXPECT_THROW(MakeTableA(), DbError);
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT CostCenter FROM A WHERE LineNum = ?"),
                              {Currency::fromWhole(1)})
                  .toText(),
              QStringLiteral("kept"));
    EXPECT_EQ(GetTotalLinesA(), QStringLiteral(",8,13,37,50,70,80,100"));
}

TEST_F(WorksheetATable, WithoutAnAdjustmentWorksheetTheCalculationStopsNamingIt) {
    OpenEmptyDatabase();
    BuildWorksheetsTable();
    MakeTableA();
    MakeTableA1();
    MakeTableA21p1();
    gDB->Execute(QStringLiteral("UPDATE A SET Col_1 = 10 WHERE LineNum = ?"),
                 {Currency::fromWhole(4)});
    try {
        CalcWorksheetA();
        // Without this the test would pass if nothing were thrown, since the checks in the catch
        // block would be skipped.
        ADD_FAILURE() << "calculated without A-2";
    } catch (const EngineError& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("The report file has no table of Worksheet A-2. Rebuild it with "
                                 "\"ReBuild A Worksheet\" and calculate again."));
    }
    EXPECT_TRUE(gDB->QueryValue(QStringLiteral("SELECT Col_3 FROM A WHERE LineNum = ?"),
                                {Currency::fromWhole(4)})
                    .isNull())
        << "table A is unchanged";
}

class WorksheetACalc : public FamilyAFixture {};

TEST_F(WorksheetACalc, TotalsPostingsAndSubtotals) {
    SetA("1", 1, 1000);
    SetA("9", 2, 10);
    // A sub-line placed after subtotal 8 and before subtotal 13, to see which of the two picks it
    // up.
    gDB->Execute(QStringLiteral("INSERT INTO A (LineNum, CCGroup, CostCenter, Col_1) "
                                "VALUES (?, 1201, 'Sub', 7)"),
                 {Line("12.01")});
    SetA("69", 1, 3);
    // The increase side adds to its line and the decrease side subtracts: 23 gets 500 and 24 gets
    // -500 in column 4.
    AddA1(1, QStringLiteral("A"), Line("23"), 500, Line("24"), 500);
    AddA1(2, QStringLiteral("B"), Line("26"), 0.125, FieldValue::null(), 0);
    // Null and 0 both mean that no line is named, so the 99s are passed over.
    AddA1(3, QStringLiteral("C"), FieldValue::null(), 99, Line("0"), 99); // posts nothing
    gDB->Execute(QStringLiteral("UPDATE A2 SET Col_2 = ? WHERE LineNum = ?"), {250.0, Line("13")});
    gDB->Execute(QStringLiteral("INSERT INTO A21p1 (LineNum, Col_1, Col_6) VALUES (?, ?, ?)"),
                 {Line("1"), Line("47"), -40.0});

    CalcWorksheetA();

    EXPECT_EQ(A("1", 3), 1000);
    EXPECT_EQ(A("2", 3), 0);
    EXPECT_EQ(A("2", 7), 0);
    EXPECT_EQ(A("23", 4), 500);
    EXPECT_EQ(A("24", 4), -500);
    EXPECT_EQ(A("24", 7), -500);
    EXPECT_EQ(A("26", 4), 0.125);
    EXPECT_EQ(A("37", 4), 0.125);
    // 250 from A2 and -40 from A21p1 make 210.
    EXPECT_EQ(A("47", 6), 210); // A-2 line 13 and A-2-1 Part I both point at 47
    EXPECT_EQ(A("50", 7), 210);
    EXPECT_EQ(A("8", 1), 1000);
    EXPECT_EQ(A("13", 1), 1007); // 12.01 belongs to 13, not to 8
    EXPECT_EQ(A("13", 2), 10);
    EXPECT_EQ(A("70", 1), 3);
    EXPECT_EQ(A("80", 1), 0);
    // A subtotal over lines without amounts is stored as 0 and not left Null.
    EXPECT_FALSE(Cell(QStringLiteral("A"), "80", QStringLiteral("Col_1")).isNull());
    for (int column = 1; column <= 7; ++column)
        EXPECT_EQ(A("100", column), A("13", column) + A("37", column) + A("50", column) +
                                        A("70", column) + A("80", column))
            << column;
    EXPECT_EQ(Cell(QStringLiteral("A"), "12.01", QStringLiteral("CCGroup")).toDouble(), 1201);

    // Idempotent: a second run changes nothing.
    const auto snapshot = [&] {
        // Reads the columns by position, so the comparison takes in the whole row, CCGroup and
        // names included.
        QStringList rows;
        Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM A ORDER BY LineNum"));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.FieldCount(); ++i)
                cells << rs.Field(i).toText();
            rows << cells.join(u'|');
        }
        return rows;
    };
    const QStringList first = snapshot();
    CalcWorksheetA();
    EXPECT_EQ(snapshot(), first);
}

// Postings to one line each add to the amount as the line shows it after the ones before
// (a number read to 15 digits), in the order of their rows: A-1's to column 4 before column 5
// is taken from it, A-2's and A-2-1 Part I's to column 6 after. A sum that is not a number is
// stored as Null, and the next posting starts from 0.
TEST_F(WorksheetACalc, PostingsToOneLineAddUpInTheirOrder) {
    SetA("23", 1, 1);
    AddA1(1, QStringLiteral("A"), Line("23"), 0.1, Line("23"), 0.7);
    AddA1(2, QStringLiteral("B"), Line("23"), 0.2, FieldValue::null(), 0);
    AddA1(3, QStringLiteral("C"), Line("23"), 0.3, FieldValue::null(), 0);
    const double infinity = std::numeric_limits<double>::infinity();
    AddA1(4, QStringLiteral("D"), Line("24"), infinity, Line("24"), infinity);
    AddA1(5, QStringLiteral("E"), Line("24"), 5, FieldValue::null(), 0);
    gDB->Execute(QStringLiteral("UPDATE A2 SET Col_4 = ?, Col_2 = 0.25 WHERE LineNum = ?"),
                 {Line("23"), Line("13")});
    gDB->Execute(QStringLiteral("INSERT INTO A21p1 (LineNum, Col_1, Col_6) VALUES (?, ?, ?)"),
                 {Line("1"), Line("23"), 0.5});

    CalcWorksheetA();

    // 0.1 - 0.7 shows as -0.6, + 0.2 as -0.4, + 0.3; not 0.1 + 0.2 + 0.3 - 0.7 in one sum.
    EXPECT_EQ(A("23", 4), -0.10000000000000003);
    // Column 5 is worked out from the stored -0.10000000000000003. With the -0.1 that it shows as,
    // the result would be 0.9.
    EXPECT_EQ(A("23", 5), 0.8999999999999999);
    EXPECT_EQ(A("23", 6), 0.75);
    EXPECT_EQ(A("23", 7), 0.8999999999999999 + 0.75);
    // Had the value that is not a number been kept, adding 5 to it could not have given 5.
    EXPECT_EQ(A("24", 4), 5);
}

// A subtotal is the sum of its lines read back to fifteen significant digits of the sum
// itself, at every size: 315637.09 - 360242.91 is -44605.819999999949 as a double and reads
// -44605.8199999999 (not -44605.82), an amount of 12345678901234.56 reads 12345678901234.6.
TEST_F(WorksheetACalc, SubtotalsReadFifteenDigitsOfTheSumAtEverySize) {
    SetA("1", 1, 315637.09);
    SetA("2", 1, -360242.91);
    SetA("23", 1, 12345678901234.56);

    CalcWorksheetA();

    EXPECT_EQ(A("8", 1), -44605.8199999999);
    EXPECT_EQ(A("13", 1), -44605.8199999999);
    EXPECT_EQ(A("37", 1), 12345678901234.6);
    EXPECT_EQ(A("37", 3), 12345678901234.6);
    // The total adds the subtotals as already rounded: 12345678901234.6 - 44605.82 is
    // 12345678856628.78 and reads .8 at the end. With the unrounded .56 it would be
    // 12345678856628.74 and read .7.
    EXPECT_EQ(A("100", 1), 12345678856628.8);
}

TEST_F(WorksheetACalc, ReportsReferencesToMissingLines) {
    AddA1(1, QStringLiteral("A"), Line("45"), 100, Line("24"), 100);
    AddA1(2, QStringLiteral("B"), Line("23"), 5, Line("46"), 5);
    gDB->Execute(QStringLiteral("UPDATE A2 SET Col_4 = ?, Col_2 = 1 WHERE LineNum = ?"),
                 {Line("44"), Line("3")});
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Invalid Increase Cost Center (45 in Worksheet A-1."))
        .expect(QStringLiteral("Invald Decrease Cost Center in Worksheet A-1."))
        .expect(QStringLiteral("Invalid Increase Cost Center (44 in Worksheet A-2."));
    // A bad reference is reported and skipped and the calculation goes on, unlike a missing table,
    // which stops it.
    CalcWorksheetA();
    EXPECT_EQ(A("24", 4), -100); // the row's other side is still posted
    EXPECT_EQ(A("23", 4), 5);
    for (const MessageBoxRequest& box : boxes.shown())
        EXPECT_EQ(box.style, vb::OKOnly);
}

// A reference Currency cannot hold names no line of A: the largest amount of an A-1 line
// column (its double is beyond the range), 1e300 in a file whose A-2-1 column keeps doubles.
TEST_F(WorksheetACalc, ReferencesBeyondCurrencysRangeNameNoLine) {
    // Doubles of this size are 0.125 apart, so 922337203685477.5807 becomes 922337203685477.625,
    // more than Currency can hold. Converting it back must not overflow into some other line
    // number.
    const FieldValue largest(Currency::fromTicks(std::numeric_limits<int64_t>::max()));
    AddA1(1, QStringLiteral("A"), largest, 100, Line("24"), 100);
    // The table is made anew because a Currency column could not store 1e300.
    gDB->DropTable(QStringLiteral("A21p1"));
    TableDef doubles(QStringLiteral("A21p1"));
    // Held in a variable so that the definition outlives the loop over its fields.
    const TableDef made = TableDefA21p1();
    // Copies the definition field by field and changes only the type of Col_1, so the calculation
    // finds the columns it expects.
    for (const FieldDef& f : made.fields())
        doubles.field(f.name, f.name == u"Col_1" ? DaoType::Double : f.type, f.size);
    gDB->CreateTable(doubles);
    gDB->Execute(QStringLiteral("INSERT INTO A21p1 (LineNum, Col_1, Col_6) VALUES (?, ?, ?)"),
                 {Line("1"), 1e300, 40.0});
    ScriptedMessageBoxes boxes;
    boxes
        .expect(
            QStringLiteral("Invalid Increase Cost Center (922337203685477.5807 in Worksheet A-1."))
        .expect(QStringLiteral("Invalid Increase Cost Center (1E+300 in Worksheet A-2-1 Part 2."));
    CalcWorksheetA();
    EXPECT_EQ(boxes.shown().size(), 2u);
    // The entry with the unusable increase line still posts its decrease side.
    EXPECT_EQ(A("24", 4), -100);
}

class WorksheetA1Calc : public FamilyAFixture {
protected:
    QStringList Entries() {
        QStringList rows;
        Recordset rs = gDB->OpenSnapshot(
            QStringLiteral("SELECT LineNum, Col_1, Explanation FROM A1 ORDER BY LineNum"));
        // Null explanations print as <null> to set them apart from empty ones, while a missing
        // code prints as nothing, hence the two spaces in "100  TOTAL". Passing the three texts to
        // one arg call keeps a percent sign in the data from being taken for a placeholder.
        for (; !rs.Eof(); rs.MoveNext())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(rs.Field(0).toText(), rs.Field(1).toText(),
                             rs.Field(2).isNull() ? QStringLiteral("<null>")
                                                  : rs.Field(2).toText());
        return rows;
    }
};

TEST_F(WorksheetA1Calc, NewTableGetsZeroTotalsOnly) {
    CalcWorksheetA1();
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("100  TOTAL RECLASSIFICATIONS")});
    // With no entries the totals row gets 0.
    EXPECT_EQ(Cell(QStringLiteral("A1"), "100", QStringLiteral("Col_4")).toDouble(), 0);
}

// The two A entries move ahead of B and the rows are numbered again from 1. Each code keeps one
// explanation, on the first row of its group: Zebra stays and Apple is dropped.
TEST_F(WorksheetA1Calc, ResequencesByCodeAndKeepsOneExplanation) {
    AddA1(1, QStringLiteral("B"), Line("1"), 1, Line("2"), 1, QStringLiteral("Bee"));
    AddA1(2, QStringLiteral("A"), Line("1"), 2, Line("2"), 2, QStringLiteral("Apple"));
    AddA1(3, QStringLiteral("A"), Line("1"), 3, Line("2"), 3, QStringLiteral("Zebra"));
    AddA1(4, QString(), Line("1"), 50, Line("2"), 50); // never coded: deleted
    CalcWorksheetA1();
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("1 A Zebra"), QStringLiteral("2 A <null>"),
                                      QStringLiteral("3 B Bee"),
                                      QStringLiteral("100  TOTAL RECLASSIFICATIONS")}));
    // 1 + 2 + 3; the deleted entry's 50 must not be counted.
    EXPECT_EQ(Cell(QStringLiteral("A1"), "100", QStringLiteral("Col_4")).toDouble(), 6);
    EXPECT_EQ(Cell(QStringLiteral("A1"), "100", QStringLiteral("Col_7")).toDouble(), 6);
}

TEST_F(WorksheetA1Calc, ExactCodeComparisonStartsNewGroups) {
    AddA1(5, QStringLiteral("a"), Line("1"), 1, Line("2"), 1, QStringLiteral("x1"));
    AddA1(6, QStringLiteral("A"), Line("1"), 1, Line("2"), 1, QStringLiteral("x2"));
    // An empty code is not the same as no code: this entry stays, whereas one with a Null code is
    // deleted.
    AddA1(7, QString(""), Line("1"), 1, Line("2"), 1, QStringLiteral("empty code"));
    CalcWorksheetA1();
    const QStringList rows = Entries();
    // Three entries and the totals row. It is fatal because the lines below index into the list.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], QStringLiteral("1  <null>")); // "" sorts first and matches the start
    // "A" sorts before "a" although its entry had the higher number. A comparison that ignored
    // case would put both in one group and leave only one explanation.
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("x2")));
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral("x1"))); // "a" and "A" differ: both keep theirs
}

} // namespace
