// A grid column's settings; every change is shown by the grid at once.

#include "platform/ui/GridColumn.h"

#include "platform/ui/DataGrid.h"

// Stores a column's settings and tells the owning grid about them. Each setter here stores first
// and calls changed() last, so the grid already reads the new value when it is called back with
// this column. The old value is not compared, so setting the same value again notifies too; a
// column without a grid just stores.
void GridColumn::changed()
{
    if (m_grid)
        m_grid->columnChanged(this);
}

void GridColumn::setCaption(const QString &caption)
{
    m_caption = caption;
    changed();
}

void GridColumn::setType(FieldType type)
{
    m_type = type;
    changed();
}

void GridColumn::setWidth(double twips)
{
    m_width = twips;
    changed();
}

void GridColumn::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    changed();
}

void GridColumn::setHidden(bool hidden)
{
    m_hidden = hidden;
    changed();
}

void GridColumn::setHoldsCodes(bool codes)
{
    m_codes = codes;
    changed();
}

void GridColumn::setDefaultValue(const QVariant &value)
{
    m_default = value;
    changed();
}

void GridColumn::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    changed();
}

void GridColumn::setFormat(const QString &format)
{
    m_format = format;
    changed();
}

void GridColumn::setFont(const QFont &font)
{
    m_font = font;
    changed();
}

void GridColumn::setEditor(Editor editor)
{
    m_editor = editor;
    changed();
}

void GridColumn::setListValues(const QList<QPair<QVariant, QString>> &values)
{
    m_list = values;
    changed();
}

QString GridColumn::labelOf(const QVariant &code) const
{
    if (!code.isValid() || code.isNull())
        return QString();
    const QString text = code.toString();
    for (const auto &[value, label] : m_list) {
        // The second comparison lets a number 3 in the cell find a code listed as the text "3".
        // The first match in list order wins.
        if (value == code || value.toString() == text)
            return label;
    }
    return text;
}

void GridColumn::setButton(bool button)
{
    m_button = button;
    changed();
}
