#pragma once
// A panel of read-only properties in categories (caption and value), with the description of
// the chosen item shown under it.

#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class PropertyPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PropertyPanel(QWidget *parent = nullptr);

    // Removes every category and item.
    void clear();
    QTreeWidgetItem *addCategory(const QString &caption);
    QTreeWidgetItem *addItem(QTreeWidgetItem *category, const QString &caption,
                             const QString &value);
    void setDescription(QTreeWidgetItem *item, const QString &description);
    void expand(QTreeWidgetItem *category);

    // The category with this caption, or none.
    QTreeWidgetItem *category(const QString &caption) const;
    // The value shown for an item of a category, or an empty text.
    QString value(const QString &category, const QString &caption) const;
    // The description under the panel (of the current item).
    QString shownDescription() const;
    QTreeWidget *tree() const { return m_tree; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void currentChanged(QTreeWidgetItem *item);
    void fitValues();

    QTreeWidget *m_tree;
    QLabel *m_description;
};
