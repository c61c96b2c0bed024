// The property panel over a two-column tree and a description label.

#include "platform/ui/PropertyPanel.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int DescriptionRole = Qt::UserRole + 1;

} // namespace

PropertyPanel::PropertyPanel(QWidget *parent)
    : QWidget(parent), m_tree(new QTreeWidget(this)), m_description(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tree->setObjectName(QStringLiteral("propriedades"));
    m_tree->setColumnCount(2);
    m_tree->header()->hide();
    // The values take the rest of the panel beside the captions, so that none lies out of
    // sight (a hidden header stretches nothing by itself).
    m_tree->viewport()->installEventFilter(this);
    connect(m_tree->header(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section == 0)
            fitValues();
    });
    m_tree->setRootIsDecorated(true);
    // A narrow step, so that the values have the room in a narrow panel.
    m_tree->setIndentation(12);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_description->setObjectName(QStringLiteral("descricao"));
    m_description->setWordWrap(true);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_description);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { currentChanged(item); });
}

bool PropertyPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::Resize)
        fitValues();
    return QWidget::eventFilter(watched, event);
}

void PropertyPanel::fitValues()
{
    m_tree->setColumnWidth(1, qMax(0, m_tree->viewport()->width() - m_tree->columnWidth(0)));
}

void PropertyPanel::clear()
{
    m_tree->clear();
    m_description->clear();
}

QTreeWidgetItem *PropertyPanel::addCategory(const QString &caption)
{
    auto *item = new QTreeWidgetItem(m_tree, {caption});
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    item->setFirstColumnSpanned(true);
    return item;
}

QTreeWidgetItem *PropertyPanel::addItem(QTreeWidgetItem *category, const QString &caption,
                                        const QString &value)
{
    auto *item = new QTreeWidgetItem(category, {caption, value});
    // A value too long for the panel ends in "…": its tooltip holds it whole.
    item->setToolTip(1, value);
    return item;
}

void PropertyPanel::setDescription(QTreeWidgetItem *item, const QString &description)
{
    item->setData(0, DescriptionRole, description);
    if (item == m_tree->currentItem())
        currentChanged(item);
}

void PropertyPanel::expand(QTreeWidgetItem *category)
{
    category->setExpanded(true);
}

QTreeWidgetItem *PropertyPanel::category(const QString &caption) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        if (m_tree->topLevelItem(i)->text(0) == caption)
            return m_tree->topLevelItem(i);
    }
    return nullptr;
}

QString PropertyPanel::value(const QString &categoryCaption, const QString &caption) const
{
    const QTreeWidgetItem *parent = category(categoryCaption);
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == caption)
            return parent->child(i)->text(1);
    }
    return QString();
}

QString PropertyPanel::shownDescription() const
{
    return m_description->text();
}

void PropertyPanel::currentChanged(QTreeWidgetItem *item)
{
    m_description->setText(item ? item->data(0, DescriptionRole).toString() : QString());
}
