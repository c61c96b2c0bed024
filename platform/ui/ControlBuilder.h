#pragma once
// Makes a window's controls: each one created on its container (the window, a frame, a tab's
// page), given the name the window knows it by and, where the design places it, its place in
// twips. Windows build their controls through it, so that every control is named and placed the
// same way and tests find it by that name.

#include "platform/ui/Twips.h"

#include <QString>
#include <QWidget>

class PushButton;
class QGroupBox;
class QLabel;
class kvr_input;

class ControlBuilder
{
public:
    explicit ControlBuilder(QWidget *container) : m_container(container) {}

    QWidget *container() const { return m_container; }
    // The same for the controls inside another container.
    ControlBuilder inside(QWidget *container) const { return ControlBuilder(container); }

    // The name of one element of a control array: "Campo(0)".
    static QString element(const QString &array, int index);

    // A control of any kind, named; placed too when a place is given.
    template <typename T> T *add(const QString &name) const
    {
        auto *control = new T(m_container);
        control->setObjectName(name);
        return control;
    }
    template <typename T> T *add(const QString &name, const TwipsRect &place) const
    {
        T *control = add<T>(name);
        control->setGeometry(Twips::toPixels(place));
        return control;
    }

    QLabel *label(const QString &name, const QString &text, const TwipsRect &place) const;
    // One placed later (by a layout, or by the window's own rules).
    QLabel *label(const QString &name, const QString &text = QString()) const;
    // The caption of a field whose top is fieldTop: one line of text, 30 twips lower than the
    // field so that it stands level with the field's text.
    QLabel *caption(const QString &name, const QString &text, double left, double fieldTop,
                    double width) const;
    kvr_input *field(const QString &name, const TwipsRect &place,
                     const QString &toolTip = QString()) const;
    PushButton *button(const QString &name, const QString &caption, const TwipsRect &place,
                       const QString &toolTip = QString()) const;
    PushButton *button(const QString &name, const QString &caption,
                       const QString &toolTip = QString()) const;
    QGroupBox *frame(const QString &name, const QString &caption, const TwipsRect &place) const;

    // The buttons most windows have, with their names, captions and tooltips: "&Confirmar",
    // "Ca&ncelar", "&Anular", and "&Sair", which closes without validating the field being left
    // and is the one Esc presses (see EscapeRules).
    PushButton *btConf(const TwipsRect &place) const;
    PushButton *btCancelar(const TwipsRect &place) const;
    PushButton *btAnular(const TwipsRect &place) const;
    PushButton *btSair(const TwipsRect &place) const;

private:
    QWidget *m_container;
};
