#pragma once
// The windows' push button: caption with its mnemonic, tooltip, and whether pressing it runs the
// validation of the field being left (the exit and pick-list buttons do not). Enter in a window
// never presses a button by itself: the windows give Enter its own meaning.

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

private:
    bool m_causesValidation = true;
};
