/*
 * Lays a strip with two text fields over the bottom of its parent and turns clicks into signals;
 * it does no searching itself. Whoever receives a signal reads the typed texts back through
 * pattern() and replacement(). One event filter serves both the parent, whose size the strip
 * follows, and the fields, where it catches Escape.
 */
#include "app/findbar.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

FindBar::FindBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FindBar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    // The bar overlaps its parent's other children, which would show through without a background
    // of its own.
    setAutoFillBackground(true);
    m_pattern = new QLineEdit(this);
    m_pattern->setObjectName(QStringLiteral("FindPattern"));
    m_pattern->setPlaceholderText(tr("Find"));
    m_replacement = new QLineEdit(this);
    m_replacement->setObjectName(QStringLiteral("ReplaceWith"));
    m_replacement->setPlaceholderText(tr("Replace with"));
    const auto button = [this](const char *name, const QString &text) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setAutoDefault(false);
        return made;
    };
    QPushButton *next = button("FindNext", tr("Find Next"));
    QPushButton *one = button("Replace", tr("Replace"));
    QPushButton *all = button("ReplaceAll", tr("Replace All"));
    // A small button: a push button would take a word's width for one sign.
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("CloseFindBar"));
    close->setText(QStringLiteral("\u00d7"));
    close->setToolTip(tr("Close"));
    close->setAccessibleName(tr("Close"));
    connect(next, &QPushButton::clicked, this, &FindBar::findNext);
    connect(one, &QPushButton::clicked, this, &FindBar::replace);
    connect(all, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    // Return searches from the pattern field only; in the replacement field it is connected to
    // nothing, so it changes no text.
    connect(m_pattern, &QLineEdit::returnPressed, this, &FindBar::findNext);
    // Two rows, so each field has the editor's width but for a button or two, however narrow the editor is:
    //   [Find ...................] [   Find Next   ] [x]
    //   [Replace with ...........] [Replace] [Replace All]
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(m_pattern, 0, 0);
    layout->addWidget(next, 0, 1, 1, 2);
    layout->addWidget(close, 0, 3);
    layout->addWidget(m_replacement, 1, 0);
    layout->addWidget(one, 1, 1);
    layout->addWidget(all, 1, 2);
    // Only the fields' column takes spare width; the buttons keep to the width they need.
    layout->setColumnStretch(0, 1);
    m_pattern->installEventFilter(this);
    m_replacement->installEventFilter(this);
    // The parent is used unchecked here and in place(), so it must not be null.
    parent->installEventFilter(this);
    place();
    show();
    raise();
    m_pattern->setFocus();
}

QString FindBar::pattern() const
{
    return m_pattern->text();
}

QString FindBar::replacement() const
{
    return m_replacement->text();
}

void FindBar::place()
{
    // Across the foot of the editor.
    const int height = sizeHint().height();
    // No layout of the parent manages the bar, so it is placed by hand: a parent 400 high and a
    // hint of 60 put its top at 340.
    setGeometry(0, parentWidget()->height() - height, parentWidget()->width(), height);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    // The parent already has its new size when this event arrives, and the event still goes on to
    // it.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    if ((watched == m_pattern || watched == m_replacement) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Deletion on close waits for the event loop, so the bar still exists when the filter
        // returns; true keeps Escape from the field.
        close();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
