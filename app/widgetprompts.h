#pragma once

#include "page/prompts.h"

// The real dialogs of the toolkit, modal to the given window.
class WidgetPrompts : public Prompts
{
public:
    explicit WidgetPrompts(QWidget *parent = nullptr) : m_parent(parent) {}
    void attachTo(QWidget *parent) override { m_parent = parent; }

    bool message(const QString &title, const QString &text, Buttons buttons, Icon icon) override;
    std::optional<bool> question(const QString &title, const QString &text) override;
    QString askText(const QString &title, const QString &prompt, const QString &preset) override;
    QString openFileName(const QString &filters) override;
    QString saveFileName(const QString &filters) override;
    QString folderName(const QString &title) override;
    std::optional<QColor> pickColor(const QColor &initial) override;
    std::optional<QFont> pickFont(const QFont &initial) override;

    // "SQLite|*.sqlite;*.db|All|*.*" in the toolkit's own form.
    static QString toolkitFilter(const QString &filters);

private:
    // Not owned, and must outlive every dialog call; while it is null, dialogs open without a
    // parent window.
    QWidget *m_parent;
};
