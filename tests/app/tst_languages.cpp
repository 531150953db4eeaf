#include "app/commandtable.h"
#include "app/languages.h"
#include "guimain.h"
#include "page/noteeditor.h"
#include "windowfixture.h"

#include <QLocale>
#include <QMenuBar>
#include <QTextBrowser>
#include <QToolBar>

#include <map>

// The window in the language of the locale. CTest runs this program under LANG=C and under each language the
// program is translated into (LANG=de_DE.UTF-8 and so on); what it expects follows from LANG.
class tst_Languages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theLocaleChoosesTheLanguage();
    void menusBoxesAndStatusInTheLanguage();
    void everyItemKeepsItsKeysAndOneAccessKey();
    void theManualInTheLanguage();

private:
    // What the window shows in the language under test.
    struct Shown
    {
        QStringList menus;
        QString modified;    // the status after typing
        QString updateOk;    // the status after a command's write
        QString deleteBox;   // the question of Delete Note, before the note's title
        QString yes;         // the toolkit's own Yes button
        QString manualStart; // words of the manual's first paragraph
    };
    static const std::map<QString, Shown> shown;
    QString m_language;
    QString m_installed;
};

const std::map<QString, tst_Languages::Shown> tst_Languages::shown = {
    {QString(),
     {{"&File", "&Edit", "&Tools", "&Help"},
      "Modified.",
      "UPDATE OK",
      "Do you wand to Delete thos Note ?: ",
      "&Yes",
      "A notes outliner"}},
    {"de",
     {{"&Datei", "&Bearbeiten", "E&xtras", "&Hilfe"},
      "Geändert.",
      "AKTUALISIERUNG OK",
      "Möchten Sie diese Notiz löschen?: ",
      "&Ja",
      "Ein Gliederungsprogramm für Notizen"}},
    {"es",
     {{"&Archivo", "&Edición", "&Herramientas", "Ay&uda"},
      "Modificada.",
      "ACTUALIZACIÓN CORRECTA",
      "¿Desea eliminar esta nota?: ",
      "&Sí",
      "Un organizador de notas en esquema"}},
    {"fr",
     {{"&Fichier", "&Édition", "&Outils", "&Aide"},
      "Modifiée.",
      "MISE À JOUR OK",
      "Voulez-vous supprimer cette note ? : ",
      "&Oui",
      "Un outliner de notes"}},
    {"it",
     {{"&File", "&Modifica", "S&trumenti", "&Aiuto"},
      "Modificata.",
      "AGGIORNAMENTO OK",
      "Vuoi eliminare questa nota?: ",
      "&Sì",
      "Un organizzatore di note a struttura"}},
};

void tst_Languages::initTestCase()
{
    // The language asked for by LANG (LC_ALL, LC_MESSAGES) as the program reads it; C and English are as written.
    const QString name = QLocale::system().name().section(u'_', 0, 0);
    m_language = shown.count(name) ? name : QString();
    m_installed = app::installTranslations(*qApp, QLocale::system());
}

void tst_Languages::theLocaleChoosesTheLanguage()
{
    QCOMPARE(m_installed, m_language);
    // The toolkit's own texts come in the same language.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), shown.at(m_language).yes);
}

void tst_Languages::menusBoxesAndStatusInTheLanguage()
{
    const Shown &expected = shown.at(m_language);
    WindowFixture fixture({"'Alpha', 0, 0, 0", "'Beta', 1, 0, 0"});
    QVERIFY(fixture.activate());
    QStringList menus;
    for (QAction *menu : fixture.window->menuBar()->actions())
        menus << menu->text();
    QCOMPARE(menus, expected.menus);

    // Every item and tooltip of the menus, the toolbar and the popup: in English exactly the texts of the table,
    // in another language their translations.
    for (const app::CommandEntry &entry : app::commandTable) {
        if (!entry.objectName || !entry.text || entry.place == app::Place::Key || entry.place == app::Place::OutlineKey)
            continue;
        const QAction *action = fixture.window->findChild<QAction *>(QString::fromUtf8(entry.objectName));
        QVERIFY2(action, entry.objectName);
        if (QString::fromUtf8(entry.objectName).startsWith(u"FileRecent"))
            continue; // the recent files' names
        if (m_language.isEmpty())
            QCOMPARE(action->text(), QString::fromUtf8(entry.text));
        else // the keys after the tab: everyItemKeepsItsKeysAndOneAccessKey
            QCOMPARE(action->text().section(u'\t', 0, 0),
                     QCoreApplication::translate("Commands", entry.text).section(u'\t', 0, 0));
    }

    // A status text of the page, a box and a command's status.
    NoteEditor *editor = fixture.window->noteEditor();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("x"));
    QCOMPARE(fixture.window->statusText(1), expected.modified);
    fixture.window->outlineView()->setSelection(1);
    fixture.prompts.answer(true);
    fixture.window->dispatch(app::Command::ToolDeleteNote);
    QVERIFY2(fixture.prompts.log.last().endsWith(u'|' + expected.deleteBox + QStringLiteral("Beta")),
             qPrintable(fixture.prompts.log.last()));
    // A command's write: the title's colour.
    fixture.prompts.answer(QColor(255, 140, 0));
    fixture.window->dispatch(app::Command::PopupTitleColor);
    QCOMPARE(fixture.window->statusText(1), expected.updateOk);
    // The undo item names the step in the language too, as the menu shows it.
    emit fixture.window->findChild<QMenu *>(QStringLiteral("ToolsMenu"))->aboutToShow();
    const QAction *undo = fixture.window->findChild<QAction *>(QStringLiteral("ToolsUndo"));
    QCOMPARE(undo->text().section(u'\t', 0, 0), QCoreApplication::translate("MainWindow", "Undo %1")
                                                    .arg(QCoreApplication::translate("Steps", "Color of Title")));
    if (m_language.isEmpty())
        QCOMPARE(undo->text(), QStringLiteral("Undo Color of Title\tCtrl+Z"));
    else
        QVERIFY(!undo->text().contains(QStringLiteral("Color of Title")));
}

void tst_Languages::everyItemKeepsItsKeysAndOneAccessKey()
{
    WindowFixture fixture(QStringList{"'Alpha', 0, 0, 0"});
    // Within the menu bar and within each menu no two items share an access key, so Alt and a letter reach one.
    const auto accessKeys = [](const QList<QAction *> &actions) {
        QStringList keys;
        for (const QAction *action : actions) {
            const qsizetype at = QString(action->text()).replace(QStringLiteral("&&"), QString()).indexOf(u'&');
            if (at >= 0)
                keys << action->text().mid(at + 1, 1).toLower();
        }
        return keys;
    };
    QList<QAction *> bar = fixture.window->menuBar()->actions();
    QList<QList<QAction *>> groups = {bar};
    for (const QAction *menu : bar)
        groups << menu->menu()->actions();
    for (const QList<QAction *> &group : groups) {
        const QStringList keys = accessKeys(group);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    }
    // The keys an item shows after its tab are those it has, in every language named as the language names them,
    // in English as they are written.
    for (const app::CommandEntry &entry : app::commandTable) {
        if (!entry.text || !QByteArray(entry.text).contains('\t'))
            continue;
        const QAction *action = fixture.window->findChild<QAction *>(QString::fromUtf8(entry.objectName));
        const QString shown = action->text().section(u'\t', 1);
        const QString written = QString::fromUtf8(entry.text).section(u'\t', 1);
        if (m_language.isEmpty() || written.contains(u' '))
            QCOMPARE(shown, written);
        else
            QCOMPARE(QKeySequence::fromString(shown, QKeySequence::NativeText),
                     QKeySequence::fromString(written, QKeySequence::PortableText));
    }
    if (m_language == u"de") {
        const QAction *history = fixture.window->findChild<QAction *>(QStringLiteral("ToolsNoteHistory"));
        QCOMPARE(history->text(), QStringLiteral("Verlauf der Notiz...\tStrg+Umschalt+H"));
    }
}

void tst_Languages::theManualInTheLanguage()
{
    QTextBrowser page;
    page.setSource(QUrl(app::manualAddress(QLocale::system())));
    QVERIFY2(page.toPlainText().contains(shown.at(m_language).manualStart), qPrintable(page.toPlainText().left(120)));
}

QUILLORY_GUI_TEST_MAIN(tst_Languages)
#include "tst_languages.moc"
