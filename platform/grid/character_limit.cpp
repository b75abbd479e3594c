#include "platform/grid/character_limit.h"

#include "platform/grid/one_line_box.h"
#include "platform/ui_services.h"

#include <QLineEdit>
#include <QValidator>

namespace {

bool IsHalfCharacter(const QString& text, qsizetype at) {
    const QChar c = text.at(at);
    if (c.isHighSurrogate())
        return at + 1 >= text.size() || !text.at(at + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return at == 0 || !text.at(at - 1).isHighSurrogate();
    return false;
}

// The validator sees the text after each change, the caret after what was inserted; it cuts
// what the change put past the size and hands the rest back as acceptable.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(int size, QObject* parent) : QValidator(parent), size_(size) {}

    State validate(QString& text, int& pos) const override {
        bool cut = KeepOneLine(text, pos);
        // Half a character cannot be stored: an insertion cut in UTF-16 units left it.
        for (qsizetype at = text.size() - 1; at >= 0; --at)
            if (IsHalfCharacter(text, at)) {
                text.remove(at, 1);
                pos -= at < pos ? 1 : 0;
                cut = true;
            }
        qsizetype over = text.toUcs4().size() - size_;
        // What lies before the caret was inserted last; the end of the text once that is gone.
        for (; over > 0; --over) {
            const qsizetype at = pos > 0 ? pos : text.size();
            const qsizetype width = at >= 2 && text.at(at - 1).isLowSurrogate() ? 2 : 1;
            text.remove(at - width, width);
            pos = pos > 0 ? pos - static_cast<int>(width) : pos;
            cut = true;
        }
        if (cut)
            Beep();
        return Acceptable;
    }

private:
    int size_;
};

} // namespace

bool LongerThanEditorHolds(const QString& text) {
    constexpr qsizetype kEditorHoldsAtMost = 32767; // QLineEdit's own maximum length
    return text.size() > kEditorHoldsAtMost;
}

void LimitToCharacters(QLineEdit* editor, int size) {
    editor->setValidator(new CharacterLimit(size, editor));
    // A text the limit cut is set anew, which clears the editor's modified flag: the user
    // changed it all the same.
    QObject::connect(editor, &QLineEdit::textEdited, editor,
                     [editor] { editor->setModified(true); });
}
