/*
 * Puts each question to the user in a modal toolkit dialog and turns the outcome into a plain
 * value, so callers never handle a dialog. The message boxes share prepareBox for text and
 * buttons, and the file dialogs share toolkitFilter for their patterns and return paths with
 * native separators. Every call blocks in a nested event loop until its dialog closes. Cancelling
 * a file, folder or text dialog gives an empty string; cancelling a colour or font dialog gives an
 * empty optional.
 */
#include "app/widgetprompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QInputDialog>
#include <QMessageBox>

namespace {
// A box with the title, the text as typed (titles and searched text are never read as markup) and its buttons.
void prepareBox(QMessageBox &box, const QString &title, const QString &text, Prompts::Buttons buttons)
{
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (buttons != Prompts::Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // The default button is the one Enter presses: No for YesNoDefaultNo, otherwise Yes.
        // Escape answers No in both cases.
        const bool safe = buttons == Prompts::Buttons::YesNoDefaultNo;
        box.setDefaultButton(safe ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
}
} // namespace

bool WidgetPrompts::message(const QString &title, const QString &text, Buttons buttons, Icon icon)
{
    QMessageBox box(m_parent);
    prepareBox(box, title, text, buttons);
    box.setIcon(icon == Icon::Information ? QMessageBox::Information
                : icon == Icon::Warning   ? QMessageBox::Warning
                                          : QMessageBox::NoIcon);
    const int answer = box.exec();
    // An Ok box has a single button, which Escape presses too, so it returns true however it is
    // closed; a Yes/No box returns true only for Yes.
    return answer == QMessageBox::Yes || answer == QMessageBox::Ok;
}

std::optional<bool> WidgetPrompts::question(const QString &title, const QString &text)
{
    QMessageBox box(m_parent);
    prepareBox(box, title, text, Buttons::YesNo);
    // Escape and the close box reach a button of their own, never shown, so they are told from No.
    QAbstractButton *dismissed = box.addButton(QMessageBox::Cancel);
    dismissed->hide();
    // Replaces the No that prepareBox set for Escape, so it has to follow that call; otherwise a
    // dismissal would come back as false instead of an empty optional.
    box.setEscapeButton(dismissed);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return true;
    if (box.clickedButton() == box.button(QMessageBox::No))
        return false;
    return std::nullopt;
}

QString WidgetPrompts::askText(const QString &title, const QString &prompt, const QString &preset)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, preset, &ok);
    // Cancelling and accepting an empty field both give an empty string, so a caller testing for
    // emptiness cannot tell them apart.
    return ok ? text : QString();
}

QString WidgetPrompts::toolkitFilter(const QString &filters)
{
    const QStringList parts = filters.split(u'|');
    QStringList result;
    // Takes descriptions and patterns in pairs: "SQLite|*.sqlite;*.db|All|*.*" splits into four
    // parts and becomes "SQLite (*.sqlite *.db);;All (*.*)". A last description without a pattern
    // is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        result << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    return result.join(QStringLiteral(";;"));
}

QString WidgetPrompts::openFileName(const QString &filters)
{
    // The open dialog also returns a name that does not exist yet, as long as its folder does.
    QFileDialog dialog(m_parent, QString(), QString(), toolkitFilter(filters));
    // The descriptions already list their patterns.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

QString WidgetPrompts::saveFileName(const QString &filters)
{
    QFileDialog dialog(m_parent, QString(), QString(), toolkitFilter(filters));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The command itself refuses an existing name with its own message.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

QString WidgetPrompts::folderName(const QString &title)
{
    return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(m_parent, title));
}

std::optional<QColor> WidgetPrompts::pickColor(const QColor &initial)
{
    const QColor color = QColorDialog::getColor(initial, m_parent);
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

std::optional<QFont> WidgetPrompts::pickFont(const QFont &initial)
{
    bool ok = false;
    // A cancelled dialog still returns a font, the initial one, so only the flag tells whether the
    // user chose.
    const QFont font = QFontDialog::getFont(&ok, initial, m_parent);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}
