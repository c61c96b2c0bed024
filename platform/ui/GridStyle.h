#pragma once
// A named look of a data grid ("Heading" for the column captions, "GroupHeader", and the
// windows' own styles such as "Pintar"): font, colours, alignment and display picture.

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class GridStyle
{
public:
    explicit GridStyle(QString name, std::function<void()> changed = {})
        : m_name(std::move(name)), m_changed(std::move(changed))
    {
    }

    const QString &name() const { return m_name; }

    std::optional<QFont> font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font, notify(); }
    // Changes only the size, keeping the font's name (or the grid's, when the style has none).
    void setFontSize(qreal pointSize, const QFont &base)
    {
        QFont f = m_font.value_or(base);
        f.setPointSizeF(pointSize);
        setFont(f);
    }
    std::optional<QColor> backColour() const { return m_back; }
    void setBackColour(const QColor &colour) { m_back = colour, notify(); }
    std::optional<QColor> foreColour() const { return m_fore; }
    void setForeColour(const QColor &colour) { m_fore = colour, notify(); }
    std::optional<Qt::Alignment> alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment, notify(); }
    QString format() const { return m_format; }
    void setFormat(const QString &format) { m_format = format, notify(); }

private:
    void notify()
    {
        if (m_changed)
            m_changed();
    }

    QString m_name;
    std::function<void()> m_changed;
    std::optional<QFont> m_font;
    std::optional<QColor> m_back;
    std::optional<QColor> m_fore;
    std::optional<Qt::Alignment> m_alignment;
    QString m_format;
};
