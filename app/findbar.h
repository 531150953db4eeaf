#pragma once

#include <QFrame>

class QLineEdit;

// The find and replace bar over the foot of the editor: a pattern (as the search takes it: accents and case
// do not matter, a regular expression), a replacement, Find Next, Replace and Replace All. Escape closes it.
class FindBar : public QFrame
{
    Q_OBJECT

public:
    explicit FindBar(QWidget *parent);

    QLineEdit *patternField() const { return m_pattern; }
    QLineEdit *replacementField() const { return m_replacement; }
    QString pattern() const;
    QString replacement() const;

signals:
    void findNext();
    void replace();
    void replaceAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QLineEdit *m_pattern;
    QLineEdit *m_replacement;
};
