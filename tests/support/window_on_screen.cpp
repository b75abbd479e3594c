/*
 * Checks that a shown window can be used on its screen, and looks at or closes its X window as a
 * window manager would. The usability check waits for the frame to settle, then goes through
 * wrapped labels, grids, buttons and line edits, adding a test failure for each fault it finds.
 * The X helpers share the application's own xcb connection, so they need the xcb platform. The
 * last check tests the label measurement itself against sizes worked out by hand.
 */
#include "tests/support/window_on_screen.h"

#include "platform/grid/data_grid.h"
#include "shell/screen_fit.h"
#include "tests/support/window_manager_ready.h"
#include "tests/support/window_test_helper.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace wintest {

namespace {

std::string Name(const QWidget* window) {
    return (window->objectName() + QStringLiteral(" \"") + window->windowTitle() +
            QStringLiteral("\""))
        .toStdString();
}

// Position, then size: a rectangle at 10,20 that is 300 wide and 200 high reads "10,20 300x200".
std::string Text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// The outer geometry once the window manager has framed and placed the window: unchanged
// over a few rounds of events.
QRect SettledFrame(QWidget* window) {
    // Five readings in a row must equal the one before; a single change starts the count again.
    // The result of the wait is not looked at, so a window that never settles yields its last
    // reading.
    QRect last;
    int steady = 0;
    WaitUntil(
        [&] {
            const QRect now = window->frameGeometry();
            steady = now == last ? steady + 1 : 0;
            last = now;
            return steady >= 5;
        },
        2000);
    return last;
}

// Adds a failure for each cut heading and for a missing row rather than stopping at the first, so
// one run names them all. A grid without a model or without rows passes.
bool GridUsable(const DataGrid* grid, const std::string& where) {
    bool ok = true;
    const QHeaderView* header = grid->horizontalHeader();
    // Each heading's lines that hold text (the blank ones below, as an empty column number,
    // need no room) in the header's font at the column's width.
    for (int section = 0; !header->isHidden() && section < header->count(); ++section) {
        if (header->isSectionHidden(section) || !grid->model())
            continue;
        QString text =
            grid->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        // Carriage returns count as line breaks, and trailing breaks and blanks go: "No\r \r"
        // becomes "No\n \n" and then "No", which needs one line.
        text.replace(u'\r', u'\n');
        while (text.endsWith(u'\n') || text.endsWith(u' '))
            text.chop(1);
        // The 10000 px only leave room to grow; wrapping at the section's width decides the height
        // that comes back.
        const int needed = header->fontMetrics()
                               .boundingRect(QRect(0, 0, header->sectionSize(section), 10000),
                                             Qt::AlignCenter | Qt::TextWordWrap, text)
                               .height();
        if (header->height() < needed) {
            ADD_FAILURE() << where << ": the heading of column " << section << " is cut ("
                          << header->height() << " of " << needed << " px)";
            ok = false;
        }
    }
    const int rows = grid->model() ? grid->model()->rowCount() : 0;
    // The first row's height stands for the rest: a 50 px viewport with 20 px rows counts 2 whole
    // rows, a 15 px one counts 0 and fails. The lower limit of 1 avoids a division by zero when
    // the row has no height.
    const int visible =
        rows == 0 ? 0 : grid->viewport()->height() / std::max(1, grid->rowHeight(0));
    if (visible < std::min(rows, 1)) {
        ADD_FAILURE() << where << ": the grid shows no whole row (viewport "
                      << grid->viewport()->height() << " px)";
        ok = false;
    }
    return ok;
}

} // namespace

bool ExpectUsableOnScreen(QWidget* window) {
    const std::string where = Name(window);
    // Without an exposed window the geometry read below means nothing, so this fault ends the
    // check at once. The later ones only clear the result and let the check go on.
    if (!window->isVisible() || !QTest::qWaitForWindowExposed(window, kWindowTimeoutMs)) {
        ADD_FAILURE() << where << ": not shown";
        return false;
    }
    const QRect frame = SettledFrame(window);
    // The area leaves out what panels reserve, and the frame includes the manager's title bar and
    // borders, so a window whose contents fit can still fail here.
    const QRect area = window->screen()->availableGeometry();
    bool ok = true;
    if (!area.contains(frame)) {
        ADD_FAILURE() << where << ": its frame " << Text(frame) << " is not within the screen's "
                      << Text(area);
        ok = false;
    }
    // A wrapped label's height depends on the width the layout gave it, so the need is worked out
    // at its present width. A label 20 px high whose text takes two 20 px lines is reported as "20
    // of 40".
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || !label->wordWrap() || label->text().isEmpty())
            continue;
        const int needed = label->heightForWidth(label->width());
        if (label->height() < needed) {
            ADD_FAILURE() << where << ": the label " << label->objectName().toStdString()
                          << " is cut off (" << label->height() << " of " << needed << " px)";
            ok = false;
        }
    }
    const QRect inside = window->rect();
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        // The search also finds dialogs parented to this window, with their contents. They are
        // windows of their own with their own coordinates, so they are left out.
        if (!control->isVisibleTo(window) || control->window() != window)
            continue;
        if (const auto* grid = qobject_cast<const DataGrid*>(control)) {
            // The grid is checked before the earlier result is joined in; the other way round, one
            // fault would keep later grids from being checked.
            ok = GridUsable(grid, where) && ok;
        } else if (qobject_cast<const QAbstractButton*>(control) ||
                   qobject_cast<const QLineEdit*>(control)) {
            // Controls may sit in nested containers, so the position is mapped to the window's
            // coordinates before it is compared with the window's inner area.
            const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
            if (!inside.contains(place)) {
                ADD_FAILURE() << where << ": the control " << control->objectName().toStdString()
                              << " at " << Text(place) << " lies outside the window's "
                              << Text(inside);
                ok = false;
            }
        }
    }
    return ok;
}

// Sends the WM_DELETE_WINDOW message with which a window manager asks a program to close a window.
// True means only that it was sent: the program may still refuse, and the window is not closed yet
// on return.
bool SendWindowManagerClose(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        ADD_FAILURE() << "not on the xcb platform";
        return false;
    }
    xcb_connection_t* connection = x11->connection();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = XAtom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = XAtom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the message to the client that created the
    // window, which is this program.
    xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests; without the flush the message could stay in the program.
    xcb_flush(connection);
    return true;
}

namespace {

const char* MapStateName(uint8_t state) {
    switch (state) {
    case XCB_MAP_STATE_UNMAPPED:
        return "unmapped";
    case XCB_MAP_STATE_UNVIEWABLE:
        return "mapped in an unmapped window";
    default:
        return "viewable";
    }
}

std::string MapStateOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    // A window already destroyed gives an error instead of a reply, which reads as "gone".
    const std::string state = attributes ? MapStateName(attributes->map_state) : "gone";
    std::free(attributes);
    return state;
}

// The X window that stands for a top-level window among the root's children: the window
// manager's frame, or the window itself on a bare server.
xcb_window_t TopLevelXWindow(xcb_connection_t* connection, QWidget* window) {
    // Climbs from the widget's window to the ancestor directly below the root. If window 5 sits in
    // frame 9 and 9 in the root, the first round moves to 9 and the second returns it. A failed
    // query gives XCB_NONE.
    auto id = static_cast<xcb_window_t>(window->winId());
    for (;;) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr);
        if (!tree)
            return XCB_NONE;
        const bool atRoot = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (atRoot)
            return id;
        id = parent;
    }
}

} // namespace

// Creates the atom if the server does not know it yet, so XCB_ATOM_NONE comes back only when the
// request fails. The name is sent with its length and no terminator.
uint32_t XAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// XCB_NONE can mean that no window has the focus or that the query failed; callers cannot tell the
// two apart.
uint32_t XInputFocus(xcb_connection_t* connection) {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focus = reply ? reply->focus : xcb_window_t{XCB_NONE};
    std::free(reply);
    return focus;
}

std::string XWindowState(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The handle is tested before winId() is called, as winId() would create the X window that
    // this text is meant to describe.
    if (!x11 || !window->windowHandle())
        return {};
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    std::string text = "X window " + std::to_string(id) + " " + MapStateOf(connection, id);
    if (xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr)) {
        // A parent other than the root is taken for the manager's frame. Its map state is given
        // too, since a mapped window in an unmapped frame is not seen.
        text += tree->parent == tree->root ? std::string(", in the root window")
                                           : ", in frame " + std::to_string(tree->parent) + " " +
                                                 MapStateOf(connection, tree->parent);
        std::free(tree);
    }
    text += testsupport::WindowManagerHoldsScreen(connection)
                ? "; a window manager holds the screen"
                : "; no window manager holds the screen";
    return text;
}

// Compares the two windows' places among the root's children. Only siblings have a stacking order,
// so both are first traced to their top-level X windows; a manager's frames would otherwise hide
// the widgets' own ids from the list. False also covers a failed query.
bool StacksAbove(QWidget* upper, QWidget* lower) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t up = TopLevelXWindow(connection, upper);
    const xcb_window_t low = TopLevelXWindow(connection, lower);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (!tree)
        return false;
    // The array lies inside the reply, so the searches must be done before the reply is freed; the
    // offsets they yield stay valid afterwards.
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    // Bottom first.
    const auto upAt = std::find(children, children + count, up) - children;
    const auto lowAt = std::find(children, children + count, low) - children;
    std::free(tree);
    // An id that is not found has the offset count and makes the result false. With children 30,
    // 12, 45, upper 45 is at 2 and lower 30 at 0, so upper is above.
    return upAt < count && lowAt < count && upAt > lowAt;
}

bool CloseAsWindowManager(QWidget* window) {
    // Closing may delete the widget, so the wait looks at it through a guarded pointer, and its
    // name is taken now for the failure message.
    const QPointer<QWidget> guard(window);
    const std::string where = Name(window);
    if (!SendWindowManagerClose(window))
        return false;
    if (!WaitUntil([&] { return guard.isNull() || guard->isHidden(); })) {
        ADD_FAILURE() << where << ": still shown after the window manager's close";
        return false;
    }
    return true;
}

// Tests heightForWidth and LabelShortfall against line counts found by hand. That needs a font
// with equal character widths, so the check fails early if another font would be used in its
// place.
bool ExpectLabelRuleHoldsInAFixedFont() {
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setPixelSize(20);
    if (QFontInfo(mono).family() != QLatin1String("Liberation Mono")) {
        ADD_FAILURE() << "Liberation Mono is not installed (fonts-liberation)";
        return false;
    }
    const QFontMetrics metrics(mono);
    const int line = metrics.height();
    QLabel label(QStringLiteral("aaaa bbbb cccc"));
    label.setFont(mono);
    label.setWordWrap(true);
    bool ok = true;
    // The cases below rest on 12 px a character: "aaaa bbbb" has 9 characters and takes 108 px,
    // the whole text has 14 and takes 168 px.
    if (metrics.horizontalAdvance(QStringLiteral("aaaa bbbb")) != 9 * 12) {
        ADD_FAILURE() << "Liberation Mono at 20 px is not 12 px a character";
        ok = false;
    }
    struct Case {
        int width;
        int lines;
    };
    // At 120 px the 108 px of two words fit but 168 px do not, giving 2 lines; at 180 px the text
    // fits on 1.
    for (const Case& c : {Case{120, 2}, Case{180, 1}}) {
        // The label is kept one line high, so it falls short by one line in the first case and by
        // nothing in the second.
        label.resize(c.width, line);
        if (label.heightForWidth(c.width) != c.lines * line ||
            LabelShortfall(&label) != (c.lines - 1) * line) {
            ADD_FAILURE() << "at " << c.width << " px the label needs "
                          << label.heightForWidth(c.width) << " px, short by "
                          << LabelShortfall(&label) << "; by hand " << c.lines << " lines of "
                          << line << " px";
            ok = false;
        }
    }
    return ok;
}

} // namespace wintest
