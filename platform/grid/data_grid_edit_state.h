#pragma once
// The grid's edit cycle: where an entry typed into a cell stands, and the inputs that reach
// it. DataGrid::route decides, in one place, what each input does from what the cycle
// holds.

#include <QAbstractItemDelegate>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QLineEdit;

enum class EditInput {
    TypeIntoCell, // a character, F2 or a double click on a cell
    EditorKey,    // an arrow key or F2 typed into the open editor
    GridKey,      // a key in the grid outside the editor
    LeaveCell,    // a click or a move key takes the current cell from a cell
    CloseEditor,  // the editor's own key or focus loss ends the entry
    MoveRow,      // the window moves the current row
    LeaveWindow,  // the window loses activation
    CloseWindow,  // the window is closed
    Reload,       // the data control read its rows again
    UpdateRecord, // the window asks for the pending row to be written
    RunAfter,     // an action asked to run after the running commit (a reload, a close)
    CommitEnded,  // a commit, a row write or a move that held what waits ended
};

struct EditEvent {
    EditEvent(EditInput in, const QModelIndex& at = {}) : input(in), cell(at) {}
    EditInput input;
    QModelIndex cell;                // TypeIntoCell: typed into; LeaveCell: being left
    const QWidget* editor = nullptr; // CloseEditor: the editor ending
    bool editable = false;           // TypeIntoCell: the cell takes entries
    bool typesCharacter = false;     // TypeIntoCell: the key types a visible character
    bool opensEditor = false;        // TypeIntoCell: the trigger opens an editor in this grid
    bool opensText = false;          // TypeIntoCell, EditorKey: F2 opens the text
    bool followsTab = false;         // TypeIntoCell: a Tab out of an entry moved to the cell
    bool textTooLong = false;        // TypeIntoCell: the editor cannot hold the cell's text
    bool alongRow = false;           // EditorKey: Left or Right, with no modifier
    bool acrossRows = false;         // EditorKey: Up or Down, with no modifier
    bool tabbed = false;             // CloseEditor: ended by Tab or Shift+Tab
    bool leavesGrid = false;         // CloseEditor, GridKey: the Tab leaves the grid
    bool escape = false;             // GridKey: Escape
};

enum class EditAction {
    None,             // nothing to do
    Pass,             // the view's own handling (or the move, the close, the action) goes on
    Beep,             // the cell takes no entry: a beep, and the view's own handling
    StartEdit,        // the editor opens once the window's BeforeColEdit allows it, for an entry
                      // typed over the cell's value
    StartEditInPlace, // the same, on the cell's text, to be edited in place
    EditInPlace,      // the entry's text is edited in place from now on
    KeepLongText,     // no editor opens on a text it cannot hold; the user is told
    MoveCell,         // the entry ends and the key moves on from the cell, as in the grid
    CommitEntry,      // the entry is committed and its editor closed first
    DropEntry,        // the editor goes without its entry
    DropEdits,        // the row's edits are dropped
    Stay,             // the user stays in the cell (or on the row); nothing is written
    LeaveGrid,        // the focus goes to the window's next (previous) control
    Wait,             // runs once the running commit or row write has ended
    Save,             // the pending row is written
};

// What the edit cycle holds: the editor, the refused entry, the work that
// waits for a commit's end.
struct EditCycle {
    QPointer<QLineEdit> editor;
    int column = -1;
    QPersistentModelIndex cell;
    // The editor's text is edited in place (F2): Left and Right move within it. Otherwise it
    // holds an entry typed over the cell's value (opened by a key, Tab or a double click, with
    // the value selected), which they end.
    bool inPlace = false;
    // The editor opened empty over a text it cannot hold: the cell keeps its text until the
    // entry has one of its own.
    bool overLongText = false;
    QPointer<QWidget> refusedEditor;   // the editor whose last entry its column's check refused
    QPersistentModelIndex refusedCell; // its cell, until the event that ended it is over
    int commits = 0;                   // commits of the editor running (nested: a handler's own)
    int restoring = 0; // the current cell being put back (a refused entry, a row not written)
    bool refocusAfterReload = false; // the editor going with the reset had the focus
    int holds = 0;       // moves of the current cell (or their keys) running: what waits runs after
    bool saving = false; // the grid writes the row (a move, the window's activation or close)
    // An editor is being closed: hidden with the focus of a window that is no longer active, it
    // would pass the focus on as Tab does, moving the current cell.
    bool closing = false;
    // What waits for the running commit or row write to end.
    QPointer<QWidget> closeWaiting;
    QAbstractItemDelegate::EndEditHint closeHint = QAbstractItemDelegate::NoHint;
    bool saveWaiting = false;
    std::vector<std::pair<QString, std::function<void()>>> actionsWaiting;
};
