<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Version: %1</source>
        <translation>Versione: %1</translation>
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
        <translation>Compilato con %1 - %2</translation>
    </message>
    <message>
        <source>Silk icons by Mark James, famfamfam.com, licensed under CC BY 3.0</source>
        <translation>Icone Silk di Mark James, famfamfam.com, con licenza CC BY 3.0</translation>
    </message>
</context>
<context>
    <name>Browser</name>
    <message>
        <source>Message from the page</source>
        <translation>Messaggio dalla pagina</translation>
    </message>
</context>
<context>
    <name>ClipboardEditor</name>
    <message>
        <source>Clipboard Editor</source>
        <translation>Editor degli appunti</translation>
    </message>
    <message>
        <source>You can edit clipboard content here.</source>
        <translation>Qui puoi modificare il contenuto degli appunti.</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Ne&amp;w...</source>
        <translation>&amp;Nuovo...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Apri...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Chiudi</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Rinomina...</translation>
    </message>
    <message>
        <source>Create &amp;Backup</source>
        <translation>Crea &amp;backup</translation>
    </message>
    <message>
        <source>&amp;Quit	Control + Q</source>
        <translation>&amp;Esci	Control + Q</translation>
    </message>
    <message>
        <source>Font Name and Size</source>
        <translation>Carattere e dimensione</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>Colore del testo</translation>
    </message>
    <message>
        <source>Backgound Color</source>
        <translation>Colore di sfondo</translation>
    </message>
    <message>
        <source>Reset Colors</source>
        <translation>Ripristina i colori</translation>
    </message>
    <message>
        <source>Configuration (Edit INI)</source>
        <translation>Configurazione (modifica il file INI)</translation>
    </message>
    <message>
        <source>Open WebSite</source>
        <translation>Apri il sito web</translation>
    </message>
    <message>
        <source>Check Version</source>
        <translation>Controlla la versione</translation>
    </message>
    <message>
        <source>Email Author</source>
        <translation>Scrivi all&apos;autore</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Informazioni...</translation>
    </message>
    <message>
        <source>NEw Database</source>
        <translation>Nuovo database</translation>
    </message>
    <message>
        <source>Open DataBase File</source>
        <translation>Apri un file di database</translation>
    </message>
    <message>
        <source>Close Database (Disconnect)</source>
        <translation>Chiudi il database (disconnetti)</translation>
    </message>
    <message>
        <source>New Note - F3</source>
        <translation>Nuova nota - F3</translation>
    </message>
    <message>
        <source>Delete Note</source>
        <translation>Elimina la nota</translation>
    </message>
    <message>
        <source>Rename Note</source>
        <translation>Rinomina la nota</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Sposta su</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Sposta giù</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Sposta a sinistra</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Sposta a destra</translation>
    </message>
    <message>
        <source>Expand all trees</source>
        <translation>Espandi tutti i rami</translation>
    </message>
    <message>
        <source>Collapse all trees</source>
        <translation>Comprimi tutti i rami</translation>
    </message>
    <message>
        <source>Search (CTRL+F)</source>
        <translation>Cerca (CTRL+F)</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>Cancella la ricerca</translation>
    </message>
    <message>
        <source>Edit Clipboard Content</source>
        <translation>Modifica il contenuto degli appunti</translation>
    </message>
    <message>
        <source>Paste Clipboard at end</source>
        <translation>Incolla gli appunti alla fine</translation>
    </message>
    <message>
        <source>Copy all Text to Clipboard</source>
        <translation>Copia tutto il testo negli appunti</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>Scegli il carattere</translation>
    </message>
    <message>
        <source>Bullet point</source>
        <translation>Punto elenco</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Colore del testo</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Colore di sfondo</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>A capo automatico</translation>
    </message>
    <message>
        <source>Switch Text / HTML source</source>
        <translation>Alterna testo / sorgente HTML</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>Sempre in primo piano</translation>
    </message>
    <message>
        <source>Save Note - F5 or Shift+Return</source>
        <translation>Salva la nota - F5 o Shift+Invio</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>Color of Title</source>
        <translation>Colore del titolo</translation>
    </message>
    <message>
        <source>Change Icon</source>
        <translation>Cambia icona</translation>
    </message>
    <message>
        <source>Move to Right</source>
        <translation>Sposta a destra</translation>
    </message>
    <message>
        <source>Move to Left</source>
        <translation>Sposta a sinistra</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Undo	Ctrl+Z</source>
        <translation>Annulla	Ctrl+Z</translation>
    </message>
    <message>
        <source>Redo	Ctrl+Y</source>
        <translation>Ripeti	Ctrl+Y</translation>
    </message>
    <message>
        <source>Go to Note...	Ctrl+P</source>
        <translation>Vai alla nota...	Ctrl+P</translation>
    </message>
    <message>
        <source>Find and Replace...	Ctrl+H</source>
        <translation>Trova e sostituisci...	Ctrl+H</translation>
    </message>
    <message>
        <source>Next Match	F8</source>
        <translation>Occorrenza successiva	F8</translation>
    </message>
    <message>
        <source>Previous Match	Shift+F8</source>
        <translation>Occorrenza precedente	Shift+F8</translation>
    </message>
    <message>
        <source>Deleted Notes...</source>
        <translation>Note eliminate...</translation>
    </message>
    <message>
        <source>Note History...	Ctrl+Shift+H</source>
        <translation>Cronologia della nota...	Ctrl+Shift+H</translation>
    </message>
    <message>
        <source>Help Contents...	F1</source>
        <translation>Sommario della guida...	F1</translation>
    </message>
    <message>
        <source>Export to Folder...</source>
        <translation>Esporta in una cartella...</translation>
    </message>
    <message>
        <source>Export to HTML Page...</source>
        <translation>Esporta come pagina HTML...</translation>
    </message>
    <message>
        <source>Export to PDF...</source>
        <translation>Esporta in PDF...</translation>
    </message>
    <message>
        <source>Import Folder...</source>
        <translation>Importa una cartella...</translation>
    </message>
    <message>
        <source>Delete Branch...	Ctrl+Shift+Del</source>
        <translation>Elimina il ramo...	Ctrl+Shift+Del</translation>
    </message>
    <message>
        <source>Move Branch Up	Alt+Shift+Up</source>
        <translation>Sposta il ramo su	Alt+Shift+Up</translation>
    </message>
    <message>
        <source>Move Branch Down	Alt+Shift+Down</source>
        <translation>Sposta il ramo giù	Alt+Shift+Down</translation>
    </message>
    <message>
        <source>Move Branch Left	Alt+Shift+Left</source>
        <translation>Sposta il ramo a sinistra	Alt+Shift+Left</translation>
    </message>
    <message>
        <source>Move Branch Right	Alt+Shift+Right</source>
        <translation>Sposta il ramo a destra	Alt+Shift+Right</translation>
    </message>
    <message>
        <source>Cut Branch	Ctrl+Shift+X</source>
        <translation>Taglia il ramo	Ctrl+Shift+X</translation>
    </message>
    <message>
        <source>Paste Branch After	Ctrl+Shift+V</source>
        <translation>Incolla il ramo dopo	Ctrl+Shift+V</translation>
    </message>
    <message>
        <source>Paste Branch Under	Ctrl+Alt+Shift+V</source>
        <translation>Incolla il ramo sotto	Ctrl+Alt+Shift+V</translation>
    </message>
    <message>
        <source>Duplicate Branch	Ctrl+Shift+D</source>
        <translation>Duplica il ramo	Ctrl+Shift+D</translation>
    </message>
    <message>
        <source>Sort Sub-notes	Alt+Shift+S</source>
        <translation>Ordina le sottonote	Alt+Shift+S</translation>
    </message>
</context>
<context>
    <name>DeletedNotesWindow</name>
    <message>
        <source>Deleted Notes</source>
        <translation>Note eliminate</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titolo</translation>
    </message>
    <message>
        <source>Note file</source>
        <translation>File di note</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Eliminata il</translation>
    </message>
    <message>
        <source>First line</source>
        <translation>Prima riga</translation>
    </message>
    <message>
        <source>Put Back</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>As a new note at the end of the open file&apos;s outline</source>
        <translation>Come nuova nota alla fine della struttura del file aperto</translation>
    </message>
    <message>
        <source>Put Back Under Selected Note</source>
        <translation>Ripristina sotto la nota selezionata</translation>
    </message>
    <message>
        <source>Delete for Good</source>
        <translation>Elimina definitivamente</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>The folder exists and is not empty: %1</source>
        <translation>La cartella esiste e non è vuota: %1</translation>
    </message>
    <message>
        <source>Can&apos;t make a folder beside %1</source>
        <translation>Impossibile creare una cartella accanto a %1</translation>
    </message>
    <message>
        <source>Can&apos;t write %1</source>
        <translation>Impossibile scrivere %1</translation>
    </message>
    <message>
        <source>Can&apos;t make %1</source>
        <translation>Impossibile creare %1</translation>
    </message>
    <message>
        <source>Can&apos;t replace %1</source>
        <translation>Impossibile sostituire %1</translation>
    </message>
    <message>
        <source>Can&apos;t name the folder %1</source>
        <translation>Impossibile dare alla cartella il nome %1</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find</source>
        <translation>Trova</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Sostituisci con</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Trova successivo</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Sostituisci</translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation>Sostituisci tutto</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>GoToNoteBox</name>
    <message>
        <source>Go to note: a few letters of its title</source>
        <translation>Vai alla nota: alcune lettere del titolo</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
</context>
<context>
    <name>HtmlPanel</name>
    <message>
        <source>Cancel Load</source>
        <translation>Interrompi il caricamento</translation>
    </message>
    <message>
        <source>Go to URL</source>
        <translation>Vai all&apos;indirizzo</translation>
    </message>
    <message>
        <source>Reload Page</source>
        <translation>Ricarica la pagina</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
</context>
<context>
    <name>HtmlView</name>
    <message>
        <source>HTML notes cannot be shown: the browser engine did not load.
%1</source>
        <translation>Impossibile mostrare le note HTML: il motore del browser non è stato caricato.
%1</translation>
    </message>
</context>
<context>
    <name>IconChooser</name>
    <message>
        <source>Select new Icon</source>
        <translation>Scegli una nuova icona</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Icone</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>a link</source>
        <translation>un collegamento</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>non è un file normale</translation>
    </message>
    <message>
        <source>too big for a note</source>
        <translation>troppo grande per una nota</translation>
    </message>
    <message>
        <source>The index file cannot be read: %1</source>
        <translation>Impossibile leggere il file di indice: %1</translation>
    </message>
    <message>
        <source>The index names a file outside its folder: %1</source>
        <translation>L&apos;indice nomina un file fuori dalla sua cartella: %1</translation>
    </message>
    <message>
        <source>Can&apos;t read %1</source>
        <translation>Impossibile leggere %1</translation>
    </message>
    <message>
        <source>No such folder: %1</source>
        <translation>Cartella inesistente: %1</translation>
    </message>
    <message>
        <source>%1 (too big for a note)</source>
        <translation>%1 (troppo grande per una nota)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Delete the note &quot;%1&quot;? They are kept in Deleted Notes for 30 days.</source>
        <translation>Eliminare la nota «%1»? Resta per 30 giorni tra le note eliminate.</translation>
    </message>
    <message>
        <source>Delete the note &quot;%1&quot; and its 1 sub-note? They are kept in Deleted Notes for 30 days.</source>
        <translation>Eliminare la nota «%1» e la sua sottonota? Restano per 30 giorni tra le note eliminate.</translation>
    </message>
    <message>
        <source>Delete the note &quot;%1&quot; and its %2 sub-notes? They are kept in Deleted Notes for 30 days.</source>
        <translation>Eliminare la nota «%1» e le sue %2 sottonote? Restano per 30 giorni tra le note eliminate.</translation>
    </message>
    <message>
        <source>Delete Branch</source>
        <translation>Elimina il ramo</translation>
    </message>
    <message>
        <source>Cut: %1</source>
        <translation>Tagliata: %1</translation>
    </message>
    <message>
        <source>Cut: %1 with %2 sub-notes. Select a note, then Paste Branch After or Under.</source>
        <translation>Tagliata: %1 con %2 sottonote. Seleziona una nota, poi Incolla il ramo dopo o sotto.</translation>
    </message>
    <message>
        <source>Cut: %1. Select a note, then Paste Branch After or Under.</source>
        <translation>Tagliata: %1. Seleziona una nota, poi Incolla il ramo dopo o sotto.</translation>
    </message>
    <message>
        <source>Cut a branch first</source>
        <translation>Taglia prima un ramo</translation>
    </message>
    <message>
        <source>Cut a branch first (Tools &gt; Cut Branch).</source>
        <translation>Taglia prima un ramo (Strumenti &gt; Taglia il ramo).</translation>
    </message>
    <message>
        <source>Not into its own branch</source>
        <translation>Non nel proprio ramo</translation>
    </message>
    <message>
        <source>A branch cannot go into itself.</source>
        <translation>Un ramo non può andare dentro se stesso.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Export the selected note &quot;%1&quot; with its sub-notes? No exports the whole outline.</source>
        <translation>Esportare la nota selezionata «%1» con le sue sottonote? No esporta l&apos;intera struttura.</translation>
    </message>
    <message>
        <source>Folder|*</source>
        <translation>Cartella|*</translation>
    </message>
    <message>
        <source>PDF|*.pdf</source>
        <translation>PDF|*.pdf</translation>
    </message>
    <message>
        <source>HTML page|*.html</source>
        <translation>Pagina HTML|*.html</translation>
    </message>
    <message>
        <source>Exporting notes...</source>
        <translation>Esportazione delle note...</translation>
    </message>
    <message>
        <source>%1 notes exported</source>
        <translation>%1 note esportate</translation>
    </message>
    <message>
        <source>%1 notes exported to %2</source>
        <translation>%1 note esportate in %2</translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation>Esportazione annullata</translation>
    </message>
    <message>
        <source>Export cancelled: nothing was written.</source>
        <translation>Esportazione annullata: non è stato scritto nulla.</translation>
    </message>
    <message>
        <source>The notes could not be exported:<byte value="xd"/>
%1</source>
        <translation>Impossibile esportare le note:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Import Folder</source>
        <translation>Importa una cartella</translation>
    </message>
    <message>
        <source>Reading notes...</source>
        <translation>Lettura delle note...</translation>
    </message>
    <message>
        <source>Import cancelled</source>
        <translation>Importazione annullata</translation>
    </message>
    <message>
        <source>Import cancelled: nothing was added.</source>
        <translation>Importazione annullata: non è stato aggiunto nulla.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>The folder could not be imported:<byte value="xd"/>
%1</source>
        <translation>Impossibile importare la cartella:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>These were left out:<byte value="xd"/>
%1</source>
        <translation>Questi sono stati tralasciati:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>No notes in the folder</source>
        <translation>Nessuna nota nella cartella</translation>
    </message>
    <message>
        <source>No notes in %1</source>
        <translation>Nessuna nota in %1</translation>
    </message>
    <message>
        <source>The note file took none of the notes; it is as it was.</source>
        <translation>Il file di note non ha accolto nessuna nota; è rimasto com&apos;era.</translation>
    </message>
    <message>
        <source>%1 notes imported</source>
        <translation>%1 note importate</translation>
    </message>
    <message>
        <source>%1 notes imported from %2</source>
        <translation>%1 note importate da %2</translation>
    </message>
    <message>
        <source>These files were not UTF-8 and were read as Latin-1:<byte value="xd"/>
%1</source>
        <translation>Questi file non erano in UTF-8 e sono stati letti come Latin-1:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Not locked</source>
        <translation>Non bloccato</translation>
    </message>
    <message>
        <source>The note file could not be locked: another window of the program opening it would not be asked.</source>
        <translation>Impossibile bloccare il file di note: un&apos;altra finestra del programma che lo aprisse non verrebbe avvisata.</translation>
    </message>
    <message>
        <source>Open Note File</source>
        <translation>Apri il file di note</translation>
    </message>
    <message>
        <source>This note file is open in another window of the program (process ID %1). Open it here too? Both windows then write into it.</source>
        <translation>Questo file di note è aperto in un&apos;altra finestra del programma (processo %1). Aprirlo anche qui? Allora entrambe le finestre vi scriveranno.</translation>
    </message>
    <message>
        <source>Not opened: open elsewhere</source>
        <translation>Non aperto: aperto altrove</translation>
    </message>
    <message>
        <source>Not opened: the note file is open in another window.</source>
        <translation>Non aperto: il file di note è aperto in un&apos;altra finestra.</translation>
    </message>
    <message>
        <source>A sync tool (%1) left a conflicting copy of this note file beside it, from another machine:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Merged into place, note by note, it changes %3 notes, brings %4 notes and deletes %5 that this file holds as the other machine last had them. Merge it? Ctrl+Z takes the merge back; the copy is then moved into the program&apos;s folder, so the sync tool does not bring it back.</source>
        <translation>Uno strumento di sincronizzazione (%1) ha lasciato accanto a questo file di note una copia in conflitto, da un altro computer:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Unita nota per nota, modifica %3 note, ne porta %4 ed elimina %5 che questo file contiene come l&apos;altro computer le aveva per ultimo. Unirla? Ctrl+Z annulla l&apos;unione; la copia viene poi spostata nella cartella del programma, così lo strumento di sincronizzazione non la riporta.</translation>
    </message>
    <message>
        <source>Conflicting copy</source>
        <translation>Copia in conflitto</translation>
    </message>
    <message>
        <source>%1 notes merged from %2</source>
        <translation>%1 note unite da %2</translation>
    </message>
    <message>
        <source>Merged from %1 (now kept in %2).
Changed: %3
Added: %4</source>
        <translation>Unito da %1 (ora conservato in %2).
Modificate: %3
Aggiunte: %4</translation>
    </message>
    <message>
        <source>IDs that are no numbers</source>
        <translation>ID che non sono numeri</translation>
    </message>
    <message>
        <source>%1 notes of this file have an ID that is no whole number. The file is opened read-only: a save could not find their rows.</source>
        <translation>%1 note di questo file hanno un ID che non è un numero intero. Il file viene aperto in sola lettura: un salvataggio non troverebbe le loro righe.</translation>
    </message>
    <message>
        <source>Read-only: odd IDs</source>
        <translation>Sola lettura: ID anomali</translation>
    </message>
    <message>
        <source>Read-only: notes of this file have IDs that are no whole numbers.</source>
        <translation>Sola lettura: alcune note di questo file hanno ID che non sono numeri interi.</translation>
    </message>
    <message>
        <source>Repeated IDs</source>
        <translation>ID ripetuti</translation>
    </message>
    <message>
        <source>Notes of this file share their ID with another note (ID %1). The file is opened read-only: a save would write into every note with the same ID.</source>
        <translation>Alcune note di questo file condividono l&apos;ID con un&apos;altra nota (ID %1). Il file viene aperto in sola lettura: un salvataggio scriverebbe in tutte le note con lo stesso ID.</translation>
    </message>
    <message>
        <source>Read-only: repeated IDs</source>
        <translation>Sola lettura: ID ripetuti</translation>
    </message>
    <message>
        <source>Read-only: notes of this file share their IDs.</source>
        <translation>Sola lettura: alcune note di questo file condividono i loro ID.</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>%1 notes are nested deeper than %2 levels. They are shown at level %2; the file keeps their levels until you move them.</source>
        <translation>%1 note sono annidate oltre %2 livelli. Sono mostrate al livello %2; il file conserva i loro livelli finché non le sposti.</translation>
    </message>
    <message>
        <source>The note file cannot be read</source>
        <translation>Impossibile leggere il file di note</translation>
    </message>
    <message>
        <source>The note file cannot be read: %1</source>
        <translation>Impossibile leggere il file di note: %1</translation>
    </message>
    <message>
        <source>Damaged Note File</source>
        <translation>File di note danneggiato</translation>
    </message>
    <message>
        <source>The note file cannot be read; it may be damaged. Nothing was written into it.<byte value="xd"/>
%1<byte value="xd"/>
%2</source>
        <translation>Impossibile leggere il file di note; potrebbe essere danneggiato. Non vi è stato scritto nulla.<byte value="xd"/>
%1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>No DataBase</source>
        <translation>Nessun database</translation>
    </message>
    <message>
        <source>There is No current DataBase</source>
        <translation>Nessun database aperto</translation>
    </message>
    <message>
        <source>Do you want to Create New Empty DataBase ?</source>
        <translation>Vuoi creare un nuovo database vuoto?</translation>
    </message>
    <message>
        <source>Fichier SQLite|*.sqlite;*.db*|Tous|*.*</source>
        <translation>File SQLite|*.sqlite;*.db*|Tutti|*.*</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>File with this name exist</source>
        <translation>Esiste già un file con questo nome</translation>
    </message>
    <message>
        <source>Can&apos;t create Database initial file</source>
        <translation>Impossibile creare il file del database</translation>
    </message>
    <message>
        <source>File created, but can&apos;t open DB for create structure</source>
        <translation>File creato, ma impossibile aprire il database per crearne la struttura</translation>
    </message>
    <message>
        <source>OK. Database Created. Add new Notes</source>
        <translation>OK. Database creato. Aggiungi nuove note</translation>
    </message>
    <message>
        <source>SQLite DB (*.sqlite, *.db, *.db3)|*.sqlite;*.db;*.db3|All Files (*.*)|*.*</source>
        <translation>Database SQLite (*.sqlite, *.db, *.db3)|*.sqlite;*.db;*.db3|Tutti i file (*.*)|*.*</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <source>Close Database and Disconnect ?</source>
        <translation>Chiudere il database e disconnettersi?</translation>
    </message>
    <message>
        <source>Create Backup</source>
        <translation>Crea backup</translation>
    </message>
    <message>
        <source>New Name ?</source>
        <translation>Nuovo nome?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Backup Created: <byte value="xd"/>
%1</source>
        <translation>Backup creato: <byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Errr</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Can&apos;t Save: <byte value="xd"/>
%1</source>
        <translation>Impossibile salvare: <byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The version check failed: %1</source>
        <translation>Il controllo della versione non è riuscito: %1</translation>
    </message>
    <message>
        <source>Text typed into the note &quot;%1&quot; on %2 was not saved.<byte value="xd"/>
<byte value="xd"/>
Put it back on the page ?</source>
        <translation>Il testo scritto nella nota «%1» il %2 non è stato salvato.<byte value="xd"/>
<byte value="xd"/>
Rimetterlo sulla pagina?</translation>
    </message>
    <message>
        <source>Recovered text</source>
        <translation>Testo recuperato</translation>
    </message>
    <message>
        <source>The order of the notes could not be stored; it is tried again later: %1</source>
        <translation>Impossibile salvare l&apos;ordine delle note; si riproverà più tardi: %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>S&amp;trumenti</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aiuto</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barra degli strumenti</translation>
    </message>
    <message>
        <source>More menus</source>
        <translation>Altri menu</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Altri strumenti</translation>
    </message>
    <message>
        <source>Title of actual Note</source>
        <translation>Titolo della nota attuale</translation>
    </message>
    <message>
        <source>Outline of notes</source>
        <translation>Struttura delle note</translation>
    </message>
    <message>
        <source>Note text</source>
        <translation>Testo della nota</translation>
    </message>
    <message>
        <source>Not undone: changed elsewhere</source>
        <translation>Non annullato: modificato altrove</translation>
    </message>
    <message>
        <source>Not redone: changed elsewhere</source>
        <translation>Non ripetuto: modificato altrove</translation>
    </message>
    <message>
        <source>Another program changed this note since: %1 was not undone.</source>
        <translation>Un altro programma ha modificato questa nota nel frattempo: «%1» non è stato annullato.</translation>
    </message>
    <message>
        <source>Another program changed this note since: %1 was not redone.</source>
        <translation>Un altro programma ha modificato questa nota nel frattempo: «%1» non è stato ripetuto.</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Annullato: %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Ripetuto: %1</translation>
    </message>
    <message>
        <source>Not found in this note.</source>
        <translation>Non trovato in questa nota.</translation>
    </message>
    <message>
        <source>%1 replaced.</source>
        <translation>%1 sostituiti.</translation>
    </message>
    <message>
        <source>Not a pattern: %1</source>
        <translation>Modello non valido: %1</translation>
    </message>
    <message>
        <source>No note is shown: show one to see its history.</source>
        <translation>Nessuna nota è mostrata: mostrane una per vederne la cronologia.</translation>
    </message>
    <message>
        <source>Restored: save to keep it</source>
        <translation>Ripristinato: salva per conservarlo</translation>
    </message>
    <message>
        <source>Copied to a new note</source>
        <translation>Copiato in una nuova nota</translation>
    </message>
    <message>
        <source>Keep for Good</source>
        <translation>Conserva per sempre</translation>
    </message>
    <message>
        <source>Name of this revision ?</source>
        <translation>Nome di questa versione?</translation>
    </message>
    <message>
        <source>Remove the history of every note of this file? %1 KB of the file&apos;s history are freed; the notes stay as they are.</source>
        <translation>Rimuovere la cronologia di tutte le note di questo file? Si liberano %1 KB di cronologia; le note restano come sono.</translation>
    </message>
    <message>
        <source>Remove the history of this note? %1 KB of the file&apos;s history are freed; the notes stay as they are.</source>
        <translation>Rimuovere la cronologia di questa nota? Si liberano %1 KB di cronologia; le note restano come sono.</translation>
    </message>
    <message>
        <source>Note History</source>
        <translation>Cronologia della nota</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Annulla: %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Ripeti: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>Waiting for the file...</source>
        <translation>In attesa del file...</translation>
    </message>
    <message>
        <source>Waiting for another program to release the note file...</source>
        <translation>In attesa che un altro programma liberi il file di note...</translation>
    </message>
    <message>
        <source>Read anew: changed elsewhere</source>
        <translation>Riletto: modificato altrove</translation>
    </message>
    <message>
        <source>The file was changed by another window or program: the outline was read anew.</source>
        <translation>Il file è stato modificato da un&apos;altra finestra o da un altro programma: la struttura è stata riletta.</translation>
    </message>
    <message>
        <source>Conflict</source>
        <translation>Conflitto</translation>
    </message>
    <message>
        <source>Another window or program changed this note since it was shown. Its text stays as they left it; your text was saved as a new note:<byte value="xd"/>
%1</source>
        <translation>Un&apos;altra finestra o un altro programma ha modificato questa nota da quando è stata mostrata. Il suo testo resta come l&apos;hanno lasciato; il tuo testo è stato salvato come nuova nota:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Set Title</source>
        <translation>Titolo</translation>
    </message>
    <message>
        <source>What should we call this Note?</source>
        <translation>Come chiamiamo questa nota?</translation>
    </message>
    <message>
        <source>C %1</source>
        <translation>C %1</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuova</translation>
    </message>
    <message>
        <source>ID SQL: %1</source>
        <translation>ID SQL: %1</translation>
    </message>
    <message>
        <source>Renome</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>Sorry can&apos;t move</source>
        <translation>Spiacente, impossibile spostare</translation>
    </message>
    <message>
        <source>Note have sub-notes. Move them first</source>
        <translation>La nota ha delle sottonote. Spostale prima</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Do you wand to Delete thos Note ?: %1</source>
        <translation>Vuoi eliminare questa nota?: %1</translation>
    </message>
    <message>
        <source>Deleted Notes</source>
        <translation>Note eliminate</translation>
    </message>
    <message>
        <source>The deleted note could not be kept to be put back later:<byte value="xd"/>
%1</source>
        <translation>Impossibile conservare la nota eliminata per ripristinarla più tardi:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Sorry</source>
        <translation>Spiacente</translation>
    </message>
    <message>
        <source>This branch contains other branches. Move them first.</source>
        <translation>Questo ramo contiene altri rami. Spostali prima.</translation>
    </message>
    <message>
        <source>Hold Shift to move a branch</source>
        <translation>Tieni premuto Shift per spostare un ramo</translation>
    </message>
    <message>
        <source>Hold Shift while dropping to move a note with its sub-notes.</source>
        <translation>Tieni premuto Shift mentre rilasci per spostare una nota con le sue sottonote.</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Trova</translation>
    </message>
    <message>
        <source>String to Find</source>
        <translation>Testo da cercare</translation>
    </message>
    <message>
        <source>No Note with Text<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Nessuna nota contiene il testo<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>NoteFile</name>
    <message>
        <source>The note file is not open</source>
        <translation>Il file di note non è aperto</translation>
    </message>
    <message>
        <source>The file changed on disk: %1</source>
        <translation>Il file è cambiato sul disco: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open %1</source>
        <translation>Impossibile aprire %1</translation>
    </message>
    <message>
        <source>The write was undone by the file&apos;s engine (the disk is full or failed): %1</source>
        <translation>La scrittura è stata annullata dal motore del file (il disco è pieno o guasto): %1</translation>
    </message>
    <message>
        <source>The file is open read-only: %1</source>
        <translation>Il file è aperto in sola lettura: %1</translation>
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
        <translation>Cronologia della nota: %1</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versioni</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Righe</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Changes since the revision</source>
        <translation>Modifiche da questa versione</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Puts this text on the page as an edit; the text now is kept in the history</source>
        <translation>Mette questo testo sulla pagina come modifica; il testo attuale resta nella cronologia</translation>
    </message>
    <message>
        <source>Copy to a New Note</source>
        <translation>Copia in una nuova nota</translation>
    </message>
    <message>
        <source>Keep for Good...</source>
        <translation>Conserva per sempre...</translation>
    </message>
    <message>
        <source>Remove This Note&apos;s History...</source>
        <translation>Rimuovi la cronologia di questa nota...</translation>
    </message>
    <message>
        <source>Remove All History...</source>
        <translation>Rimuovi tutta la cronologia...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Kept for good: %1</source>
        <translation>Conservata per sempre: %1</translation>
    </message>
    <message>
        <source>damaged</source>
        <translation>danneggiata</translation>
    </message>
    <message>
        <source>This revision is damaged: its text cannot be read.</source>
        <translation>Questa versione è danneggiata: il suo testo non è leggibile.</translation>
    </message>
</context>
<context>
    <name>NotePage</name>
    <message>
        <source>C %1</source>
        <translation>C %1</translation>
    </message>
    <message>
        <source>M %1</source>
        <translation>M %1</translation>
    </message>
    <message>
        <source>L:%1 / ID SQL: %2</source>
        <translation>R:%1 / ID SQL: %2</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>Sélectionnez d&apos;abord la note</source>
        <translation>Seleziona prima la nota</translation>
    </message>
    <message>
        <source>Can&apos;t Open DataBase.</source>
        <translation>Impossibile aprire il database.</translation>
    </message>
    <message>
        <source>ID SQL: %1</source>
        <translation>ID SQL: %1</translation>
    </message>
    <message>
        <source>Modified.</source>
        <translation>Modificata.</translation>
    </message>
    <message>
        <source>Save ! %1</source>
        <translation>Salvataggio! %1</translation>
    </message>
    <message>
        <source>SAVE ERROR! Note NOT saved.</source>
        <translation>ERRORE DI SALVATAGGIO! Nota NON salvata.</translation>
    </message>
    <message>
        <source>CONFLICT - Note saved as: </source>
        <translation>CONFLITTO - Nota salvata come: </translation>
    </message>
</context>
<context>
    <name>Notebook</name>
    <message>
        <source>From another machine: %1 notes changed, %2 added</source>
        <translation>Da un altro computer: %1 note modificate, %2 aggiunte</translation>
    </message>
    <message>
        <source>, %1 deleted</source>
        <translation>, %1 eliminate</translation>
    </message>
    <message>
        <source>Changed: </source>
        <translation>Modificate: </translation>
    </message>
    <message>
        <source>Added: </source>
        <translation>Aggiunte: </translation>
    </message>
    <message>
        <source>Deleted: </source>
        <translation>Eliminate: </translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>&quot;%1&quot; : %2 Occurences</source>
        <translation>«%1»: %2 occorrenze</translation>
    </message>
    <message>
        <source>&quot;%1&quot; : %2 Occurence</source>
        <translation>«%1»: %2 occorrenza</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>UPDATE OK</source>
        <translation>AGGIORNAMENTO OK</translation>
    </message>
    <message>
        <source>UPDATE ERROR!</source>
        <translation>ERRORE DI AGGIORNAMENTO!</translation>
    </message>
    <message>
        <source>The file changed on disk: nothing was written.</source>
        <translation>Il file è cambiato sul disco: non è stato scritto nulla.</translation>
    </message>
</context>
<context>
    <name>Steps</name>
    <message>
        <source>New Note</source>
        <translation>Nuova nota</translation>
    </message>
    <message>
        <source>Put Back</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Delete Note</source>
        <translation>Elimina la nota</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Spostamento</translation>
    </message>
    <message>
        <source>Drag and Drop</source>
        <translation>Trascinamento</translation>
    </message>
    <message>
        <source>Rename Note</source>
        <translation>Rinomina la nota</translation>
    </message>
    <message>
        <source>Color of Title</source>
        <translation>Colore del titolo</translation>
    </message>
    <message>
        <source>Change Icon</source>
        <translation>Cambia icona</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Carattere</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colori</translation>
    </message>
    <message>
        <source>Import Folder</source>
        <translation>Importa una cartella</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Unione</translation>
    </message>
    <message>
        <source>Delete Branch</source>
        <translation>Elimina il ramo</translation>
    </message>
    <message>
        <source>Move Branch</source>
        <translation>Spostamento del ramo</translation>
    </message>
    <message>
        <source>Duplicate Branch</source>
        <translation>Duplica il ramo</translation>
    </message>
    <message>
        <source>Sort Sub-notes</source>
        <translation>Ordina le sottonote</translation>
    </message>
    <message>
        <source>Copy to a New Note</source>
        <translation>Copia in una nuova nota</translation>
    </message>
</context>
<context>
    <name>VersionCheck</name>
    <message>
        <source>Can&apos;t load the web transfer: %1</source>
        <translation>Impossibile caricare il modulo di trasferimento web: %1</translation>
    </message>
    <message>
        <source>There is a different version. Go to Download Page ?<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>C&apos;è una versione diversa. Andare alla pagina di download?<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Version on server: %1</source>
        <translation>Versione sul server: %1</translation>
    </message>
    <message>
        <source>Can&apos;t start the transfer</source>
        <translation>Impossibile avviare il trasferimento</translation>
    </message>
    <message>
        <source>The answer is longer than %1 bytes</source>
        <translation>La risposta supera i %1 byte</translation>
    </message>
</context>
</TS>
