#pragma once
// The need check box and the observations field under a grid of price lines: each line keeps its
// need flag and its notes in hidden cells (Nec, Obs), and the box and the field show and edit
// those of the grid's current line. Ticking the box, or leaving it, writes 1 or 0 into Nec;
// leaving or validating the field writes its text into Obs when the operator changed it; when
// the grid takes the focus or
// another line becomes current, the box and the field show that line's again. Esc in the field
// goes back one field.

#include <QObject>

class DataGrid;
class QCheckBox;
class kvr_input;

class NeedBox : public QObject
{
    Q_OBJECT
public:
    // Lives as long as the grid it serves.
    NeedBox(DataGrid *grid, QCheckBox *check, kvr_input *notes);

    // The box and the field show the current line's flag and notes (nothing without a line).
    void showCurrentLine();
    // The box unticked and the field empty, for lines that are gone.
    void clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void writeNeed();
    void writeNotes();
    void lineChanged(int previousRow);

    DataGrid *m_grid;
    QCheckBox *m_check;
    kvr_input *m_notes;
    // The notes as the field last showed them: a field left unchanged writes nothing back, so
    // that a note longer than the field holds is not cut by passing through it.
    QString m_shown;
};
