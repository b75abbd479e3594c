#include "worksheets/bef/frm_bp1_headings.h"

namespace {
// The 2024 list has exactly this many columns.
constexpr int kHeadingEntries = 18;
}

// Positions matter to callers: the edit window counts on Col_7 to Col_10 standing at 9 to 12 of
// the earlier list. The lists are static, so the returned reference stays valid.
const QList<Bp1GridColumn>& Bp1ViewColumns(bool iopLayout) {
    static const QList<Bp1GridColumn> earlier{
        {"LineNum", "", "Line #"},
        {"Positions", "", "Positions"},
        {"Col_0", "", "From Wkst A, Col.7, line:"},
        {"Col_1", "1", "Direct Cost"},
        {"Col_2", "2", "Total Medical & Mental Health Visits"},
        {"Col_3", "3", "Other Direct Care Cost & Pharmacy Cost"},
        {"Col_4", "4", "General Service Cost"},
        {"Col_5", "5", "Total Cost"},
        {"Col_6", "6", "Average Cost Per Visit"},
        {"Col_7", "7", "Medical Visits"},
        {"Col_8", "8", "Mental Health Visits"},
        {"Col_9", "9", "Medicare Medical Visits"},
        {"Col_10", "10", "Medicare Mental Health Visits"},
        {"Col_11", "11", "Medical Cost"},
        {"Col_12", "12", "Mental Health Cost"},
    };
    // The IOP columns stand at 11, 14 and 17, which moves the columns after them: Col_9 is at 12
    // here and at 11 in the earlier list.
    static const QList<Bp1GridColumn> iop{
        {"LineNum", "", "Line #"},
        {"Positions", "", "Positions"},
        {"Col_0", "", "From Wkst A, Col.7, line:"},
        {"Col_1", "1", "Direct Cost"},
        {"Col_2", "2", "Total Medical, Mental Health & IOP Visits"},
        {"Col_3", "3", "Other Direct Care Cost & Pharmacy Cost"},
        {"Col_4", "4", "General Service Cost"},
        {"Col_5", "5", "Total Cost"},
        {"Col_6", "6", "Average Cost Per Visit"},
        {"Col_7", "7", "Medical Visits"},
        {"Col_8", "8", "Mental Health Visits (Non IOP)"},
        {"Col_801", "8.01", "IOP Visits"},
        {"Col_9", "9", "Medicare Medical Visits"},
        {"Col_10", "10", "Medicare Mental Health Visits (Non IOP)"},
        {"Col_1001", "10.01", "Medicare IOP Visits"},
        {"Col_11", "11", "Medical Cost"},
        {"Col_12", "12", "Mental Health Cost (Non IOP)"},
        {"Col_1201", "12.01", "IOP Costs"},
    };
    return iopLayout ? iop : earlier;
}

QString Bp1FieldList(const QList<Bp1GridColumn>& columns) {
    QStringList fields;
    for (const Bp1GridColumn& column : columns)
        fields << QString::fromLatin1(column.field);
    return fields.join(QStringLiteral(", "));
}

QList<WorksheetWindow::HeadingEntry> Bp1Headings(const QList<Bp1GridColumn>& columns) {
    QList<WorksheetWindow::HeadingEntry> headings;
    for (const Bp1GridColumn& column : columns)
        headings.append({QString::fromLatin1(column.number), QString::fromLatin1(column.caption)});
    // The earlier layout has 15 columns and gets three blank entries. A longer list would not be
    // cut.
    while (headings.size() < kHeadingEntries)
        headings.append(WorksheetWindow::HeadingEntry());
    return headings;
}
