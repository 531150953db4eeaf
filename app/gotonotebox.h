#pragma once

#include "search/gotonote.h"

#include <QFrame>

#include <memory>
#include <vector>

class QLineEdit;
class QListWidget;

namespace store {
class Notebook;
}

// The box over the window that reaches a note by a few letters of its title: a text field and the matching
// titles, each with its parent's title. Enter or a click chooses, Escape closes.
class GoToNoteBox : public QFrame
{
    Q_OBJECT

public:
    static constexpr size_t shownLimit = 50;

    GoToNoteBox(const store::Notebook &notebook, QWidget *parent);

    QLineEdit *field() const { return m_field; }
    QListWidget *list() const { return m_list; }

signals:
    // The note at that position was chosen; the box has closed.
    void chosen(int position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void choose();

    const store::Notebook &m_notebook;
    search::TitleFinder m_finder;
    std::vector<int> m_recent;
    QLineEdit *m_field;
    QListWidget *m_list;
};
