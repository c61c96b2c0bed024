// The line editor of cells and fields, and the limit on its length.

#include "platform/ui/CellLineEdit.h"

#include "platform/ui/DecimalKey.h"

#include <QKeyEvent>
#include <QPointer>
#include <QValidator>

#include <utility>

// Refuses a text longer than the column, and remembers its length for the editor to report.
class CellLineEdit::Limit : public QValidator
{
public:
    Limit(int maxLength, QObject *parent) : QValidator(parent), m_maxLength(maxLength) {}

    State validate(QString &text, int &) const override
    {
        if (m_maxLength <= 0 || text.size() <= m_maxLength)
            return Acceptable;
        refused = int(text.size());
        return Invalid;
    }

    // The length of the last text refused, 0 when none was.
    mutable int refused = 0;
    int m_maxLength;
};

CellLineEdit::CellLineEdit(int maxLength, std::function<void(int length)> tooLong)
    : m_tooLong(std::move(tooLong))
{
    m_limit = new Limit(maxLength, this);
    setValidator(m_limit);
}

void CellLineEdit::setLimit(int maxLength)
{
    m_limit->m_maxLength = maxLength;
}

bool CellLineEdit::event(QEvent *event)
{
    if (!m_limit)
        return QLineEdit::event(event); // still being made
    if (m_decimals && event->type() == QEvent::KeyPress &&
        DecimalKey::pointAsDecimal(*this, *static_cast<QKeyEvent *>(event))) {
        QKeyEvent decimal = DecimalKey::asDecimal(*static_cast<QKeyEvent *>(event));
        const bool handled = CellLineEdit::event(&decimal);
        event->setAccepted(decimal.isAccepted());
        return handled;
    }
    if (m_depth == 0)
        m_limit->refused = 0;
    const QPointer<CellLineEdit> self(this);
    ++m_depth;
    const bool handled = QLineEdit::event(event);
    if (!self)
        return handled; // the event deleted the editor
    --m_depth;
    // A typed character beyond the length just stops, as in any field; anything else that was
    // refused is told.
    if (m_depth == 0 && m_limit->refused > 0 && !typing(event)) {
        const int length = std::exchange(m_limit->refused, 0);
        if (m_tooLong)
            m_tooLong(length);
    }
    return handled;
}

bool CellLineEdit::typing(const QEvent *event)
{
    if (event->type() == QEvent::InputMethod)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->text().size() == 1 && key->text().at(0).isPrint() &&
           !key->matches(QKeySequence::Paste);
}
