// The edit-check run: its order, the Error table, levels, and what a failure leaves.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "shell/progress_line.h"
#include "tests/editchecks/edit_check_fixture.h"
#include "tests/support/test_responder.h"

#include <set>

namespace {

// Runs the edit checks on the fixture's report and compares the rows they leave in the Error
// table, and the level they return, with fixed texts. The untouched report gives the clean row
// alone, so a test spoils a few cells with SetCell and the expected rows follow from those cells.
// Findings makes a run and hands back the rows, with the level through its pointer. Other tests
// break the database itself, by a dropped table, a deleted row or a foreign Error table, to see
// what a run does when a step or the recording fails. Two plain tests need no report.
const ErrorRow kCleanRow{" ", " ", "No errors found"};

TEST(EditCheckRunOrder, TwentyStepsEachWithItsRoutine) {
    // A step is known by its number, not its name: EditCheckS1p1 stands at both 3 and 4.
    const char* const names[] = {"CheckNumericFieldWidths",
                                 "EditCheckSp1",
                                 "EditCheckS1p1",
                                 "EditCheckS1p1",
                                 "EditCheckS1p1Questions",
                                 "EditCheckS1p2",
                                 "EditCheckS2",
                                 "EditCheckS3",
                                 "EditCheckA",
                                 "EditCheckA1",
                                 "EditCheckBp1",
                                 "EditCheckB1",
                                 "EditCheckBp1Visits",
                                 "EditCheckE",
                                 "EditCheckSpecifyLines",
                                 "EditCheckNegativeAmounts",
                                 "EditCheckPeriodLength",
                                 "EditCheckS2Contacts",
                                 "EditCheckE1",
                                 "EditCheckF1"};
    const auto& order = EditCheckRunOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        // Numbers start at 1, so EditCheckE at index 13 is step 14, the number a failure message
        // shows.
        EXPECT_EQ(order[i].order, static_cast<int>(i) + 1);
        EXPECT_STREQ(order[i].name, names[i]);
        EXPECT_NE(order[i].routine, nullptr) << order[i].name;
    }
}

TEST(EditCheckMessages, LineNumbersInTheirShortestForm) {
    EXPECT_EQ(LineText(Line("5")), "5");
    EXPECT_EQ(LineText(Line("14.01")), "14.01");
    // Only trailing zeros go: 12.10 becomes 12.1, while 14.01 keeps its inner zero.
    EXPECT_EQ(LineText(Line("12.10")), "12.1");
}

using EditCheckRunTests = EditCheckReport;

TEST_F(EditCheckRunTests, CleanReportGetsOneRowAndASecondRunTheSame) {
    ASSERT_FALSE(gDB->TableExists("Error")); // the first run makes it
    // No run is expected to give -1, so a level left unset would show.
    int level = -1;
    EXPECT_EQ(Findings(&level), std::vector<ErrorRow>{kCleanRow});
    EXPECT_EQ(level, 0);
    EXPECT_EQ(Findings(&level), std::vector<ErrorRow>{kCleanRow});
    EXPECT_EQ(level, 0);
    // Text(16), Text(5) and Memo, each taking a zero-length text; no key.
    const QList<FieldDef> fields = gDB->Fields("Error");
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].name, "Level");
    EXPECT_EQ(fields[0].type, DaoType::Text);
    EXPECT_EQ(fields[0].size, 16);
    EXPECT_EQ(fields[1].name, "Code");
    EXPECT_EQ(fields[1].size, 5);
    EXPECT_EQ(fields[2].type, DaoType::Memo);
    for (const FieldDef& field : fields)
        EXPECT_TRUE(field.allowZeroLength) << field.name.toStdString();
    EXPECT_TRUE(gDB->Indexes("Error").isEmpty());
}

TEST_F(EditCheckRunTests, UnchangedFindingsAreNotWrittenAgainOthersAreRowsFromOne) {
    SetCell("F1", "33", "Col_2", FieldValue::null());
    SetCell("A", "5", "Col_1", -100.0);
    const std::vector<ErrorRow> first = Findings();
    ASSERT_EQ(first.size(), 2u);
    // Error has no key of its own, so SQLite's implicit rowid is what tells the rows' places.
    const auto rowids = [] {
        std::vector<int> ids;
        for (Recordset rows = gDB->OpenSnapshot("SELECT rowid FROM Error ORDER BY rowid");
             !rows.Eof(); rows.MoveNext())
            ids.push_back(static_cast<int>(rows.Field(0).toDouble()));
        return ids;
    };
    // SQLite's total_changes() counts every row inserted, updated or deleted on this connection. A
    // rewrite with equal texts would raise it although the rows read the same, so comparing rows
    // alone could not show that the table was left as it was.
    const auto changes = [] { return gDB->QueryValue("SELECT total_changes()").toDouble(); };
    // The same findings again: the table is not written.
    const double before = changes();
    EXPECT_EQ(Findings(), first);
    EXPECT_EQ(changes(), before);
    // The same texts under other rowids, or a finding more: written anew from rowid 1.
    gDB->Execute("UPDATE Error SET rowid = rowid + 10");
    // The shift made the rows 11 and 12. Their texts still match, so the return to 1 and 2 shows
    // that a run compares the rowids too.
    EXPECT_EQ(Findings(), first);
    EXPECT_EQ(rowids(), (std::vector<int>{1, 2}));
    SetCell("Sp1", "4", "Col_1", "Low");
    const std::vector<ErrorRow> third = Findings();
    ASSERT_EQ(third.size(), 3u);
    // The new finding takes row 1 and moves the old first row to second place: rows stand in run
    // order, not in the order the faults arose.
    EXPECT_EQ(third[1], first[0]);
    EXPECT_EQ(rowids(), (std::vector<int>{1, 2, 3}));
    // A finding fewer, and a text that differs in case alone.
    SetCell("Sp1", "4", "Col_1", "F");
    gDB->Execute("UPDATE Error SET Code = lower(Code) WHERE rowid = 2");
    EXPECT_EQ(Findings(), first);
    EXPECT_EQ(rowids(), (std::vector<int>{1, 2}));
}

TEST_F(EditCheckRunTests, PotentialErrorsGiveTwoAndANonFatalOneThree) {
    // A null amount is reported with the text for zero.
    SetCell("F1", "33", "Col_2", FieldValue::null());
    const ErrorRow netIncome{"Potential Error", "2000F",
                             "Worksheet F-1: Line 33, Column 2 must not be zero."};
    int level = -1;
    EXPECT_EQ(Findings(&level), std::vector<ErrorRow>{netIncome});
    EXPECT_EQ(level, 2);

    // A non-fatal finding before the potential one; its quotes stored as written.
    SetCell("Sp1", "4", "Col_1", "Low");
    const ErrorRow utilization{
        "Non-Fatal Error", "KSI",
        "Worksheet S Part I: When Line 4 is not \"F\" and not \"V\", ECR files are not permitted."};
    // The potential error comes last and yet the level is 3: the gravest finding decides, not the
    // latest.
    EXPECT_EQ(Findings(&level), (std::vector<ErrorRow>{utilization, netIncome}));
    EXPECT_EQ(level, 3);
}

TEST_F(EditCheckRunTests, OneFaultPerStepInRunOrder) {
    // The one fault here that is no cell value: the period now ends 27 days after it starts.
    gFYEnd = gFYStart + 27;
    SetCell("Bp1", "1", "Col_7", 123456789012.0); // widths, and line 1's visit sum
    SetCell("Sp1", "4", "Col_1", "N");
    SetCell("S2", "1", "Col_1", "");
    SetCell("S3p3", "16", "Col_3", Line("0"));
    SetCell("A", "100", "Col_2", 0.0);
    SetCell("A1", "100", "Col_4", 5.0);
    SetCell("B1", "13", "Col_1", 5.0);
    SetCell("Bp1", "11", "Col_2", 7.0);
    SetCell("E", "1", "Col_1", 100.0);
    SetCell("A", "12", "Col_2", 5000.0);
    SetCell("A", "5", "Col_1", -100.0);
    SetCell("S2", "18", "Col_1", FieldValue::null());
    SetCell("E1", "3.01", "Amount", 5.0);
    SetCell("F1", "33", "Col_2", FieldValue::null());
    int level = -1;
    const std::vector<ErrorRow> rows = Findings(&level);
    std::vector<QString> codes;
    for (const ErrorRow& row : rows)
        codes.push_back(row.code);
    // The codes follow the run order, not the order of the calls above. KSI stands three times and
    // 1000E twice, so a code alone does not identify a finding; its place in the list matters as
    // well.
    EXPECT_EQ(codes, (std::vector<QString>{"1090", "KSI", "1400S", "1500S", "1000A", "1120A",
                                           "1010B", "1050B", "1020B", "1000E", "1000E", "KSI",
                                           "2000", "1036", "2220S", "KSI", "2000F"}));
    EXPECT_EQ(level, 3);
}

TEST_F(EditCheckRunTests, AFailedStepIsRecordedAndTheRunGoesOn) {
    // Two steps need this table, so dropping it gives two failure rows, for steps 14 and 15.
    gDB->DropTable("E");
    SetCell("F1", "33", "Col_2", FieldValue::null());
    // An amount without a description breaks a rule of step 15 that does not need worksheet E. Its
    // row below shows that a failure ends only its own group of rules, not the whole step.
    SetCell("F1", "5", "Col_1", 10.0);
    int level = -1;
    const std::vector<ErrorRow> rows = Findings(&level);
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& [row, step] :
         {std::pair{0, "14 (worksheet E)"}, std::pair{1, "15 (the described lines)"}}) {
        EXPECT_EQ(rows[row].level, "Non-Fatal Error");
        EXPECT_EQ(rows[row].code, "KSI");
        // Only the start is compared; the reason after the colon is left open.
        EXPECT_TRUE(rows[row].message.startsWith(QStringLiteral("Edit check step %1 could not be "
                                                                "completed: ")
                                                     .arg(step)))
            << rows[row].message.toStdString();
    }
    // The groups after the failed one, and the later steps, still apply.
    EXPECT_EQ(rows[2].message,
              "Worksheet F1:  Line 5 must contain a description when values are present.");
    EXPECT_EQ(rows[3].code, "2000F");
    EXPECT_EQ(level, 3);
}

TEST_F(EditCheckRunTests, DirectoryRowsWithoutAKnownTableArePassedOver) {
    // A table the directory lists that is gone, and a code no worksheet bears (its table
    // there, but never named in SQL).
    RecordWorksheetAction("B1", "Make", 15);
    // The amount is negative and as wide as the one that breaks the width rule in
    // OneFaultPerStepInRunOrder, so a step that read this table would have something to report.
    // The clean row shows that none did.
    gDB->CreateTable(TableDef("Bx").currency("LineNum").dbl("Col_1"));
    gDB->Execute("INSERT INTO Bx (LineNum, Col_1) VALUES (?, ?)",
                 {Line("1"), FieldValue(-123456789012.0)});
    gDB->Execute("INSERT INTO Worksheets (Item, ItemName, Calc_Lvl) VALUES ('Bx', 'Bx', 1)");
    EXPECT_EQ(Findings(), std::vector<ErrorRow>{kCleanRow});
}

TEST_F(EditCheckRunTests, AMissingRowNamesItsWorksheetAndLine) {
    // A null in this line's column 2 is a potential error with level 2. Without the row the rule
    // cannot be applied at all, which counts as a failed step: non-fatal, level 3.
    gDB->Execute("DELETE FROM F1 WHERE LineNum = ?", {Line("33")});
    int level = -1;
    EXPECT_EQ(Findings(&level),
              std::vector<ErrorRow>({{"Non-Fatal Error", "KSI",
                                      "Edit check step 20 (worksheet F-1) could not be "
                                      "completed: Worksheet F-1 has no line 33."}}));
    EXPECT_EQ(level, 3);
}

TEST_F(EditCheckRunTests, AnErrorTableThatCannotBeWrittenIsShownInABox) {
    // A table of that name from elsewhere, without the run's columns.
    gDB->CreateTable(TableDef("Error").text("Level", 16).allowZeroLength());
    gDB->Execute("INSERT INTO Error (Level) VALUES ('kept')");
    ScriptedMessageBoxes boxes;
    boxes.expect("The edit checks could not record their findings");
    // The report itself has no fault; the 3 comes from the failed recording, so a caller cannot
    // mistake the outcome for a clean run.
    EXPECT_EQ(RunEditChecks(), 3);
    // The failed write must leave the earlier contents in place, not an emptied table.
    EXPECT_EQ(gDB->QueryValue("SELECT Level FROM Error").toText(), "kept");
}

TEST_F(EditCheckRunTests, ProgressLineShownThenHiddenAndTheResultsShownOnce) {
    // All three callbacks write to one list, so their order among each other is tested as well.
    // Nothing is put between "show" and the text, so the blank in the expected entry belongs to
    // the progress text itself.
    QStringList events;
    const ProgressLineHooks previous =
        SetProgressLineHooks({[&events](const QString& text) { events << "show" + text; },
                              [&events] { events << "hide"; }});
    // Counting the rows inside the handler shows that the table is already written when the
    // results are shown.
    SetEditCheckResultsHandler(
        [&events] { events << "results:" + QString::number(ErrorRows().size()); });
    RunEditChecks();
    // The handler and the hooks hold references to the local list, so they must be gone before the
    // test returns.
    SetEditCheckResultsHandler({});
    SetProgressLineHooks(previous);
    EXPECT_EQ(events, QStringList({"show Performing Edit Checks", "hide", "results:1"}));
}

} // namespace
