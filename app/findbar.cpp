#include "app/findbar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

FindBar::FindBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FindBar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    m_pattern = new QLineEdit(this);
    m_pattern->setObjectName(QStringLiteral("FindPattern"));
    m_pattern->setPlaceholderText(QStringLiteral("Find"));
    m_replacement = new QLineEdit(this);
    m_replacement->setObjectName(QStringLiteral("ReplaceWith"));
    m_replacement->setPlaceholderText(QStringLiteral("Replace with"));
    const auto button = [this](const char *name, const QString &text) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setAutoDefault(false);
        return made;
    };
    QPushButton *next = button("FindNext", QStringLiteral("Find Next"));
    QPushButton *one = button("Replace", QStringLiteral("Replace"));
    QPushButton *all = button("ReplaceAll", QStringLiteral("Replace All"));
    QPushButton *close = button("CloseFindBar", QStringLiteral("\u00d7"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(next, &QPushButton::clicked, this, &FindBar::findNext);
    connect(one, &QPushButton::clicked, this, &FindBar::replace);
    connect(all, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pattern, &QLineEdit::returnPressed, this, &FindBar::findNext);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(m_pattern, 2);
    layout->addWidget(m_replacement, 2);
    layout->addWidget(next);
    layout->addWidget(one);
    layout->addWidget(all);
    layout->addWidget(close);
    m_pattern->installEventFilter(this);
    m_replacement->installEventFilter(this);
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
    setGeometry(0, parentWidget()->height() - height, parentWidget()->width(), height);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    if ((watched == m_pattern || watched == m_replacement) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
