#pragma once
// The input field of the desk's windows: a text field (one line, masked for passwords, or a tall
// multi-line box) that validates when the operator leaves it and may refuse, with a maximum
// length, whole-number and number modes shown through a picture while the field is not being
// edited, key events the window may swallow, and the list request (F4) and second request
// (Shift+F4). Enter moves to the next control, as a Tab would; Esc to the previous one where the
// window asks for it.

#include "platform/ui/FocusValidation.h"

#include <QWidget>

class CellLineEdit;
class QPlainTextEdit;

class kvr_input : public QWidget, public ValidatingControl
{
    Q_OBJECT
public:
    // The field's kinds: a line, a tall multi-line box, a masked password.
    enum class Kind { Line = 0, MultiLine = 1, Password = 2 };
    // What the field holds: any text, a whole number or a number.
    enum class Content { Text = 0, WholeNumber = 1, Number = 2 };

    explicit kvr_input(QWidget *parent = nullptr);
    ~kvr_input() override;

    // The text as the operator typed it (a number field's text without its picture). Setting it
    // raises changed(), as typing does.
    QString text() const;
    void setText(const QString &text);
    // What the field shows now: the picture's text while a number field is not being edited.
    QString displayText() const;

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    Content content() const { return m_content; }
    // A number field takes only digits, a sign and (for numbers) the regional decimal separator;
    // outside editing it shows its value through the picture ("###,##0.00"), when it reads as one.
    void setContent(Content content, const QString &picture = QString());
    QString picture() const { return m_picture; }

    // 0 for no limit. Typing stops at the length; a longer text pasted or dropped is refused
    // whole with a message that names the field by its caption (its tooltip when it has none).
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    int selectionStart() const;
    int selectionLength() const;
    void setSelection(int start, int length);
    void selectAll();

    void setBackColor(const QColor &colour);
    // Without the sunken frame.
    void setFlat(bool flat);

    bool enterMovesNext() const { return m_enterMovesNext; }
    void setEnterMovesNext(bool moves) { m_enterMovesNext = moves; }
    bool escapeMovesBack() const { return m_escapeMovesBack; }
    void setEscapeMovesBack(bool moves) { m_escapeMovesBack = moves; }

    bool validateOnLeave() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    void changed();
    // Raised when the focus is about to leave for a control that causes validation, and when
    // code validates the field; setting cancel keeps the operator in the field.
    void validate(bool &cancel);
    // Every key, before the field handles it; setting key to 0 swallows it.
    void keyDown(int &key, Qt::KeyboardModifiers modifiers);
    // Every character (Enter 13, Esc 27, Backspace 8 included), after keyDown; 0 swallows it.
    void keyPress(int &keyAscii);
    void gotFocus();
    void lostFocus();
    // F4: the operator asks for the field's pick list.
    void listRequested();
    // Shift+F4: the field's second request.
    void secondRequested();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QWidget *editor() const;
    void buildEditor();
    void forward(QEvent *event);
    bool acceptsCharacter(QChar c) const;
    void showPicture();
    void showPlainText();
    void setEditorText(const QString &text);
    QString editorText() const;
    void onEditorTextChanged();
    // Tells the operator that a text of this length does not fit.
    void tellTooLong(int length);
    QString guardName(const char *event) const;

    Kind m_kind = Kind::Line;
    Content m_content = Content::Text;
    QString m_picture;
    int m_maxLength = 0;
    QString m_caption;
    bool m_readOnly = false;
    bool m_flat = false;
    bool m_enterMovesNext = true;
    bool m_escapeMovesBack = false;
    // While a number field shows its picture, the text the operator typed.
    bool m_showingPicture = false;
    QString m_plainText;
    bool m_settingText = false;
    CellLineEdit *m_line = nullptr;
    QPlainTextEdit *m_memo = nullptr;
};
