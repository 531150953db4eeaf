<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Freeware (c) %1 %2</source>
        <translation>Freeware (c) %1 %2</translation>
    </message>
    <message>
        <source>Built with %1 - %2</source>
        <translation>Erstellt mit %1 - %2</translation>
    </message>
    <message>
        <source>Silk icons by Mark James, famfamfam.com, licensed under CC BY 3.0</source>
        <translation>Silk-Symbole von Mark James, famfamfam.com, lizenziert unter CC BY 3.0</translation>
    </message>
</context>
<context>
    <name>Browser</name>
    <message>
        <source>Message from the page</source>
        <translation>Meldung der Seite</translation>
    </message>
</context>
<context>
    <name>ClipboardEditor</name>
    <message>
        <source>Clipboard Editor</source>
        <translation>Zwischenablage bearbeiten</translation>
    </message>
    <message>
        <source>You can edit clipboard content here.</source>
        <translation>Hier können Sie den Inhalt der Zwischenablage bearbeiten.</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Ne&amp;w...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Umbenennen...</translation>
    </message>
    <message>
        <source>Create &amp;Backup</source>
        <translation>Sicherungskopie &amp;erstellen</translation>
    </message>
    <message>
        <source>&amp;Quit	Control + Q</source>
        <translation>&amp;Beenden	Control + Q</translation>
    </message>
    <message>
        <source>Font Name and Size</source>
        <translation>Schriftart und -größe</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Backgound Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Reset Colors</source>
        <translation>Farben zurücksetzen</translation>
    </message>
    <message>
        <source>Configuration (Edit INI)</source>
        <translation>Einstellungen (INI-Datei bearbeiten)</translation>
    </message>
    <message>
        <source>Open WebSite</source>
        <translation>Website öffnen</translation>
    </message>
    <message>
        <source>Check Version</source>
        <translation>Nach neuer Version suchen</translation>
    </message>
    <message>
        <source>Email Author</source>
        <translation>E-Mail an den Autor</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>NEw Database</source>
        <translation>Neue Datenbank</translation>
    </message>
    <message>
        <source>Open DataBase File</source>
        <translation>Datenbankdatei öffnen</translation>
    </message>
    <message>
        <source>Close Database (Disconnect)</source>
        <translation>Datenbank schließen (trennen)</translation>
    </message>
    <message>
        <source>New Note - F3</source>
        <translation>Neue Notiz - F3</translation>
    </message>
    <message>
        <source>Delete Note</source>
        <translation>Notiz löschen</translation>
    </message>
    <message>
        <source>Rename Note</source>
        <translation>Notiz umbenennen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>Expand all trees</source>
        <translation>Alle Zweige aufklappen</translation>
    </message>
    <message>
        <source>Collapse all trees</source>
        <translation>Alle Zweige zuklappen</translation>
    </message>
    <message>
        <source>Search (CTRL+F)</source>
        <translation>Suchen (STRG+F)</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>Suche aufheben</translation>
    </message>
    <message>
        <source>Edit Clipboard Content</source>
        <translation>Inhalt der Zwischenablage bearbeiten</translation>
    </message>
    <message>
        <source>Paste Clipboard at end</source>
        <translation>Zwischenablage am Ende einfügen</translation>
    </message>
    <message>
        <source>Copy all Text to Clipboard</source>
        <translation>Ganzen Text in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>Schriftart wählen</translation>
    </message>
    <message>
        <source>Bullet point</source>
        <translation>Aufzählungspunkt</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Zeilenumbruch</translation>
    </message>
    <message>
        <source>Switch Text / HTML source</source>
        <translation>Zwischen Text und HTML-Quelltext wechseln</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Save Note - F5 or Shift+Return</source>
        <translation>Notiz speichern - F5 oder Umschalt+Eingabe</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Color of Title</source>
        <translation>Farbe des Titels</translation>
    </message>
    <message>
        <source>Change Icon</source>
        <translation>Symbol ändern</translation>
    </message>
    <message>
        <source>Move to Right</source>
        <translation>Nach rechts verschieben</translation>
    </message>
    <message>
        <source>Move to Left</source>
        <translation>Nach links verschieben</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Undo	Ctrl+Z</source>
        <translation>Rückgängig	Ctrl+Z</translation>
    </message>
    <message>
        <source>Redo	Ctrl+Y</source>
        <translation>Wiederholen	Ctrl+Y</translation>
    </message>
    <message>
        <source>Go to Note...	Ctrl+P</source>
        <translation>Gehe zu Notiz...	Ctrl+P</translation>
    </message>
    <message>
        <source>Find and Replace...	Ctrl+H</source>
        <translation>Suchen und Ersetzen...	Ctrl+H</translation>
    </message>
    <message>
        <source>Next Match	F8</source>
        <translation>Nächster Treffer	F8</translation>
    </message>
    <message>
        <source>Previous Match	Shift+F8</source>
        <translation>Vorheriger Treffer	Shift+F8</translation>
    </message>
    <message>
        <source>Deleted Notes...</source>
        <translation>Gelöschte Notizen...</translation>
    </message>
    <message>
        <source>Note History...	Ctrl+Shift+H</source>
        <translation>Verlauf der Notiz...	Ctrl+Shift+H</translation>
    </message>
    <message>
        <source>Help Contents...	F1</source>
        <translation>Hilfe...	F1</translation>
    </message>
    <message>
        <source>Export to Folder...</source>
        <translation>In einen Ordner exportieren...</translation>
    </message>
    <message>
        <source>Export to HTML Page...</source>
        <translation>Als HTML-Seite exportieren...</translation>
    </message>
    <message>
        <source>Export to PDF...</source>
        <translation>Als PDF exportieren...</translation>
    </message>
    <message>
        <source>Import Folder...</source>
        <translation>Ordner importieren...</translation>
    </message>
    <message>
        <source>Delete Branch...	Ctrl+Shift+Del</source>
        <translation>Zweig löschen...	Ctrl+Shift+Del</translation>
    </message>
    <message>
        <source>Move Branch Up	Alt+Shift+Up</source>
        <translation>Zweig nach oben	Alt+Shift+Up</translation>
    </message>
    <message>
        <source>Move Branch Down	Alt+Shift+Down</source>
        <translation>Zweig nach unten	Alt+Shift+Down</translation>
    </message>
    <message>
        <source>Move Branch Left	Alt+Shift+Left</source>
        <translation>Zweig nach links	Alt+Shift+Left</translation>
    </message>
    <message>
        <source>Move Branch Right	Alt+Shift+Right</source>
        <translation>Zweig nach rechts	Alt+Shift+Right</translation>
    </message>
    <message>
        <source>Cut Branch	Ctrl+Shift+X</source>
        <translation>Zweig ausschneiden	Ctrl+Shift+X</translation>
    </message>
    <message>
        <source>Paste Branch After	Ctrl+Shift+V</source>
        <translation>Zweig dahinter einfügen	Ctrl+Shift+V</translation>
    </message>
    <message>
        <source>Paste Branch Under	Ctrl+Alt+Shift+V</source>
        <translation>Zweig darunter einfügen	Ctrl+Alt+Shift+V</translation>
    </message>
    <message>
        <source>Duplicate Branch	Ctrl+Shift+D</source>
        <translation>Zweig duplizieren	Ctrl+Shift+D</translation>
    </message>
    <message>
        <source>Sort Sub-notes	Alt+Shift+S</source>
        <translation>Unternotizen sortieren	Alt+Shift+S</translation>
    </message>
</context>
<context>
    <name>DeletedNotesWindow</name>
    <message>
        <source>Deleted Notes</source>
        <translation>Gelöschte Notizen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Note file</source>
        <translation>Notizdatei</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Gelöscht am</translation>
    </message>
    <message>
        <source>First line</source>
        <translation>Erste Zeile</translation>
    </message>
    <message>
        <source>Put Back</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>As a new note at the end of the open file&apos;s outline</source>
        <translation>Als neue Notiz am Ende der Gliederung der geöffneten Datei</translation>
    </message>
    <message>
        <source>Put Back Under Selected Note</source>
        <translation>Unter der gewählten Notiz wiederherstellen</translation>
    </message>
    <message>
        <source>Delete for Good</source>
        <translation>Endgültig löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>The folder exists and is not empty: %1</source>
        <translation>Der Ordner existiert und ist nicht leer: %1</translation>
    </message>
    <message>
        <source>Can&apos;t make a folder beside %1</source>
        <translation>Neben %1 kann kein Ordner angelegt werden</translation>
    </message>
    <message>
        <source>Can&apos;t write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Can&apos;t make %1</source>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Can&apos;t replace %1</source>
        <translation>%1 kann nicht ersetzt werden</translation>
    </message>
    <message>
        <source>Can&apos;t name the folder %1</source>
        <translation>Der Ordner kann nicht %1 genannt werden</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ersetzen durch</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation>Alle ersetzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>GoToNoteBox</name>
    <message>
        <source>Go to note: a few letters of its title</source>
        <translation>Gehe zu Notiz: ein paar Buchstaben ihres Titels</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>HtmlPanel</name>
    <message>
        <source>Cancel Load</source>
        <translation>Laden abbrechen</translation>
    </message>
    <message>
        <source>Go to URL</source>
        <translation>Adresse öffnen</translation>
    </message>
    <message>
        <source>Reload Page</source>
        <translation>Seite neu laden</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
</context>
<context>
    <name>HtmlView</name>
    <message>
        <source>HTML notes cannot be shown: the browser engine did not load.
%1</source>
        <translation>HTML-Notizen können nicht angezeigt werden: Die Browser-Engine wurde nicht geladen.
%1</translation>
    </message>
</context>
<context>
    <name>IconChooser</name>
    <message>
        <source>Select new Icon</source>
        <translation>Neues Symbol wählen</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Symbole</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>a link</source>
        <translation>eine Verknüpfung</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>too big for a note</source>
        <translation>zu groß für eine Notiz</translation>
    </message>
    <message>
        <source>The index file cannot be read: %1</source>
        <translation>Die Indexdatei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The index names a file outside its folder: %1</source>
        <translation>Der Index nennt eine Datei außerhalb seines Ordners: %1</translation>
    </message>
    <message>
        <source>Can&apos;t read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>No such folder: %1</source>
        <translation>Ordner nicht gefunden: %1</translation>
    </message>
    <message>
        <source>%1 (too big for a note)</source>
        <translation>%1 (zu groß für eine Notiz)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Delete the note &quot;%1&quot;? They are kept in Deleted Notes for 30 days.</source>
        <translation>Die Notiz „%1“ löschen? Sie bleibt 30 Tage lang in den gelöschten Notizen.</translation>
    </message>
    <message>
        <source>Delete the note &quot;%1&quot; and its 1 sub-note? They are kept in Deleted Notes for 30 days.</source>
        <translation>Die Notiz „%1“ und ihre Unternotiz löschen? Sie bleiben 30 Tage lang in den gelöschten Notizen.</translation>
    </message>
    <message>
        <source>Delete the note &quot;%1&quot; and its %2 sub-notes? They are kept in Deleted Notes for 30 days.</source>
        <translation>Die Notiz „%1“ und ihre %2 Unternotizen löschen? Sie bleiben 30 Tage lang in den gelöschten Notizen.</translation>
    </message>
    <message>
        <source>Delete Branch</source>
        <translation>Zweig löschen</translation>
    </message>
    <message>
        <source>Cut: %1</source>
        <translation>Ausgeschnitten: %1</translation>
    </message>
    <message>
        <source>Cut: %1 with %2 sub-notes. Select a note, then Paste Branch After or Under.</source>
        <translation>Ausgeschnitten: %1 mit %2 Unternotizen. Wählen Sie eine Notiz, dann „Zweig dahinter einfügen“ oder „Zweig darunter einfügen“.</translation>
    </message>
    <message>
        <source>Cut: %1. Select a note, then Paste Branch After or Under.</source>
        <translation>Ausgeschnitten: %1. Wählen Sie eine Notiz, dann „Zweig dahinter einfügen“ oder „Zweig darunter einfügen“.</translation>
    </message>
    <message>
        <source>Cut a branch first</source>
        <translation>Zuerst einen Zweig ausschneiden</translation>
    </message>
    <message>
        <source>Cut a branch first (Tools &gt; Cut Branch).</source>
        <translation>Schneiden Sie zuerst einen Zweig aus (Extras &gt; Zweig ausschneiden).</translation>
    </message>
    <message>
        <source>Not into its own branch</source>
        <translation>Nicht in den eigenen Zweig</translation>
    </message>
    <message>
        <source>A branch cannot go into itself.</source>
        <translation>Ein Zweig kann nicht in sich selbst eingefügt werden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export the selected note &quot;%1&quot; with its sub-notes? No exports the whole outline.</source>
        <translation>Die gewählte Notiz „%1“ mit ihren Unternotizen exportieren? Nein exportiert die ganze Gliederung.</translation>
    </message>
    <message>
        <source>Folder|*</source>
        <translation>Ordner|*</translation>
    </message>
    <message>
        <source>PDF|*.pdf</source>
        <translation>PDF|*.pdf</translation>
    </message>
    <message>
        <source>HTML page|*.html</source>
        <translation>HTML-Seite|*.html</translation>
    </message>
    <message>
        <source>Exporting notes...</source>
        <translation>Notizen werden exportiert...</translation>
    </message>
    <message>
        <source>%1 notes exported</source>
        <translation>%1 Notizen exportiert</translation>
    </message>
    <message>
        <source>%1 notes exported to %2</source>
        <translation>%1 Notizen nach %2 exportiert</translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation>Export abgebrochen</translation>
    </message>
    <message>
        <source>Export cancelled: nothing was written.</source>
        <translation>Export abgebrochen: Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The notes could not be exported:<byte value="xd"/>
%1</source>
        <translation>Die Notizen konnten nicht exportiert werden:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Import Folder</source>
        <translation>Ordner importieren</translation>
    </message>
    <message>
        <source>Reading notes...</source>
        <translation>Notizen werden gelesen...</translation>
    </message>
    <message>
        <source>Import cancelled</source>
        <translation>Import abgebrochen</translation>
    </message>
    <message>
        <source>Import cancelled: nothing was added.</source>
        <translation>Import abgebrochen: Es wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>The folder could not be imported:<byte value="xd"/>
%1</source>
        <translation>Der Ordner konnte nicht importiert werden:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>These were left out:<byte value="xd"/>
%1</source>
        <translation>Diese wurden ausgelassen:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>No notes in the folder</source>
        <translation>Keine Notizen im Ordner</translation>
    </message>
    <message>
        <source>No notes in %1</source>
        <translation>Keine Notizen in %1</translation>
    </message>
    <message>
        <source>The note file took none of the notes; it is as it was.</source>
        <translation>Die Notizdatei hat keine der Notizen aufgenommen; sie ist unverändert.</translation>
    </message>
    <message>
        <source>%1 notes imported</source>
        <translation>%1 Notizen importiert</translation>
    </message>
    <message>
        <source>%1 notes imported from %2</source>
        <translation>%1 Notizen aus %2 importiert</translation>
    </message>
    <message>
        <source>These files were not UTF-8 and were read as Latin-1:<byte value="xd"/>
%1</source>
        <translation>Diese Dateien waren nicht in UTF-8 und wurden als Latin-1 gelesen:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Not locked</source>
        <translation>Nicht gesperrt</translation>
    </message>
    <message>
        <source>The note file could not be locked: another window of the program opening it would not be asked.</source>
        <translation>Die Notizdatei konnte nicht gesperrt werden: Ein anderes Fenster des Programms, das sie öffnet, würde nicht gefragt.</translation>
    </message>
    <message>
        <source>Open Note File</source>
        <translation>Notizdatei öffnen</translation>
    </message>
    <message>
        <source>This note file is open in another window of the program (process ID %1). Open it here too? Both windows then write into it.</source>
        <translation>Diese Notizdatei ist in einem anderen Fenster des Programms geöffnet (Prozess-ID %1). Auch hier öffnen? Dann schreiben beide Fenster hinein.</translation>
    </message>
    <message>
        <source>Not opened: open elsewhere</source>
        <translation>Nicht geöffnet: anderswo geöffnet</translation>
    </message>
    <message>
        <source>Not opened: the note file is open in another window.</source>
        <translation>Nicht geöffnet: Die Notizdatei ist in einem anderen Fenster geöffnet.</translation>
    </message>
    <message>
        <source>A sync tool (%1) left a conflicting copy of this note file beside it, from another machine:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Merged into place, note by note, it changes %3 notes, brings %4 notes and deletes %5 that this file holds as the other machine last had them. Merge it? Ctrl+Z takes the merge back; the copy is then moved into the program&apos;s folder, so the sync tool does not bring it back.</source>
        <translation>Ein Synchronisierungsprogramm (%1) hat neben dieser Notizdatei eine Konfliktkopie von einem anderen Rechner hinterlassen:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Notiz für Notiz zusammengeführt, ändert sie %3 Notizen, bringt %4 Notizen und löscht %5, die diese Datei so enthält, wie der andere Rechner sie zuletzt hatte. Zusammenführen? Ctrl+Z nimmt das Zusammenführen zurück; die Kopie wird dann in den Ordner des Programms verschoben, damit das Synchronisierungsprogramm sie nicht zurückbringt.</translation>
    </message>
    <message>
        <source>Conflicting copy</source>
        <translation>Konfliktkopie</translation>
    </message>
    <message>
        <source>%1 notes merged from %2</source>
        <translation>%1 Notizen aus %2 zusammengeführt</translation>
    </message>
    <message>
        <source>Merged from %1 (now kept in %2).
Changed: %3
Added: %4</source>
        <translation>Zusammengeführt aus %1 (jetzt aufbewahrt in %2).
Geändert: %3
Hinzugefügt: %4</translation>
    </message>
    <message>
        <source>IDs that are no numbers</source>
        <translation>IDs, die keine Zahlen sind</translation>
    </message>
    <message>
        <source>%1 notes of this file have an ID that is no whole number. The file is opened read-only: a save could not find their rows.</source>
        <translation>%1 Notizen dieser Datei haben eine ID, die keine ganze Zahl ist. Die Datei wird schreibgeschützt geöffnet: Beim Speichern würden ihre Zeilen nicht gefunden.</translation>
    </message>
    <message>
        <source>Read-only: odd IDs</source>
        <translation>Schreibgeschützt: seltsame IDs</translation>
    </message>
    <message>
        <source>Read-only: notes of this file have IDs that are no whole numbers.</source>
        <translation>Schreibgeschützt: Notizen dieser Datei haben IDs, die keine ganzen Zahlen sind.</translation>
    </message>
    <message>
        <source>Repeated IDs</source>
        <translation>Doppelte IDs</translation>
    </message>
    <message>
        <source>Notes of this file share their ID with another note (ID %1). The file is opened read-only: a save would write into every note with the same ID.</source>
        <translation>Notizen dieser Datei teilen ihre ID mit einer anderen Notiz (ID %1). Die Datei wird schreibgeschützt geöffnet: Beim Speichern würde in jede Notiz mit derselben ID geschrieben.</translation>
    </message>
    <message>
        <source>Read-only: repeated IDs</source>
        <translation>Schreibgeschützt: doppelte IDs</translation>
    </message>
    <message>
        <source>Read-only: notes of this file share their IDs.</source>
        <translation>Schreibgeschützt: Notizen dieser Datei teilen ihre IDs.</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>%1 notes are nested deeper than %2 levels. They are shown at level %2; the file keeps their levels until you move them.</source>
        <translation>%1 Notizen sind tiefer als %2 Ebenen verschachtelt. Sie werden auf Ebene %2 gezeigt; die Datei behält ihre Ebenen, bis Sie sie verschieben.</translation>
    </message>
    <message>
        <source>The note file cannot be read</source>
        <translation>Die Notizdatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The note file cannot be read: %1</source>
        <translation>Die Notizdatei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Damaged Note File</source>
        <translation>Beschädigte Notizdatei</translation>
    </message>
    <message>
        <source>The note file cannot be read; it may be damaged. Nothing was written into it.<byte value="xd"/>
%1<byte value="xd"/>
%2</source>
        <translation>Die Notizdatei kann nicht gelesen werden; sie ist vielleicht beschädigt. Es wurde nichts hineingeschrieben.<byte value="xd"/>
%1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>No DataBase</source>
        <translation>Keine Datenbank</translation>
    </message>
    <message>
        <source>There is No current DataBase</source>
        <translation>Es ist keine Datenbank geöffnet</translation>
    </message>
    <message>
        <source>Do you want to Create New Empty DataBase ?</source>
        <translation>Möchten Sie eine neue, leere Datenbank anlegen?</translation>
    </message>
    <message>
        <source>Fichier SQLite|*.sqlite;*.db*|Tous|*.*</source>
        <translation>SQLite-Datei|*.sqlite;*.db*|Alle|*.*</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>File with this name exist</source>
        <translation>Eine Datei mit diesem Namen existiert bereits</translation>
    </message>
    <message>
        <source>Can&apos;t create Database initial file</source>
        <translation>Die Datenbankdatei kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>File created, but can&apos;t open DB for create structure</source>
        <translation>Datei angelegt, aber die Datenbank lässt sich nicht öffnen, um ihre Struktur anzulegen</translation>
    </message>
    <message>
        <source>OK. Database Created. Add new Notes</source>
        <translation>OK. Datenbank angelegt. Fügen Sie Notizen hinzu</translation>
    </message>
    <message>
        <source>SQLite DB (*.sqlite, *.db, *.db3)|*.sqlite;*.db;*.db3|All Files (*.*)|*.*</source>
        <translation>SQLite-Datenbank (*.sqlite, *.db, *.db3)|*.sqlite;*.db;*.db3|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Close Database and Disconnect ?</source>
        <translation>Datenbank schließen und trennen?</translation>
    </message>
    <message>
        <source>Create Backup</source>
        <translation>Sicherungskopie erstellen</translation>
    </message>
    <message>
        <source>New Name ?</source>
        <translation>Neuer Name?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Backup Created: <byte value="xd"/>
%1</source>
        <translation>Sicherungskopie erstellt: <byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Errr</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Can&apos;t Save: <byte value="xd"/>
%1</source>
        <translation>Speichern nicht möglich: <byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The version check failed: %1</source>
        <translation>Die Versionsprüfung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Text typed into the note &quot;%1&quot; on %2 was not saved.<byte value="xd"/>
<byte value="xd"/>
Put it back on the page ?</source>
        <translation>In die Notiz „%1“ am %2 eingegebener Text wurde nicht gespeichert.<byte value="xd"/>
<byte value="xd"/>
Ihn wieder auf die Seite setzen?</translation>
    </message>
    <message>
        <source>Recovered text</source>
        <translation>Wiederhergestellter Text</translation>
    </message>
    <message>
        <source>The order of the notes could not be stored; it is tried again later: %1</source>
        <translation>Die Reihenfolge der Notizen konnte nicht gespeichert werden; es wird später erneut versucht: %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>More menus</source>
        <translation>Weitere Menüs</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Weitere Werkzeuge</translation>
    </message>
    <message>
        <source>Title of actual Note</source>
        <translation>Titel der angezeigten Notiz</translation>
    </message>
    <message>
        <source>Outline of notes</source>
        <translation>Gliederung der Notizen</translation>
    </message>
    <message>
        <source>Note text</source>
        <translation>Text der Notiz</translation>
    </message>
    <message>
        <source>Not undone: changed elsewhere</source>
        <translation>Nicht rückgängig gemacht: anderswo geändert</translation>
    </message>
    <message>
        <source>Not redone: changed elsewhere</source>
        <translation>Nicht wiederholt: anderswo geändert</translation>
    </message>
    <message>
        <source>Another program changed this note since: %1 was not undone.</source>
        <translation>Ein anderes Programm hat diese Notiz inzwischen geändert: „%1“ wurde nicht rückgängig gemacht.</translation>
    </message>
    <message>
        <source>Another program changed this note since: %1 was not redone.</source>
        <translation>Ein anderes Programm hat diese Notiz inzwischen geändert: „%1“ wurde nicht wiederholt.</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Rückgängig gemacht: %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Wiederholt: %1</translation>
    </message>
    <message>
        <source>Not found in this note.</source>
        <translation>In dieser Notiz nicht gefunden.</translation>
    </message>
    <message>
        <source>%1 replaced.</source>
        <translation>%1 ersetzt.</translation>
    </message>
    <message>
        <source>Not a pattern: %1</source>
        <translation>Kein gültiges Suchmuster: %1</translation>
    </message>
    <message>
        <source>No note is shown: show one to see its history.</source>
        <translation>Es wird keine Notiz angezeigt: Zeigen Sie eine an, um ihren Verlauf zu sehen.</translation>
    </message>
    <message>
        <source>Restored: save to keep it</source>
        <translation>Wiederhergestellt: speichern, um es zu behalten</translation>
    </message>
    <message>
        <source>Copied to a new note</source>
        <translation>In eine neue Notiz kopiert</translation>
    </message>
    <message>
        <source>Keep for Good</source>
        <translation>Dauerhaft behalten</translation>
    </message>
    <message>
        <source>Name of this revision ?</source>
        <translation>Name dieser Version?</translation>
    </message>
    <message>
        <source>Remove the history of every note of this file? %1 KB of the file&apos;s history are freed; the notes stay as they are.</source>
        <translation>Den Verlauf aller Notizen dieser Datei entfernen? %1 KB Verlauf werden frei; die Notizen bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>Remove the history of this note? %1 KB of the file&apos;s history are freed; the notes stay as they are.</source>
        <translation>Den Verlauf dieser Notiz entfernen? %1 KB Verlauf werden frei; die Notizen bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>Note History</source>
        <translation>Verlauf der Notiz</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Waiting for the file...</source>
        <translation>Warten auf die Datei...</translation>
    </message>
    <message>
        <source>Waiting for another program to release the note file...</source>
        <translation>Warten, bis ein anderes Programm die Notizdatei freigibt...</translation>
    </message>
    <message>
        <source>Read anew: changed elsewhere</source>
        <translation>Neu gelesen: anderswo geändert</translation>
    </message>
    <message>
        <source>The file was changed by another window or program: the outline was read anew.</source>
        <translation>Die Datei wurde von einem anderen Fenster oder Programm geändert: Die Gliederung wurde neu gelesen.</translation>
    </message>
    <message>
        <source>Conflict</source>
        <translation>Konflikt</translation>
    </message>
    <message>
        <source>Another window or program changed this note since it was shown. Its text stays as they left it; your text was saved as a new note:<byte value="xd"/>
%1</source>
        <translation>Ein anderes Fenster oder Programm hat diese Notiz geändert, seit sie angezeigt wurde. Ihr Text bleibt, wie es ihn hinterlassen hat; Ihr Text wurde als neue Notiz gespeichert:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Set Title</source>
        <translation>Titel festlegen</translation>
    </message>
    <message>
        <source>What should we call this Note?</source>
        <translation>Wie soll diese Notiz heißen?</translation>
    </message>
    <message>
        <source>C %1</source>
        <translation>E %1</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>ID SQL: %1</source>
        <translation>SQL-ID: %1</translation>
    </message>
    <message>
        <source>Renome</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Sorry can&apos;t move</source>
        <translation>Verschieben nicht möglich</translation>
    </message>
    <message>
        <source>Note have sub-notes. Move them first</source>
        <translation>Die Notiz hat Unternotizen. Verschieben Sie diese zuerst</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Do you wand to Delete thos Note ?: %1</source>
        <translation>Möchten Sie diese Notiz löschen?: %1</translation>
    </message>
    <message>
        <source>Deleted Notes</source>
        <translation>Gelöschte Notizen</translation>
    </message>
    <message>
        <source>The deleted note could not be kept to be put back later:<byte value="xd"/>
%1</source>
        <translation>Die gelöschte Notiz konnte nicht aufbewahrt werden, um sie später wiederherzustellen:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Sorry</source>
        <translation>Leider nicht möglich</translation>
    </message>
    <message>
        <source>This branch contains other branches. Move them first.</source>
        <translation>Dieser Zweig enthält weitere Zweige. Verschieben Sie diese zuerst.</translation>
    </message>
    <message>
        <source>Hold Shift to move a branch</source>
        <translation>Umschalt halten, um einen Zweig zu verschieben</translation>
    </message>
    <message>
        <source>Hold Shift while dropping to move a note with its sub-notes.</source>
        <translation>Halten Sie beim Ablegen die Umschalttaste, um eine Notiz mit ihren Unternotizen zu verschieben.</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>String to Find</source>
        <translation>Zu suchender Text</translation>
    </message>
    <message>
        <source>No Note with Text<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Keine Notiz mit dem Text<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>NoteFile</name>
    <message>
        <source>The note file is not open</source>
        <translation>Die Notizdatei ist nicht geöffnet</translation>
    </message>
    <message>
        <source>The file changed on disk: %1</source>
        <translation>Die Datei hat sich auf dem Datenträger geändert: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open %1</source>
        <translation>%1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The write was undone by the file&apos;s engine (the disk is full or failed): %1</source>
        <translation>Der Schreibvorgang wurde von der Datenbank-Engine zurückgenommen (der Datenträger ist voll oder defekt): %1</translation>
    </message>
    <message>
        <source>The file is open read-only: %1</source>
        <translation>Die Datei ist schreibgeschützt geöffnet: %1</translation>
    </message>
</context>
<context>
    <name>NoteHistoryWindow</name>
    <message>
        <source>%1 B</source>
        <translation>%1 B</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>Note History: %1</source>
        <translation>Verlauf der Notiz: %1</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versionen</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Changes since the revision</source>
        <translation>Änderungen seit dieser Version</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Puts this text on the page as an edit; the text now is kept in the history</source>
        <translation>Setzt diesen Text als Änderung auf die Seite; der jetzige Text bleibt im Verlauf</translation>
    </message>
    <message>
        <source>Copy to a New Note</source>
        <translation>In eine neue Notiz kopieren</translation>
    </message>
    <message>
        <source>Keep for Good...</source>
        <translation>Dauerhaft behalten...</translation>
    </message>
    <message>
        <source>Remove This Note&apos;s History...</source>
        <translation>Verlauf dieser Notiz entfernen...</translation>
    </message>
    <message>
        <source>Remove All History...</source>
        <translation>Gesamten Verlauf entfernen...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Kept for good: %1</source>
        <translation>Dauerhaft behalten: %1</translation>
    </message>
    <message>
        <source>damaged</source>
        <translation>beschädigt</translation>
    </message>
    <message>
        <source>This revision is damaged: its text cannot be read.</source>
        <translation>Diese Version ist beschädigt: Ihr Text kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>NotePage</name>
    <message>
        <source>C %1</source>
        <translation>E %1</translation>
    </message>
    <message>
        <source>M %1</source>
        <translation>G %1</translation>
    </message>
    <message>
        <source>L:%1 / ID SQL: %2</source>
        <translation>Z:%1 / SQL-ID: %2</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Sélectionnez d&apos;abord la note</source>
        <translation>Wählen Sie zuerst die Notiz aus</translation>
    </message>
    <message>
        <source>Can&apos;t Open DataBase.</source>
        <translation>Die Datenbank kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>ID SQL: %1</source>
        <translation>SQL-ID: %1</translation>
    </message>
    <message>
        <source>Modified.</source>
        <translation>Geändert.</translation>
    </message>
    <message>
        <source>Save ! %1</source>
        <translation>Speichern! %1</translation>
    </message>
    <message>
        <source>SAVE ERROR! Note NOT saved.</source>
        <translation>SPEICHERFEHLER! Notiz NICHT gespeichert.</translation>
    </message>
    <message>
        <source>CONFLICT - Note saved as: </source>
        <translation>KONFLIKT - Notiz gespeichert als: </translation>
    </message>
</context>
<context>
    <name>Notebook</name>
    <message>
        <source>From another machine: %1 notes changed, %2 added</source>
        <translation>Von einem anderen Rechner: %1 Notizen geändert, %2 hinzugefügt</translation>
    </message>
    <message>
        <source>, %1 deleted</source>
        <translation>, %1 gelöscht</translation>
    </message>
    <message>
        <source>Changed: </source>
        <translation>Geändert: </translation>
    </message>
    <message>
        <source>Added: </source>
        <translation>Hinzugefügt: </translation>
    </message>
    <message>
        <source>Deleted: </source>
        <translation>Gelöscht: </translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>&quot;%1&quot; : %2 Occurences</source>
        <translation>„%1“: %2 Treffer</translation>
    </message>
    <message>
        <source>&quot;%1&quot; : %2 Occurence</source>
        <translation>„%1“: %2 Treffer</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>UPDATE OK</source>
        <translation>AKTUALISIERUNG OK</translation>
    </message>
    <message>
        <source>UPDATE ERROR!</source>
        <translation>AKTUALISIERUNGSFEHLER!</translation>
    </message>
    <message>
        <source>The file changed on disk: nothing was written.</source>
        <translation>Die Datei hat sich auf dem Datenträger geändert: Es wurde nichts geschrieben.</translation>
    </message>
</context>
<context>
    <name>Steps</name>
    <message>
        <source>New Note</source>
        <translation>Neue Notiz</translation>
    </message>
    <message>
        <source>Put Back</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Delete Note</source>
        <translation>Notiz löschen</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Drag and Drop</source>
        <translation>Ziehen und Ablegen</translation>
    </message>
    <message>
        <source>Rename Note</source>
        <translation>Notiz umbenennen</translation>
    </message>
    <message>
        <source>Color of Title</source>
        <translation>Farbe des Titels</translation>
    </message>
    <message>
        <source>Change Icon</source>
        <translation>Symbol ändern</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Import Folder</source>
        <translation>Ordner importieren</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenführen</translation>
    </message>
    <message>
        <source>Delete Branch</source>
        <translation>Zweig löschen</translation>
    </message>
    <message>
        <source>Move Branch</source>
        <translation>Zweig verschieben</translation>
    </message>
    <message>
        <source>Duplicate Branch</source>
        <translation>Zweig duplizieren</translation>
    </message>
    <message>
        <source>Sort Sub-notes</source>
        <translation>Unternotizen sortieren</translation>
    </message>
    <message>
        <source>Copy to a New Note</source>
        <translation>In eine neue Notiz kopieren</translation>
    </message>
</context>
<context>
    <name>VersionCheck</name>
    <message>
        <source>Can&apos;t load the web transfer: %1</source>
        <translation>Das Web-Übertragungsmodul kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>There is a different version. Go to Download Page ?<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Es gibt eine andere Version. Zur Download-Seite gehen?<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Version on server: %1</source>
        <translation>Version auf dem Server: %1</translation>
    </message>
    <message>
        <source>Can&apos;t start the transfer</source>
        <translation>Die Übertragung kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>The answer is longer than %1 bytes</source>
        <translation>Die Antwort ist länger als %1 Byte</translation>
    </message>
</context>
</TS>
