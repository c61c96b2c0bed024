#pragma once
// Validation when the focus leaves a control, as the desk's windows expect it: before the focus
// moves from a control that validates to a control that causes validation (every control but
// those flagged otherwise, such as the exit and pick-list buttons), the control's validation
// runs; when it refuses, the focus stays and the click, key or mnemonic that tried to leave does
// not happen. A control left for one that does not cause validation stays due: its validation
// runs when the focus next moves on to a control that does.
//
// One application-wide event filter sees mouse presses, Tab and Shift+Tab (typed or posted),
// mnemonics and focus changes made by code, so grids, tab bars and combo boxes are covered too.

#include <QWidget>

// Implemented by the controls that validate when left (fields, grids, combo boxes, dates).
class ValidatingControl
{
public:
    virtual ~ValidatingControl() = default;
    // Runs the control's validation; false when it refused.
    virtual bool validateOnLeave() = 0;
    // Whether a Tab typed in the control leaves it (a grid keeps Tab for its cells).
    virtual bool tabLeavesControl() const { return true; }
};

namespace FocusValidation {

// Installs the application-wide filter; the validating controls do it when they are made.
void install();

// Whether moving the focus to the widget runs the validation of the control being left.
void setCausesValidation(QWidget *widget, bool causes);
bool causesValidation(const QWidget *widget);

// For a control that causes no validation when clicked but is a tab stop: whether reaching it
// by the keyboard (Tab, Shift+Tab, Enter in a field, a sent Tab) still validates the control
// being left, so that leaving a field by Tab validates it whatever control comes next.
void setKeyboardCausesValidation(QWidget *widget, bool causes);

// Runs the validation that moving the focus to the target makes due, as a click on it would,
// before anything moves; false when the control being left refused (the focus is back in it).
bool allowFocusTo(QWidget *target);

// The validating control that holds the widget (the widget itself, or a control it is part of,
// such as a grid's cell editor); none when there is none up to the widget's window.
ValidatingControl *controlOf(QWidget *widget);

// Runs the validation of the control that holds the widget, as if the operator had left it;
// true when it passed (or there is nothing to validate).
bool validateNow(QWidget *widget);

// Moves the focus from the widget to the next (or previous) control in tab order, as a typed
// Tab does, validating first; false when the validation refused and the focus stayed.
bool moveFocus(QWidget *from, bool next);

// The control that a Tab (or Shift+Tab) from the widget would give the focus to.
QWidget *tabTarget(QWidget *from, bool next);

} // namespace FocusValidation
