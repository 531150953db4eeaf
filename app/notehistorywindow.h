#pragma once

#include "store/revisions.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// The history of the note on the page: its revisions, newest first, with their time, size and the lines each
// differs from the one after it; the chosen revision's text beside the note's text now, the changes marked line
// by line and word by word; and what can be done with a revision.
class NoteHistoryWindow : public QDialog
{
    Q_OBJECT

public:
    // What the window asks of the program.
    struct Actions
    {
        // The text of a revision; nothing when it is damaged.
        std::function<std::optional<QByteArray>(qint64 revision)> text;
        // The chosen revision's text goes on the page as an edit.
        std::function<void(const store::Revision &, const QString &text)> restore;
        std::function<void(const store::Revision &, const QByteArray &text)> copyToNewNote;
        std::function<void(const store::Revision &)> keepForGood;
        // Removes the note's history (or the whole file's); the revisions left.
        std::function<std::vector<store::Revision>(bool wholeFile)> remove;
    };
    NoteHistoryWindow(const QString &title, std::vector<store::Revision> revisions, QString current, Actions actions,
                      QWidget *parent = nullptr);

    QTreeWidget *list() const { return m_list; }
    QPlainTextEdit *comparison() const { return m_comparison; }
    // Shows the comparison of the revision at row k with the note's text now.
    void showRevision(int row);
    void restoreSelected();
    void copySelected();

private:
    void fill();
    // Counts the lines of a few more revisions, between the user's events.
    void countSome();
    const store::Revision *selected() const;
    void setButtonsEnabled();

    std::vector<store::Revision> m_revisions;
    QString m_current;
    Actions m_actions;
    QTreeWidget *m_list;
    QPlainTextEdit *m_comparison;
    QPushButton *m_restore;
    QPushButton *m_copy;
    QPushButton *m_keep;
    QTimer m_counting;
    size_t m_counted = 0;
};
