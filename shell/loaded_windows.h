#pragma once
// The program's loaded windows, which the main window's activation step and the window
// framework search by name and caption. A window is loaded from its creation until it is
// closed or destroyed; every window of the program is named "frm<Purpose>", and a name
// that begins, in any case, with "frmView" or "frmEdit" marks a worksheet window (the Edit
// Check Results window frmViewError counts as a view window), so no dialog bears them.

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// Every loaded window named "frm...", oldest first (windows first noticed by the same
// call are ordered by name). A window that was closed no longer counts, though its
// deletion may still be pending; one merely hidden still does.
QList<QWidget*> LoadedWindows();

// The last loaded window whose name, or whose caption, equals the text (names compared
// without regard to case); null when none.
QWidget* FindLoadedWindow(const QString& name);
QWidget* FindLoadedWindowByCaption(const QString& caption);

// Closes the loaded windows that `chosen` picks, newest first. A close may open a box, under
// which events run and windows go: a window that went meanwhile is skipped. The splash
// window, which closes itself, is never closed here. With stopAtRefusal the closing ends at
// the first window that refuses (it told the user why). True when none refused.
bool CloseLoadedWindows(const std::function<bool(const QWidget* window)>& chosen,
                        bool stopAtRefusal = false);

// Whether a window of that name is one of the program's ("frm...", any case).
bool IsProgramWindowName(const QString& name);

enum class WindowRole {
    Main,    // frmMain
    View,    // frmView...
    Edit,    // frmEdit...
    Passive, // the messages window (frmBatch...) and the splash window
    Dialog,  // any other window
};

// The role a window plays by its name, judged on its first seven characters.
WindowRole WindowRoleOfName(const QString& name);
inline bool IsWorksheetWindowName(const QString& name) {
    const WindowRole role = WindowRoleOfName(name);
    return role == WindowRole::View || role == WindowRole::Edit;
}
