#pragma once
// The windows' push button: caption with its mnemonic, tooltip, and whether pressing it runs the
// validation of the field being left (the exit and pick-list buttons do not). A button with the
// focus is pressed by Enter as by Space; no button is a window's default, so Enter in a field
// never presses one: the windows give Enter in their fields its own meaning.

#include <QPushButton>

class PushButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool causesValidation READ causesValidation WRITE setCausesValidation)
public:
    explicit PushButton(QWidget *parent = nullptr);
    explicit PushButton(const QString &caption, QWidget *parent = nullptr);

    bool causesValidation() const { return m_causesValidation; }
    void setCausesValidation(bool causes) { m_causesValidation = causes; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_causesValidation = true;
};
