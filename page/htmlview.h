#pragma once

#include "page/browser.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;

// The embedded browser as the note page uses it. Setting content shows a note's HTML without navigating:
// the current address and the history hold only the navigations the view began (Go to URL, links),
// so "back" after showing a note never returns to an earlier note.
// The browser engine is loaded with the first view; where it cannot be, the view says why.
class HtmlView : public QWidget
{
    Q_OBJECT

public:
    static inline const QString blankAddress = QStringLiteral("about:blank");

    explicit HtmlView(QWidget *parent = nullptr);
    ~HtmlView() override;

    // Shows the text as an HTML document; the address and history stay as they are.
    void setContent(const QString &html);
    // Starts loading the address exactly as given; empty text does nothing.
    void navigate(const QString &address);
    // From a note's content, back to the page of the history the note was shown over; from a page,
    // one entry back.
    void goBack();
    void reloadPage();
    void stopLoading();
    // Finds the text in the page shown, as the engine finds (its letters as typed, case aside).
    void findText(const QString &text, bool backward = false);
    QString currentAddress() const;
    int historyCount() const { return int(m_history.size()); }
    // The engine's own widget, or nothing where the engine could not be loaded.
    QWidget *engineWidget() const;

signals:
    // A note's content starts loading: the page shown until now is no longer the one to show.
    void contentLoadStarted();
    void loadStarted();
    void loadFinished(bool ok);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // A navigation the page began: a new history entry, or the replacement of the current one.
    void recordNavigation(const QUrl &url, bool replace);
    void loadContent();
    void load(const QUrl &url);
    void rendererEnded();

    // The history entry of the note's content a link was followed from; never a page's address.
    static inline const QString contentEntry = QString();

    std::unique_ptr<Browser> m_browser;
    QLabel *m_failure = nullptr;
    // Addresses of the navigations the view began, and where one began from a note's content, that content.
    QStringList m_history{blankAddress};
    int m_index = 0;
    bool m_showsContent = false;
    // The address a back step is loading; its navigation is no new entry.
    QString m_backTarget;
    QString m_content;
    // Set when the page shown was loaded again after its renderer ended, until a page loads.
    bool m_rendererRestarted = false;
};
