#pragma once
// The line editor of a grid cell and of an input field: typing stops at the column's length, as
// in any field; a longer text pasted, dropped or put in by any other way is refused whole (never
// cut), the line keeps what it had, and the refusal is reported with the length of the text
// refused.

#include <QLineEdit>

#include <functional>

class CellLineEdit : public QLineEdit
{
public:
    // maxLength 0: no limit.
    CellLineEdit(int maxLength, std::function<void(int length)> tooLong);

    // Changes the length (0: no limit); the text already there is not touched.
    void setLimit(int maxLength);

    // A cell of a number with decimals takes a typed point as its decimal separator.
    void setTakesDecimals(bool takes) { m_decimals = takes; }

protected:
    bool event(QEvent *event) override;

private:
    class Limit;

    static bool typing(const QEvent *event);

    Limit *m_limit = nullptr;
    std::function<void(int)> m_tooLong;
    int m_depth = 0;
    bool m_decimals = false;
};
