#pragma once

#include <QDialog>

class QTextBrowser;

// The program's short manual, read offline from the pages built into the program.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    QTextBrowser *page() const { return m_page; }

private:
    QTextBrowser *m_page;
};
