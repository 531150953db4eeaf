#pragma once

#include "store/deletednotes.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTreeWidget;

// The notes kept after their delete: title, note file, when deleted and first line, with Put Back and
// Delete for Good.
class DeletedNotesWindow : public QDialog
{
    Q_OBJECT

public:
    // putBack puts the kept row back into the open note file (under the selected note when asked) and
    // tells whether it could.
    using PutBack = std::function<bool(qint64 entry, const QString &noteFile, bool underSelected)>;
    DeletedNotesWindow(store::DeletedNotes &archive, PutBack putBack, QWidget *parent = nullptr);

    QTreeWidget *list() const { return m_list; }
    // Lists the notes kept now.
    void refresh();
    void putBackSelected(bool underSelected);
    void deleteSelectedForGood();

private:
    qint64 selectedEntry() const;

    store::DeletedNotes &m_archive;
    PutBack m_putBack;
    QTreeWidget *m_list;
    QPushButton *m_putBackButton;
    QPushButton *m_putBackUnderButton;
    QPushButton *m_forgetButton;
};
