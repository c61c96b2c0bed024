// The window kit's control builder.

#include "platform/ui/ControlBuilder.h"

#include "platform/ui/EscapeRules.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"

#include <QGroupBox>
#include <QLabel>

// Creates named child controls on one container, turning design places in twips into pixels. The
// add() templates create and name the control, the unplaced overloads set its texts, and the
// placed overloads of label() and button() call those and then set the geometry. The builder holds
// just the container's pointer and owns nothing: each control is made as the container's child,
// and Qt deletes it with its parent.
QString ControlBuilder::element(const QString &array, int index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

QLabel *ControlBuilder::label(const QString &name, const QString &text,
                              const TwipsRect &place) const
{
    // The local variable hides the method of the same name, so the call needs this->.
    QLabel *label = this->label(name, text);
    label->setGeometry(Twips::toPixels(place));
    return label;
}

QLabel *ControlBuilder::label(const QString &name, const QString &text) const
{
    auto *label = add<QLabel>(name);
    label->setText(text);
    return label;
}

QLabel *ControlBuilder::caption(const QString &name, const QString &text, double left,
                                double fieldTop, double width) const
{
    // For a field at top 600 the caption's top is 630, and its height is 255 twips.
    return label(name, text, {left, fieldTop + 30, width, 255});
}

kvr_input *ControlBuilder::field(const QString &name, const TwipsRect &place,
                                 const QString &toolTip) const
{
    auto *field = add<kvr_input>(name, place);
    field->setToolTip(toolTip);
    return field;
}

PushButton *ControlBuilder::button(const QString &name, const QString &caption,
                                   const TwipsRect &place, const QString &toolTip) const
{
    PushButton *button = this->button(name, caption, toolTip);
    button->setGeometry(Twips::toPixels(place));
    return button;
}

PushButton *ControlBuilder::button(const QString &name, const QString &caption,
                                   const QString &toolTip) const
{
    auto *button = add<PushButton>(name);
    button->setText(caption);
    button->setToolTip(toolTip);
    return button;
}

QGroupBox *ControlBuilder::frame(const QString &name, const QString &caption,
                                 const TwipsRect &place) const
{
    // The place is counted from the builder's container. Controls that stand in the frame are made
    // through inside(frame), and their places count from the frame's own corner.
    auto *frame = add<QGroupBox>(name, place);
    frame->setTitle(caption);
    return frame;
}

PushButton *ControlBuilder::btConf(const TwipsRect &place) const
{
    // The & marks the letter that works the button with Alt: C here, N in btCancelar(), A in
    // btAnular() and S in btSair(), so the four can share a window without a clash.
    return button(QStringLiteral("btConf"), QStringLiteral("&Confirmar"), place,
                  QStringLiteral("Confirmar a operação."));
}

PushButton *ControlBuilder::btCancelar(const TwipsRect &place) const
{
    return button(QStringLiteral("btCancelar"), QStringLiteral("Ca&ncelar"), place,
                  QStringLiteral("Cancelar."));
}

PushButton *ControlBuilder::btAnular(const TwipsRect &place) const
{
    return button(QStringLiteral("btAnular"), QStringLiteral("&Anular"), place,
                  QStringLiteral("Anular a operação."));
}

PushButton *ControlBuilder::btSair(const TwipsRect &place) const
{
    PushButton *sair = button(QStringLiteral("btSair"), QStringLiteral("&Sair"), place,
                              QStringLiteral("Abandonar a opção."));
    // Without this, a field whose content is refused would keep the operator from leaving the
    // window.
    sair->setCausesValidation(false);
    EscapeRules::setLeaveButton(sair);
    return sair;
}
