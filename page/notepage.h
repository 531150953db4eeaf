#pragma once

#include "base/notetext.h"
#include "page/statusline.h"
#include "search/accentsearch.h"
#include "store/notebook.h"
#include "store/recovery.h"

#include <QCoreApplication>
#include <QColor>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class Clock;
class Clipboard;
class HtmlPanel;
class ImageCatalogue;
class NoteEditor;
class Prompts;
class QAction;
class QLabel;
class QWidget;

// The note page as the user sees it: the title banner above the editor or the rendered HTML.
// It paints what the notebook says about the page's note and hands the notebook what the user typed;
// the notebook decides which note that is.
class NotePage : public store::PageEdits
{
public:
    static inline const QString savedText = QStringLiteral("OK. Note Saved.");
    static inline const QString createdText = QStringLiteral("CREATE - OK. Note Saved");
    static QString saveFailedText() { return QCoreApplication::translate("NotePage", "SAVE ERROR! Note NOT saved."); }
    static QString conflictText() { return QCoreApplication::translate("NotePage", "CONFLICT - Note saved as: "); }
    static inline const QColor bannerGreen{190, 236, 9};
    static inline const QColor bannerOrange{255, 140, 0};
    // The search's matches inside the shown note.

    struct Widgets
    {
        NoteEditor *editor;
        QLabel *banner;
        QWidget *editorPanel;
        HtmlPanel *htmlPanel;
        QAction *htmlToggle;
    };

    // How long typed text may go without a recovery copy.
    static constexpr int recoveryDelayMs = 1000;
    // A text longer than two slices of this many characters goes into the editor a slice at a time: the
    // first at once, the rest while the window keeps answering (a text block a line costs the editor
    // about 3 µs a line). Until the last slice is in, the editor takes no typing; anything that reads or
    // changes the page, and the user's first key or click in the editor, puts the rest in first.
    static constexpr qsizetype fillSliceLength = 256 * 1024;

    NotePage(store::Notebook &notebook, const Widgets &widgets, StatusLine &status, ImageCatalogue &catalogue,
             Prompts &prompts, const Clock *const &clock, store::RecoveryWriter &recovery);
    // The web view may outlive the page by a moment: it no longer calls back.
    ~NotePage() override { QObject::disconnect(m_findFollowsLoads); }

    // The page's text as the user left it.
    QString text() const;
    // Whether part of the page's text is still to go into the editor.
    bool filling() const { return !m_fill.text.isNull(); }
    // Puts the rest of the text into the editor now.
    void finishFill() const;
    // Puts text into the editor as the program, not as typing.
    void setText(const QString &text);
    // Empties the editor; the page then belongs to no note.
    void clear();
    // The editor takes typing only while the page belongs to a note, so nothing typed can vanish.
    void updateEditable() const;
    void setColors(int textColor, int backColor);
    void setBannerColor(const QColor &color);
    // Shows the editor and hides the HTML panel, or the other way round.
    void showEditorPanel(bool editor);
    // Shows the page as its kind of note is shown: an HTML note rendered, with the switch to its source
    // offered; a plain note in the editor.
    void showKind(base::NoteKind kind, const QString &text);

    // Shows the note at position, after storing pending edits. False when they could not be stored:
    // the page then stays as it is.
    bool show(int position);
    // Saves the page into its note, and shows the outcome.
    bool save(bool withSelection);
    // Before the page is replaced or emptied, its unsaved edits go into their own note.
    bool savePendingEdits();

    // The editor's text changed; editorHasFocus tells whether that was the user's typing.
    void onTextChanged(bool editorHasFocus);
    // Marks the page modified as the user's edit of its note; nothing while the page belongs to no note.
    void noteEdited();
    void onFocusLost(bool quitting);

    // The toolbar toggle between the rendered page and the source in the editor.
    void switchTextHtml();
    void chooseFont();
    void chooseColor(bool text);
    void resetColors();
    void appendBullet();
    void toggleWordWrap();
    void pasteAtEnd(const Clipboard &clipboard);
    void copyAllText(Clipboard &clipboard) const;

    // What the notebook's commands ask of the page about its pending edits.
    QString typedText() const override { return text(); }
    QDateTime now() const override;
    void editsSaved(const store::SaveOutcome &outcome) override { paintSaved(outcome); }
    // The edits went with their note: their recovery copy goes too.
    void editsDropped() override;
    // Finding inside the note: the matches of a pattern marked in the editor (none: no marks), the cursor taken
    // to the first when asked; to the next or previous one; replacing the selected match or every match as
    // the user's edit (every match at once is one step of the editor's undo). False when there is none.
    // Only the matches in sight are marked, so a note with matches on every line takes typing as fast as one
    // without; the marks follow scrolling, resizing and typing (markInSight).
    void markMatches(std::shared_ptr<const search::NotePattern> pattern, bool toFirst);
    void markInSight();
    // On a rendered HTML note, the web view's own find of the text as typed.
    bool showsRenderedPage() const;
    void findInRenderedPage(const QString &text, bool backward);
    bool moveToMatch(const search::NotePattern &pattern, bool forward);
    bool replaceMatch(const search::NotePattern &pattern, const QString &replacement);
    int replaceAllMatches(const search::NotePattern &pattern, const QString &replacement);
    // The whole text of the page becomes this one as an edit of the user's: one step of the editor's own undo,
    // marked modified and saved as usual.
    void putTextAsEdit(const QString &text);

    // Told after the page's text went into a note of its own because another writer changed the page's note.
    void setConflictHandler(std::function<void(const store::SaveOutcome &)> handler)
    {
        m_conflictSaved = std::move(handler);
    }

    // Puts recovered text on the page as the user's own typing, to be saved by the usual means.
    void restoreText(const QString &text);
    // Writes the recovery copy of the pending edits now and waits until it is on disk.
    void keepRecoveryCopyNow();

private:
    // Puts the text up to end into the editor, as the program.
    void fillTo(qsizetype end) const;
    void fillSlice() const;
    // Stops filling; what is in the editor stays.
    void cancelFill() const;
    // How the editor wraps the text, when it wraps.
    void chooseWrapping(QStringView text) const;
    void keepRecoveryCopy();
    void paintShown(const store::ShownNote &shown);
    void paintSaved(const store::SaveOutcome &outcome);
    void markSaved();
    // The editor in the colours; the note's colours are the notebook's.
    void paintColors(int textColor, int backColor);
    // New colours of the page's note, stored at once.
    void applyColors(int textColor, int backColor);
    // Adds a line at the end of the text, on a line of its own, as the user's edit of the note.
    void appendLine(const QString &line);

    store::Notebook &m_notebook;
    Widgets m_widgets;
    StatusLine &m_status;
    ImageCatalogue &m_catalogue;
    Prompts &m_prompts;
    // The clock in use, which tests may replace at any time.
    const Clock *const &m_clock;
    // Set while the program changes the editor's text, so the change is no edit.
    mutable bool m_loading = false;
    // The editor's text being filled in: all of it, and how far it is in.
    struct Fill
    {
        QString text;
        qsizetype done = 0;
    };
    mutable Fill m_fill;
    mutable QTimer m_fillTimer;
    store::RecoveryWriter &m_recovery;
    // The text found in each rendered page once it has loaded, while a search is on.
    QString m_renderedFind;
    QMetaObject::Connection m_findFollowsLoads;
    // The pattern whose matches are marked in the editor.
    std::shared_ptr<const search::NotePattern> m_marked;
    QTimer m_recoveryTimer;
    std::function<void(const store::SaveOutcome &)> m_conflictSaved;
};
