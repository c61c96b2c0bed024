#pragma once
// A window's own toolbar of buttons known by a key ("Find", "OrcKey"), with separators between
// neighbours; a click raises buttonClicked with the button's key. The keyboard reaches it as
// ToolbarKeys says.

#include <QToolBar>

class ButtonToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit ButtonToolBar(QWidget *parent = nullptr);

    QAction *addButton(const QString &key, const QString &caption, const QIcon &icon = QIcon(),
                       const QString &toolTip = QString());
    QAction *button(const QString &key) const;

Q_SIGNALS:
    void buttonClicked(const QString &key);
};
