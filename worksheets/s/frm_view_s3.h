#pragma once
// The view windows of worksheet S-3: Part I (visits), Part II (contract labor and benefit
// cost) and Part III (full-time equivalents, with the hours of the work week on line 0).
// One window class laid out by its part; each part prints its own file.

#include "shell/worksheet_window.h"

class frmViewS3 : public WorksheetWindow {
    Q_OBJECT
public:
    struct Layout {
        const char* code;
        const char* query;
        int otherWidth;
        int headLines;
        QList<HeadingEntry> headings;
        void (*print)(int fileNumber);
    };

protected:
    explicit frmViewS3(const Layout& layout);
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void PrintWorksheet() override;

private:
    const Layout& layout_;
};

class frmViewS3p1 : public frmViewS3 {
    Q_OBJECT
public:
    frmViewS3p1();
};

class frmViewS3p2 : public frmViewS3 {
    Q_OBJECT
public:
    frmViewS3p2();
};

// Line 0, the hours of the work week, has no contract or total column: their headings are
// cleared while it is the current line.
class frmViewS3p3 : public frmViewS3 {
    Q_OBJECT
public:
    frmViewS3p3();

protected:
    void RowColChange() override;
};
