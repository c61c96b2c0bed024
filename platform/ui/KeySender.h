#pragma once
// Keystrokes that a window sends to itself (Tab after Enter or a pick list, Shift+Tab on Esc).
// They are handled after the current event handler returns, as if the operator had typed them.

#include <QString>

class KeySender
{
public:
    // "{TAB}" is Tab and "+{TAB}" Shift+Tab; any other text is ignored. The keystroke goes to
    // the widget that has the focus when it is delivered, not when it is sent.
    static void send(const QString &keys);
};
