// A text column's editor counts characters as the report file does: a character outside the
// basic plane is one, taken whole or left out whole, with a beep for what is left out.

#include "platform/grid/character_limit.h"
#include "platform/grid/one_line_box.h"
#include "tests/support/test_responder.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units

struct LimitCase {
    const char* name;
    QString before;
    int caret;
    QString inserted; // pasted at the caret
    QString after;
    bool typed = false; // typed as one key at the caret instead
};

TEST(CharacterLimit, FiveCharactersWhateverTheirUnits) {
    const QList<LimitCase> cases = {
        {"fits", "", 0, "abc", "abc"},
        {"typed past the size", "abcde", 5, "f", "abcde"},
        {"pasted past the size: its end left out", "ab", 2, "cdefg", "abcde"},
        {"pasted within the text", "abcd", 2, "XY", "abXcd"},
        {"the last character outside the basic plane whole", "abcd", 4, kSmile + kSmile,
         "abcd" + kSmile},
        {"as many of them as the size", "", 0, kSmile.repeated(6), kSmile.repeated(5)},
        {"no room for one", "abcde", 5, kSmile, "abcde"},
        {"typed into the last room", "abcd", 4, kSmile, "abcd" + kSmile, true},
        {"typed with no room", "abcde", 5, kSmile, "abcde", true},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit editor;
        LimitToCharacters(&editor, 5);
        editor.setText(c.before);
        editor.setCursorPosition(c.caret);
        const BeepCounter beeps;
        if (c.typed) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.inserted);
            QCoreApplication::sendEvent(&editor, &key);
        } else {
            editor.insert(c.inserted);
        }
        EXPECT_EQ(editor.text().toStdString(), c.after.toStdString());
        EXPECT_EQ(beeps.count(), c.before + c.inserted == c.after ? 0 : 1);
        EXPECT_TRUE(editor.isModified() || editor.text() == c.before);
    }
}

// A one-line box and a text cell's editor keep what the filed and printed texts may hold: a
// line break is a blank, any other control character is left out with a beep, the caret after
// the same character.
TEST(OneLineBox, LineBreaksAreBlanksAndOtherControlsAreLeftOut) {
    const struct {
        const char* what;
        QString pasted;
        QString kept;
    } cases[] = {
        {"a line feed", QStringLiteral("a\nb"), QStringLiteral("a b")},
        {"a carriage return", QStringLiteral("a\rb"), QStringLiteral("a b")},
        {"CR LF as one", QStringLiteral("a\r\nb"), QStringLiteral("a b")},
        {"a tab", QStringLiteral("a\tb"), QStringLiteral("ab")},
        {"a NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("ab")},
        {"an ESC", QStringLiteral("a\x1b") + QStringLiteral("b"), QStringLiteral("ab")},
        {"DEL and a C1 control", QStringLiteral("a\x7f\u009bb"), QStringLiteral("ab")},
    };
    for (const auto& c : cases) {
        for (const bool limited : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (limited ? " in a text cell" : " in a box"));
            QLineEdit box;
            if (limited)
                LimitToCharacters(&box, 5);
            else
                TakeOneLine(&box);
            box.setText(QStringLiteral("xy"));
            box.setCursorPosition(1);
            const BeepCounter beeps;
            box.insert(c.pasted);
            EXPECT_EQ(box.text(), u'x' + c.kept + u'y');
            EXPECT_EQ(box.cursorPosition(), 1 + c.kept.size());
            EXPECT_EQ(beeps.count(), c.kept.contains(u' ') ? 0 : 1);
        }
    }
}

} // namespace
