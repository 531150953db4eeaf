#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QWidget;

// Everything that waits for the user's answer goes through this seam, so tests can answer it.
class Prompts
{
public:
    // YesNoDefaultNo: a question whose Yes cannot be taken back (a second writer of one file) answers No to
    // Enter as well as to Escape.
    enum class Buttons { Ok, YesNo, YesNoDefaultNo };
    enum class Icon { None, Information, Warning };

    virtual ~Prompts() = default;
    // The window the dialogs belong to and are centred on, once it exists.
    virtual void attachTo(QWidget *) {}
    // True for Yes (or OK); false for No or a dismissed box.
    virtual bool message(const QString &title, const QString &text, Buttons buttons, Icon icon = Icon::None) = 0;
    // A Yes/No question that may also be left unanswered: true for Yes, false for No, nothing when the box
    // was dismissed (Escape, or closed).
    virtual std::optional<bool> question(const QString &title, const QString &text) = 0;
    // The confirmed text, or empty text when dismissed.
    virtual QString askText(const QString &title, const QString &prompt, const QString &preset) = 0;
    // Filters come as "description|patterns|description|patterns"; empty text when cancelled.
    virtual QString openFileName(const QString &filters) = 0;
    virtual QString saveFileName(const QString &filters) = 0;
    // An existing folder; empty text when cancelled.
    virtual QString folderName(const QString &title) = 0;
    virtual std::optional<QColor> pickColor(const QColor &initial) = 0;
    virtual std::optional<QFont> pickFont(const QFont &initial) = 0;
};
