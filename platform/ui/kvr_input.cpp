// The input field: one inner editor (a line or a multi-line box) that never takes the focus
// itself; the field holds the focus and hands the editor its keys, as a combo box does.

#include "platform/ui/kvr_input.h"

#include "platform/ui/CellLineEdit.h"
#include "platform/ui/DecimalKey.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/GridCellValues.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Mnemonics.h"
#include "platform/values/Format.h"
#include "platform/values/NumberText.h"
#include "platform/values/RegionalSettings.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include <functional>

namespace {

// The multi-line box: a text pasted or dropped that would make it longer than the field's length
// is refused whole, as the line refuses it (typing beyond the length is cut as it happens).
class MemoEdit : public QPlainTextEdit
{
public:
    // The limit is a function, asked at each paste, so a later setMaxLength holds here without the
    // box being told.
    MemoEdit(QWidget *parent, std::function<int()> limit, std::function<void(int)> tooLong)
        : QPlainTextEdit(parent), m_limit(std::move(limit)), m_tooLong(std::move(tooLong))
    {
    }

protected:
    void insertFromMimeData(const QMimeData *source) override
    {
        const int limit = m_limit();
        if (limit > 0 && source->hasText()) {
            const QTextCursor cursor = textCursor();
            // The selected text is about to be replaced, so it doesn't count: with a limit of 10,
            // 8 characters of which 3 are selected and 6 pasted, the length is 11 and the paste is
            // refused.
            const int length = int(toPlainText().size()) -
                               (cursor.selectionEnd() - cursor.selectionStart()) +
                               int(source->text().size());
            if (length > limit) {
                m_tooLong(length);
                return;
            }
        }
        QPlainTextEdit::insertFromMimeData(source);
    }

private:
    std::function<int()> m_limit;
    std::function<void(int)> m_tooLong;
};

} // namespace

kvr_input::kvr_input(QWidget *parent) : QWidget(parent)
{
    FocusValidation::install();
    // Alt and a letter is a mnemonic, never typed.
    Mnemonics::install();
    setFocusPolicy(Qt::StrongFocus);
    // The input method talks to the widget with the focus, which is this field; event() and
    // inputMethodQuery() pass its traffic to the editor.
    setAttribute(Qt::WA_InputMethodEnabled);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Comes after the layout is made, because it adds the editor to it.
    buildEditor();
}

kvr_input::~kvr_input() = default;

QWidget *kvr_input::editor() const
{
    // After buildEditor one of the two editors exists and the other is null; the rest of the class
    // tells the kinds apart by that.
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_memo);
}

void kvr_input::buildEditor()
{
    // Read before the old editor is deleted. text() gives the plain value even while the picture
    // is shown, so the new editor never takes formatted text for the value.
    const QString current = m_line || m_memo ? text() : QString();
    delete m_line;
    delete m_memo;
    m_line = nullptr;
    m_memo = nullptr;
    if (m_kind == Kind::MultiLine) {
        m_memo = new MemoEdit(
            this, [this] { return m_maxLength; }, [this](int length) { tellTooLong(length); });
        m_memo->setTabChangesFocus(true);
        // The new editor is given the settings kept in the members, so a change of kind doesn't
        // lose them.
        m_memo->setReadOnly(m_readOnly);
        m_memo->setFrameShape(m_flat ? QFrame::NoFrame : QFrame::StyledPanel);
        connect(m_memo, &QPlainTextEdit::textChanged, this, &kvr_input::onEditorTextChanged);
    } else {
        m_line = new CellLineEdit(m_maxLength, [this](int length) { tellTooLong(length); });
        m_line->setParent(this);
        m_line->setEchoMode(m_kind == Kind::Password ? QLineEdit::Password : QLineEdit::Normal);
        m_line->setReadOnly(m_readOnly);
        m_line->setFrame(!m_flat);
        connect(m_line, &QLineEdit::textChanged, this, &kvr_input::onEditorTextChanged);
    }
    QWidget *inner = editor();
    inner->setObjectName(QStringLiteral("editor"));
    // The field is the one that holds the focus: a click on the editor focuses the field.
    inner->setFocusProxy(this);
    inner->setFocusPolicy(Qt::StrongFocus);
    layout()->addWidget(inner);
    setFocusProxy(nullptr);
    if (!current.isEmpty()) {
        // The value is the same as before, so the field's signals are held back and the window
        // hears of no change.
        const QSignalBlocker block(this);
        setText(current);
    }
}

QString kvr_input::guardName(const char *event) const
{
    // The name joins object and event: a field txtTotal gives txtTotal_Change.
    return objectName() + QLatin1Char('_') + QLatin1String(event);
}

void kvr_input::setKind(Kind kind)
{
    // Rebuilding for the same kind would throw away the caret, the selection and the undo history.
    if (kind == m_kind)
        return;
    m_kind = kind;
    buildEditor();
}

void kvr_input::setContent(Content content, const QString &picture)
{
    // Must be read while m_showingPicture still stands: once the flag is down, text() would return
    // the old picture's text. The plain value is then put back quietly and shown through the new
    // picture, unless the operator is in the field.
    const QString current = text();
    m_content = content;
    m_picture = picture;
    m_showingPicture = false;
    m_settingText = true;
    setEditorText(current);
    m_settingText = false;
    if (!hasFocus())
        showPicture();
}

void kvr_input::setMaxLength(int length)
{
    // 0 means no limit, and negative lengths become 0.
    m_maxLength = qMax(0, length);
    if (m_line)
        m_line->setLimit(m_maxLength);
    // Text already in the box is cut to the new length, and this cut is reported as a change.
    if (m_memo && m_maxLength > 0 && m_memo->toPlainText().size() > m_maxLength)
        m_memo->setPlainText(m_memo->toPlainText().left(m_maxLength));
}

void kvr_input::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (m_line)
        m_line->setReadOnly(readOnly);
    if (m_memo)
        m_memo->setReadOnly(readOnly);
}

QString kvr_input::editorText() const
{
    return m_line ? m_line->text() : m_memo->toPlainText();
}

void kvr_input::setEditorText(const QString &text)
{
    if (m_line)
        m_line->setText(text);
    else
        m_memo->setPlainText(text);
}

QString kvr_input::text() const
{
    // While the picture is shown the editor holds formatted text, and the value is in m_plainText.
    return m_showingPicture ? m_plainText : editorText();
}

QString kvr_input::displayText() const
{
    return m_line ? m_line->displayText() : m_memo->toPlainText();
}

void kvr_input::setText(const QString &text)
{
    QString value = text;
    // A text set by the program is cut to the length, where a paste that is too long is refused.
    if (m_maxLength > 0)
        value = value.left(m_maxLength);
    if (m_showingPicture) {
        // What is shown is the old value through the picture: the new value replaces both, and
        // is shown through the picture again (or as it is, when it is no number).
        const bool changes = value != m_plainText;
        // The flag goes down first, since showPicture does nothing while it is up.
        m_showingPicture = false;
        m_plainText.clear();
        m_settingText = true;
        setEditorText(value);
        m_settingText = false;
        showPicture();
        // The editor was filled quietly, so the change is reported here, once, and not at all when
        // the plain value is the same.
        if (changes)
            EventGuard::run(guardName("Change"), [this] { Q_EMIT changed(); });
        return;
    }
    // Here the editor's own textChanged reports the change, before the picture is put on, so a
    // handler reads the plain value.
    setEditorText(value);
    if (!hasFocus())
        showPicture();
}

void kvr_input::onEditorTextChanged()
{
    // The field is swapping picture and plain text or cutting the text, which is no change by the
    // operator.
    if (m_settingText)
        return;
    if (m_memo && m_maxLength > 0 && m_memo->toPlainText().size() > m_maxLength) {
        // The multi-line box has no length of its own: cut what went beyond it.
        QTextCursor cursor = m_memo->textCursor();
        // setPlainText sends the caret to the start, so its place is kept, held within the length.
        // With a limit of 10 and a full box, a letter typed at 4 stays, the last character drops
        // off and the caret is at 5.
        const int position = qMin(cursor.position(), m_maxLength);
        m_settingText = true;
        m_memo->setPlainText(m_memo->toPlainText().left(m_maxLength));
        m_settingText = false;
        cursor = m_memo->textCursor();
        cursor.setPosition(position);
        m_memo->setTextCursor(cursor);
    }
    EventGuard::run(guardName("Change"), [this] { Q_EMIT changed(); });
}

void kvr_input::tellTooLong(int length)
{
    // A field given no caption is named by its tooltip.
    const QString nome = m_caption.isEmpty() ? toolTip() : m_caption;
    EventGuard::run(guardName("Change"), [&] {
        Mod_Tools::Mensagem(QString(), GridCellValues::tooLongText(nome, length, m_maxLength), 2);
    });
}

void kvr_input::showPicture()
{
    // The test of m_showingPicture matters: a second pass would store the formatted text as the
    // plain value.
    if (m_content == Content::Text || m_picture.isEmpty() || !m_line || m_showingPicture)
        return;
    const QString plain = m_line->text();
    const std::optional<double> number = parseNumber(plain);
    // Text that is no number stays as typed.
    if (!number)
        return;
    // Value and flag are set before the editor's text changes, so that text() is right at every
    // moment.
    m_plainText = plain;
    m_showingPicture = true;
    m_settingText = true;
    m_line->setText(Format::number(*number, m_picture));
    m_settingText = false;
}

void kvr_input::showPlainText()
{
    if (!m_showingPicture)
        return;
    m_showingPicture = false;
    m_settingText = true;
    m_line->setText(m_plainText);
    m_settingText = false;
}

int kvr_input::selectionStart() const
{
    // QLineEdit gives -1 as the start when nothing is selected, so the caret's place is returned
    // instead.
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
    return m_memo->textCursor().selectionStart();
}

int kvr_input::selectionLength() const
{
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionLength() : 0;
    const QTextCursor cursor = m_memo->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void kvr_input::setSelection(int start, int length)
{
    if (m_line) {
        m_line->setSelection(start, length);
        return;
    }
    QTextCursor cursor = m_memo->textCursor();
    // The anchor is put at the start and the caret at the end: start 2 and length 3 select from 2
    // to 5.
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    m_memo->setTextCursor(cursor);
}

void kvr_input::selectAll()
{
    // Measured on what the editor shows, since the picture and the plain value can differ in
    // length.
    setSelection(0, editorText().size());
}

void kvr_input::setBackColor(const QColor &colour)
{
    // Base is the ground of the editor's text and Window that of the field; the editor inherits
    // both from this palette.
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void kvr_input::setFlat(bool flat)
{
    m_flat = flat;
    if (m_line)
        m_line->setFrame(!flat);
    if (m_memo)
        m_memo->setFrameShape(flat ? QFrame::NoFrame : QFrame::StyledPanel);
}

bool kvr_input::validateOnLeave()
{
    // A handler sets cancel to keep the operator in the field. With no handler it stays false and
    // the focus may leave.
    bool cancel = false;
    EventGuard::run(guardName("Validate"), [&] { Q_EMIT validate(cancel); });
    return !cancel;
}

QSize kvr_input::sizeHint() const
{
    return editor()->sizeHint();
}

QSize kvr_input::minimumSizeHint() const
{
    return editor()->minimumSizeHint();
}

QVariant kvr_input::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return editor()->inputMethodQuery(query);
}

void kvr_input::forward(QEvent *event)
{
    // Straight to the editor's handlers: the event was seen by the filters on its way here.
    static_cast<QObject *>(editor())->event(event);
}

bool kvr_input::event(QEvent *event)
{
    switch (event->type()) {
    // The editor has to see this one to claim its editing keys before a shortcut takes them. What
    // it leaves unaccepted goes on to QWidget.
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        forward(event);
        return event->isAccepted() || QWidget::event(event);
    default:
        return QWidget::event(event);
    }
}

bool kvr_input::acceptsCharacter(QChar c) const
{
    // Control characters pass, such as Backspace (8) and Ctrl+C (3), or the editor would lose
    // those keys.
    if (c.unicode() < 32 || m_content == Content::Text)
        return true;
    if (c.isDigit() || c == u'-')
        return true;
    // The characters are judged one by one, not the text: 1-2 can be typed, and showPicture then
    // leaves it as it is.
    return m_content == Content::Number && c == RegionalSettings::current().decimalSeparator();
}

void kvr_input::keyPressEvent(QKeyEvent *event)
{
    // The window is asked first, then come the field's own keys, and the editor gets what is left.
    // A handler can set key to 0 to swallow it; another value counts in the tests below, but the
    // editor still receives the original event.
    int key = event->key();
    EventGuard::run(guardName("KeyDown"), [&] { Q_EMIT keyDown(key, event->modifiers()); });
    if (key == 0)
        return; // swallowed by the window
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    // Tab carries a character too, but it raises no keyPress.
    if (!event->text().isEmpty() && !tab) {
        int ascii = event->text().at(0).unicode();
        EventGuard::run(guardName("KeyPress"), [&] { Q_EMIT keyPress(ascii); });
        if (ascii == 0)
            return;
    }

    // Other modifiers, such as the keypad's, are dropped so that the exact comparisons below hold.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F4 && modifiers == Qt::NoModifier) {
        EventGuard::run(guardName("PediuLista"), [this] { Q_EMIT listRequested(); });
        return;
    }
    if (key == Qt::Key_F4 && modifiers == Qt::ShiftModifier) {
        EventGuard::run(guardName("PediuManutencao"), [this] { Q_EMIT secondRequested(); });
        return;
    }
    // In the multi-line box Enter is not taken here and reaches the editor as a new line.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_line && m_enterMovesNext) {
        FocusValidation::moveFocus(this, true);
        return;
    }
    if (key == Qt::Key_Escape && m_escapeMovesBack) {
        FocusValidation::moveFocus(this, false);
        return;
    }
    if (tab) {
        // Left ignored, so that Qt passes Tab on to the parent and the editor never types it.
        event->ignore();
        QWidget::keyPressEvent(event);
        return;
    }
    // Comes before acceptsCharacter, which would drop the point where the decimal separator is a
    // comma.
    if (m_content == Content::Number && m_line && DecimalKey::pointAsDecimal(*m_line, *event)) {
        // The field is edited without grouping: see DecimalKey.
        QKeyEvent decimal = DecimalKey::asDecimal(*event);
        forward(&decimal);
        // The editor was given a copy, so the original is accepted here; otherwise the parent
        // could handle the key again.
        event->accept();
        return;
    }
    if (!event->text().isEmpty() && !acceptsCharacter(event->text().at(0)))
        return;
    event->accept();
    forward(event);
}

void kvr_input::focusInEvent(QFocusEvent *event)
{
    // The plain text goes in before the editor hears of the focus: a line entered by Tab selects
    // its whole text, and setting the text afterwards would undo that.
    showPlainText();
    forward(event);
    QWidget::focusInEvent(event);
    EventGuard::run(guardName("GotFocus"), [this] { Q_EMIT gotFocus(); });
}

void kvr_input::focusOutEvent(QFocusEvent *event)
{
    forward(event);
    QWidget::focusOutEvent(event);
    // After the editor has handled the loss and before lostFocus, whose handlers see the picture
    // but still read the plain value through text().
    showPicture();
    EventGuard::run(guardName("LostFocus"), [this] { Q_EMIT lostFocus(); });
}
