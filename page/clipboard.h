#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

// The system clipboard as Unicode text; tests may put their own in its place.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    // Empty text when the clipboard holds no text.
    virtual QString text() const { return QGuiApplication::clipboard()->text(); }
    // Whatever the clipboard held (a picture, say) is gone; then the text is put on it, even when empty.
    virtual void setText(const QString &text)
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(text);
    }
};
