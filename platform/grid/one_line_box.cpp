#include "platform/grid/one_line_box.h"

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

// The validator sees the text after each change and hands it back with its breaks made
// blanks, the caret kept after the same character.
class OneLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& pos) const override {
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (!IsLineBreak(text.at(at)))
                continue;
            if (text.at(at) == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n') {
                text.remove(at + 1, 1);
                pos -= at + 1 < pos ? 1 : 0;
            }
            text[at] = u' ';
        }
        return Acceptable;
    }
};

} // namespace

void TakeOneLine(QLineEdit* box) {
    box->setValidator(new OneLine(box));
}
