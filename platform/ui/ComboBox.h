#pragma once
// The windows' combo box: a list to choose from, or (editable) a text with a list. Text typed
// over the list leaves no entry chosen (listIndex() -1) until an entry is chosen again. It may
// validate when left and reports its keys to the window, as the input field does.

#include "platform/ui/FocusValidation.h"

#include <QComboBox>

class ComboBox : public QComboBox, public ValidatingControl
{
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);

    // Editable: the operator may type a text that is in no entry.
    void setEditable(bool editable);

    // The chosen entry, from 0; -1 when none is chosen or the text was typed over the list.
    int listIndex() const;
    void setListIndex(int index);
    QString text() const { return currentText(); }
    void setText(const QString &text);

    bool validateOnLeave() override;

Q_SIGNALS:
    void validate(bool &cancel);
    void keyDown(int &key, Qt::KeyboardModifiers modifiers);
    void keyPress(int &keyAscii);
    void gotFocus();
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString guardName(const char *event) const;

    bool m_typedOver = false;
};
