#pragma once
// One column of a data grid, found by its key: caption, data type, width in twips, edit length,
// read-only, focusable and hidden flags, whether it holds codes, default value of new rows,
// alignment, display picture, its editor (text, check box, or a drop-down of coded values) and an
// optional cell button.

#include "platform/data/FieldType.h"

#include <QFont>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

class DataGrid;

class GridColumn
{
public:
    enum class Editor { Text, CheckBox, List };

    GridColumn(DataGrid *grid, QString key) : m_grid(grid), m_key(std::move(key)) {}

    const QString &key() const { return m_key; }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    FieldType type() const { return m_type; }
    void setType(FieldType type);
    // In twips, as the windows' designs size columns.
    double width() const { return m_width; }
    void setWidth(double twips);
    // The most characters an edited cell takes; 0 for no limit.
    int editLength() const { return m_editLength; }
    void setEditLength(int length) { m_editLength = length; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // Whether the cell takes the current-cell focus (Tab, Enter and the arrows skip it).
    bool isFocusable() const { return m_focusable; }
    void setFocusable(bool focusable) { m_focusable = focusable; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    // A column of codes (article codes, document keys, plates): read aloud like figures, its
    // texts are never shown cut; names and descriptions are the columns that give way.
    bool holdsCodes() const { return m_codes; }
    void setHoldsCodes(bool codes);
    QVariant defaultValue() const { return m_default; }
    void setDefaultValue(const QVariant &value);
    std::optional<Qt::Alignment> alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    // The display picture of the column's own style ("## ### ###.00", "dd-mm-yyyy").
    QString format() const { return m_format; }
    void setFormat(const QString &format);
    std::optional<QFont> font() const { return m_font; }
    void setFont(const QFont &font);

    Editor editor() const { return m_editor; }
    void setEditor(Editor editor);
    // The coded values of a drop-down column: the cell holds the code, shows its label.
    const QList<QPair<QVariant, QString>> &listValues() const { return m_list; }
    void setListValues(const QList<QPair<QVariant, QString>> &values);
    // The label of a code; the code's own text when it has none.
    QString labelOf(const QVariant &code) const;

    // A small button in the cell that raises the grid's cell-button event.
    bool hasButton() const { return m_button; }
    void setButton(bool button);

private:
    friend class DataGrid;
    void changed();

    DataGrid *m_grid;
    QString m_key;
    QString m_caption;
    FieldType m_type = FieldType::Text;
    double m_width = 1500;
    int m_editLength = 0;
    bool m_readOnly = false;
    bool m_focusable = true;
    bool m_hidden = false;
    bool m_codes = false;
    QVariant m_default;
    std::optional<Qt::Alignment> m_alignment;
    QString m_format;
    std::optional<QFont> m_font;
    Editor m_editor = Editor::Text;
    QList<QPair<QVariant, QString>> m_list;
    bool m_button = false;
};
