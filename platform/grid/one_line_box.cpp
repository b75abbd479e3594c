/*
 * Keeps a line edit's text on one line by rewriting it inside a validator: validate hands text and
 * caret to KeepOneLine, which edits both in place, and beeps when that reports a character left
 * out. The state returned is Acceptable whatever came in, so an edit is altered rather than
 * refused.
 */
#include "platform/grid/one_line_box.h"

#include "platform/text_file.h"
#include "platform/ui_services.h"

#include <QLineEdit>
#include <QValidator>

namespace {

bool IsLineBreak(QChar c) {
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator:
        return true;
    default:
        return false;
    }
}

// The validator sees the text after each change and hands it back as the box keeps it.
class OneLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& pos) const override {
        if (KeepOneLine(text, pos))
            Beep();
        return Acceptable;
    }
};

} // namespace

bool KeepOneLine(QString& text, int& pos) {
    bool leftOut = false;
    for (qsizetype at = 0; at < text.size();) {
        const QChar c = text.at(at);
        if (IsLineBreak(c)) {
            // The LF goes first, then the CR is overwritten: "a\r\nb" with the caret at 3 becomes
            // "a b" with the caret at 2.
            if (c == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n') {
                text.remove(at + 1, 1);
                pos -= at + 1 < pos ? 1 : 0;
            }
            text[at++] = u' ';
        } else if (IsControlCharacter(c.unicode())) {
            text.remove(at, 1);
            pos -= at < pos ? 1 : 0;
            leftOut = true;
        } else {
            ++at;
        }
    }
    return leftOut;
}

void TakeOneLine(QLineEdit* box) {
    box->setValidator(new OneLine(box));
}
