<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Version: %1</source>
        <translation>Version : %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Freeware (c) %1 %2</source>
        <translation>Logiciel gratuit (c) %1 %2</translation>
    </message>
    <message>
        <source>Built with %1 - %2</source>
        <translation>Compilé avec %1 - %2</translation>
    </message>
    <message>
        <source>Silk icons by Mark James, famfamfam.com, licensed under CC BY 3.0</source>
        <translation>Icônes Silk de Mark James, famfamfam.com, sous licence CC BY 3.0</translation>
    </message>
</context>
<context>
    <name>Browser</name>
    <message>
        <source>Message from the page</source>
        <translation>Message de la page</translation>
    </message>
</context>
<context>
    <name>ClipboardEditor</name>
    <message>
        <source>Clipboard Editor</source>
        <translation>Éditeur du presse-papiers</translation>
    </message>
    <message>
        <source>You can edit clipboard content here.</source>
        <translation>Vous pouvez modifier ici le contenu du presse-papiers.</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Ne&amp;w...</source>
        <translation>&amp;Nouveau...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Renommer...</translation>
    </message>
    <message>
        <source>Create &amp;Backup</source>
        <translation>Créer une &amp;sauvegarde</translation>
    </message>
    <message>
        <source>&amp;Quit	Control + Q</source>
        <translation>&amp;Quitter	Control + Q</translation>
    </message>
    <message>
        <source>Font Name and Size</source>
        <translation>Police et taille</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>Backgound Color</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Reset Colors</source>
        <translation>Couleurs par défaut</translation>
    </message>
    <message>
        <source>Configuration (Edit INI)</source>
        <translation>Configuration (modifier le fichier INI)</translation>
    </message>
    <message>
        <source>Open WebSite</source>
        <translation>Ouvrir le site web</translation>
    </message>
    <message>
        <source>Check Version</source>
        <translation>Vérifier la version</translation>
    </message>
    <message>
        <source>Email Author</source>
        <translation>Écrire à l&apos;auteur</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>NEw Database</source>
        <translation>Nouvelle base de données</translation>
    </message>
    <message>
        <source>Open DataBase File</source>
        <translation>Ouvrir un fichier de base de données</translation>
    </message>
    <message>
        <source>Close Database (Disconnect)</source>
        <translation>Fermer la base de données (déconnecter)</translation>
    </message>
    <message>
        <source>New Note - F3</source>
        <translation>Nouvelle note - F3</translation>
    </message>
    <message>
        <source>Delete Note</source>
        <translation>Supprimer la note</translation>
    </message>
    <message>
        <source>Rename Note</source>
        <translation>Renommer la note</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Déplacer à gauche</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Déplacer à droite</translation>
    </message>
    <message>
        <source>Expand all trees</source>
        <translation>Déplier toutes les branches</translation>
    </message>
    <message>
        <source>Collapse all trees</source>
        <translation>Replier toutes les branches</translation>
    </message>
    <message>
        <source>Search (CTRL+F)</source>
        <translation>Rechercher (CTRL+F)</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>Effacer la recherche</translation>
    </message>
    <message>
        <source>Edit Clipboard Content</source>
        <translation>Modifier le contenu du presse-papiers</translation>
    </message>
    <message>
        <source>Paste Clipboard at end</source>
        <translation>Coller le presse-papiers à la fin</translation>
    </message>
    <message>
        <source>Copy all Text to Clipboard</source>
        <translation>Copier tout le texte dans le presse-papiers</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>Choisir la police</translation>
    </message>
    <message>
        <source>Bullet point</source>
        <translation>Puce</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Retour à la ligne automatique</translation>
    </message>
    <message>
        <source>Switch Text / HTML source</source>
        <translation>Basculer texte / source HTML</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>Toujours au premier plan</translation>
    </message>
    <message>
        <source>Save Note - F5 or Shift+Return</source>
        <translation>Enregistrer la note - F5 ou Maj+Entrée</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Color of Title</source>
        <translation>Couleur du titre</translation>
    </message>
    <message>
        <source>Change Icon</source>
        <translation>Changer l&apos;icône</translation>
    </message>
    <message>
        <source>Move to Right</source>
        <translation>Déplacer à droite</translation>
    </message>
    <message>
        <source>Move to Left</source>
        <translation>Déplacer à gauche</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Undo	Ctrl+Z</source>
        <translation>Annuler	Ctrl+Z</translation>
    </message>
    <message>
        <source>Redo	Ctrl+Y</source>
        <translation>Rétablir	Ctrl+Y</translation>
    </message>
    <message>
        <source>Go to Note...	Ctrl+P</source>
        <translation>Aller à la note...	Ctrl+P</translation>
    </message>
    <message>
        <source>Find and Replace...	Ctrl+H</source>
        <translation>Rechercher et remplacer...	Ctrl+H</translation>
    </message>
    <message>
        <source>Next Match	F8</source>
        <translation>Occurrence suivante	F8</translation>
    </message>
    <message>
        <source>Previous Match	Shift+F8</source>
        <translation>Occurrence précédente	Shift+F8</translation>
    </message>
    <message>
        <source>Deleted Notes...</source>
        <translation>Notes supprimées...</translation>
    </message>
    <message>
        <source>Note History...	Ctrl+Shift+H</source>
        <translation>Historique de la note...	Ctrl+Shift+H</translation>
    </message>
    <message>
        <source>Help Contents...	F1</source>
        <translation>Sommaire de l&apos;aide...	F1</translation>
    </message>
    <message>
        <source>Export to Folder...</source>
        <translation>Exporter vers un dossier...</translation>
    </message>
    <message>
        <source>Export to HTML Page...</source>
        <translation>Exporter en page HTML...</translation>
    </message>
    <message>
        <source>Export to PDF...</source>
        <translation>Exporter en PDF...</translation>
    </message>
    <message>
        <source>Import Folder...</source>
        <translation>Importer un dossier...</translation>
    </message>
    <message>
        <source>Delete Branch...	Ctrl+Shift+Del</source>
        <translation>Supprimer la branche...	Ctrl+Shift+Del</translation>
    </message>
    <message>
        <source>Move Branch Up	Alt+Shift+Up</source>
        <translation>Monter la branche	Alt+Shift+Up</translation>
    </message>
    <message>
        <source>Move Branch Down	Alt+Shift+Down</source>
        <translation>Descendre la branche	Alt+Shift+Down</translation>
    </message>
    <message>
        <source>Move Branch Left	Alt+Shift+Left</source>
        <translation>Déplacer la branche à gauche	Alt+Shift+Left</translation>
    </message>
    <message>
        <source>Move Branch Right	Alt+Shift+Right</source>
        <translation>Déplacer la branche à droite	Alt+Shift+Right</translation>
    </message>
    <message>
        <source>Cut Branch	Ctrl+Shift+X</source>
        <translation>Couper la branche	Ctrl+Shift+X</translation>
    </message>
    <message>
        <source>Paste Branch After	Ctrl+Shift+V</source>
        <translation>Coller la branche après	Ctrl+Shift+V</translation>
    </message>
    <message>
        <source>Paste Branch Under	Ctrl+Alt+Shift+V</source>
        <translation>Coller la branche dessous	Ctrl+Alt+Shift+V</translation>
    </message>
    <message>
        <source>Duplicate Branch	Ctrl+Shift+D</source>
        <translation>Dupliquer la branche	Ctrl+Shift+D</translation>
    </message>
    <message>
        <source>Sort Sub-notes	Alt+Shift+S</source>
        <translation>Trier les sous-notes	Alt+Shift+S</translation>
    </message>
</context>
<context>
    <name>DeletedNotesWindow</name>
    <message>
        <source>Deleted Notes</source>
        <translation>Notes supprimées</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Note file</source>
        <translation>Fichier de notes</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Supprimée le</translation>
    </message>
    <message>
        <source>First line</source>
        <translation>Première ligne</translation>
    </message>
    <message>
        <source>Put Back</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>As a new note at the end of the open file&apos;s outline</source>
        <translation>Comme nouvelle note à la fin du plan du fichier ouvert</translation>
    </message>
    <message>
        <source>Put Back Under Selected Note</source>
        <translation>Restaurer sous la note sélectionnée</translation>
    </message>
    <message>
        <source>Delete for Good</source>
        <translation>Supprimer définitivement</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>The folder exists and is not empty: %1</source>
        <translation>Le dossier existe et n&apos;est pas vide : %1</translation>
    </message>
    <message>
        <source>Can&apos;t make a folder beside %1</source>
        <translation>Impossible de créer un dossier à côté de %1</translation>
    </message>
    <message>
        <source>Can&apos;t write %1</source>
        <translation>Impossible d&apos;écrire %1</translation>
    </message>
    <message>
        <source>Can&apos;t make %1</source>
        <translation>Impossible de créer %1</translation>
    </message>
    <message>
        <source>Can&apos;t replace %1</source>
        <translation>Impossible de remplacer %1</translation>
    </message>
    <message>
        <source>Can&apos;t name the folder %1</source>
        <translation>Impossible de nommer le dossier %1</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Remplacer par</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation>Tout remplacer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>GoToNoteBox</name>
    <message>
        <source>Go to note: a few letters of its title</source>
        <translation>Aller à la note : quelques lettres de son titre</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>HtmlPanel</name>
    <message>
        <source>Cancel Load</source>
        <translation>Arrêter le chargement</translation>
    </message>
    <message>
        <source>Go to URL</source>
        <translation>Aller à l&apos;adresse</translation>
    </message>
    <message>
        <source>Reload Page</source>
        <translation>Recharger la page</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Précédent</translation>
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
        <translation>Les notes HTML ne peuvent pas être affichées : le moteur du navigateur ne s&apos;est pas chargé.
%1</translation>
    </message>
</context>
<context>
    <name>IconChooser</name>
    <message>
        <source>Select new Icon</source>
        <translation>Choisir une nouvelle icône</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Icônes</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>a link</source>
        <translation>un lien</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>too big for a note</source>
        <translation>trop grand pour une note</translation>
    </message>
    <message>
        <source>The index file cannot be read: %1</source>
        <translation>Le fichier d&apos;index est illisible : %1</translation>
    </message>
    <message>
        <source>The index names a file outside its folder: %1</source>
        <translation>L&apos;index désigne un fichier hors de son dossier : %1</translation>
    </message>
    <message>
        <source>Can&apos;t read %1</source>
        <translation>Impossible de lire %1</translation>
    </message>
    <message>
        <source>No such folder: %1</source>
        <translation>Dossier introuvable : %1</translation>
    </message>
    <message>
        <source>%1 (too big for a note)</source>
        <translation>%1 (trop grand pour une note)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Delete the note &quot;%1&quot;? They are kept in Deleted Notes for 30 days.</source>
        <translation>Supprimer la note « %1 » ? Elle est conservée 30 jours dans les notes supprimées.</translation>
    </message>
    <message>
        <source>Delete the note &quot;%1&quot; and its 1 sub-note? They are kept in Deleted Notes for 30 days.</source>
        <translation>Supprimer la note « %1 » et sa sous-note ? Elles sont conservées 30 jours dans les notes supprimées.</translation>
    </message>
    <message>
        <source>Delete the note &quot;%1&quot; and its %2 sub-notes? They are kept in Deleted Notes for 30 days.</source>
        <translation>Supprimer la note « %1 » et ses %2 sous-notes ? Elles sont conservées 30 jours dans les notes supprimées.</translation>
    </message>
    <message>
        <source>Delete Branch</source>
        <translation>Supprimer la branche</translation>
    </message>
    <message>
        <source>Cut: %1</source>
        <translation>Coupée : %1</translation>
    </message>
    <message>
        <source>Cut: %1 with %2 sub-notes. Select a note, then Paste Branch After or Under.</source>
        <translation>Coupée : %1 avec %2 sous-notes. Sélectionnez une note, puis Coller la branche après ou dessous.</translation>
    </message>
    <message>
        <source>Cut: %1. Select a note, then Paste Branch After or Under.</source>
        <translation>Coupée : %1. Sélectionnez une note, puis Coller la branche après ou dessous.</translation>
    </message>
    <message>
        <source>Cut a branch first</source>
        <translation>Coupez d&apos;abord une branche</translation>
    </message>
    <message>
        <source>Cut a branch first (Tools &gt; Cut Branch).</source>
        <translation>Coupez d&apos;abord une branche (Outils &gt; Couper la branche).</translation>
    </message>
    <message>
        <source>Not into its own branch</source>
        <translation>Pas dans sa propre branche</translation>
    </message>
    <message>
        <source>A branch cannot go into itself.</source>
        <translation>Une branche ne peut pas aller en elle-même.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Export the selected note &quot;%1&quot; with its sub-notes? No exports the whole outline.</source>
        <translation>Exporter la note sélectionnée « %1 » avec ses sous-notes ? Non exporte tout le plan.</translation>
    </message>
    <message>
        <source>Folder|*</source>
        <translation>Dossier|*</translation>
    </message>
    <message>
        <source>PDF|*.pdf</source>
        <translation>PDF|*.pdf</translation>
    </message>
    <message>
        <source>HTML page|*.html</source>
        <translation>Page HTML|*.html</translation>
    </message>
    <message>
        <source>Exporting notes...</source>
        <translation>Exportation des notes...</translation>
    </message>
    <message>
        <source>%1 notes exported</source>
        <translation>%1 notes exportées</translation>
    </message>
    <message>
        <source>%1 notes exported to %2</source>
        <translation>%1 notes exportées vers %2</translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation>Exportation annulée</translation>
    </message>
    <message>
        <source>Export cancelled: nothing was written.</source>
        <translation>Exportation annulée : rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>The notes could not be exported:<byte value="xd"/>
%1</source>
        <translation>Les notes n&apos;ont pas pu être exportées :<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Import Folder</source>
        <translation>Importer un dossier</translation>
    </message>
    <message>
        <source>Reading notes...</source>
        <translation>Lecture des notes...</translation>
    </message>
    <message>
        <source>Import cancelled</source>
        <translation>Importation annulée</translation>
    </message>
    <message>
        <source>Import cancelled: nothing was added.</source>
        <translation>Importation annulée : rien n&apos;a été ajouté.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>The folder could not be imported:<byte value="xd"/>
%1</source>
        <translation>Le dossier n&apos;a pas pu être importé :<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>These were left out:<byte value="xd"/>
%1</source>
        <translation>Ceux-ci ont été laissés de côté :<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>No notes in the folder</source>
        <translation>Aucune note dans le dossier</translation>
    </message>
    <message>
        <source>No notes in %1</source>
        <translation>Aucune note dans %1</translation>
    </message>
    <message>
        <source>The note file took none of the notes; it is as it was.</source>
        <translation>Le fichier de notes n&apos;a pris aucune des notes ; il est resté tel quel.</translation>
    </message>
    <message>
        <source>%1 notes imported</source>
        <translation>%1 notes importées</translation>
    </message>
    <message>
        <source>%1 notes imported from %2</source>
        <translation>%1 notes importées de %2</translation>
    </message>
    <message>
        <source>These files were not UTF-8 and were read as Latin-1:<byte value="xd"/>
%1</source>
        <translation>Ces fichiers n&apos;étaient pas en UTF-8 et ont été lus en Latin-1 :<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Not locked</source>
        <translation>Non verrouillé</translation>
    </message>
    <message>
        <source>The note file could not be locked: another window of the program opening it would not be asked.</source>
        <translation>Le fichier de notes n&apos;a pas pu être verrouillé : une autre fenêtre du programme qui l&apos;ouvrirait ne serait pas avertie.</translation>
    </message>
    <message>
        <source>Open Note File</source>
        <translation>Ouvrir le fichier de notes</translation>
    </message>
    <message>
        <source>This note file is open in another window of the program (process ID %1). Open it here too? Both windows then write into it.</source>
        <translation>Ce fichier de notes est ouvert dans une autre fenêtre du programme (processus %1). L&apos;ouvrir ici aussi ? Les deux fenêtres y écriront alors.</translation>
    </message>
    <message>
        <source>Not opened: open elsewhere</source>
        <translation>Non ouvert : ouvert ailleurs</translation>
    </message>
    <message>
        <source>Not opened: the note file is open in another window.</source>
        <translation>Non ouvert : le fichier de notes est ouvert dans une autre fenêtre.</translation>
    </message>
    <message>
        <source>A sync tool (%1) left a conflicting copy of this note file beside it, from another machine:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Merged into place, note by note, it changes %3 notes, brings %4 notes and deletes %5 that this file holds as the other machine last had them. Merge it? Ctrl+Z takes the merge back; the copy is then moved into the program&apos;s folder, so the sync tool does not bring it back.</source>
        <translation>Un outil de synchronisation (%1) a laissé à côté de ce fichier de notes une copie en conflit, venue d&apos;une autre machine :<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Fusionnée note par note, elle modifie %3 notes, en apporte %4 et supprime %5 que ce fichier contient telles que l&apos;autre machine les avait en dernier. La fusionner ? Ctrl+Z annule la fusion ; la copie est ensuite déplacée dans le dossier du programme, pour que l&apos;outil de synchronisation ne la ramène pas.</translation>
    </message>
    <message>
        <source>Conflicting copy</source>
        <translation>Copie en conflit</translation>
    </message>
    <message>
        <source>%1 notes merged from %2</source>
        <translation>%1 notes fusionnées depuis %2</translation>
    </message>
    <message>
        <source>Merged from %1 (now kept in %2).
Changed: %3
Added: %4</source>
        <translation>Fusionné depuis %1 (conservé désormais dans %2).
Modifiées : %3
Ajoutées : %4</translation>
    </message>
    <message>
        <source>IDs that are no numbers</source>
        <translation>Identifiants non numériques</translation>
    </message>
    <message>
        <source>%1 notes of this file have an ID that is no whole number. The file is opened read-only: a save could not find their rows.</source>
        <translation>%1 notes de ce fichier ont un identifiant qui n&apos;est pas un nombre entier. Le fichier est ouvert en lecture seule : un enregistrement ne trouverait pas leurs lignes.</translation>
    </message>
    <message>
        <source>Read-only: odd IDs</source>
        <translation>Lecture seule : identifiants étranges</translation>
    </message>
    <message>
        <source>Read-only: notes of this file have IDs that are no whole numbers.</source>
        <translation>Lecture seule : des notes de ce fichier ont des identifiants qui ne sont pas des nombres entiers.</translation>
    </message>
    <message>
        <source>Repeated IDs</source>
        <translation>Identifiants répétés</translation>
    </message>
    <message>
        <source>Notes of this file share their ID with another note (ID %1). The file is opened read-only: a save would write into every note with the same ID.</source>
        <translation>Des notes de ce fichier partagent leur identifiant avec une autre note (ID %1). Le fichier est ouvert en lecture seule : un enregistrement écrirait dans toutes les notes de même identifiant.</translation>
    </message>
    <message>
        <source>Read-only: repeated IDs</source>
        <translation>Lecture seule : identifiants répétés</translation>
    </message>
    <message>
        <source>Read-only: notes of this file share their IDs.</source>
        <translation>Lecture seule : des notes de ce fichier partagent leurs identifiants.</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>%1 notes are nested deeper than %2 levels. They are shown at level %2; the file keeps their levels until you move them.</source>
        <translation>%1 notes sont imbriquées sur plus de %2 niveaux. Elles sont affichées au niveau %2 ; le fichier garde leurs niveaux jusqu&apos;à ce que vous les déplaciez.</translation>
    </message>
    <message>
        <source>The note file cannot be read</source>
        <translation>Le fichier de notes est illisible</translation>
    </message>
    <message>
        <source>The note file cannot be read: %1</source>
        <translation>Le fichier de notes est illisible : %1</translation>
    </message>
    <message>
        <source>Damaged Note File</source>
        <translation>Fichier de notes endommagé</translation>
    </message>
    <message>
        <source>The note file cannot be read; it may be damaged. Nothing was written into it.<byte value="xd"/>
%1<byte value="xd"/>
%2</source>
        <translation>Le fichier de notes est illisible ; il est peut-être endommagé. Rien n&apos;y a été écrit.<byte value="xd"/>
%1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>No DataBase</source>
        <translation>Aucune base de données</translation>
    </message>
    <message>
        <source>There is No current DataBase</source>
        <translation>Aucune base de données ouverte</translation>
    </message>
    <message>
        <source>Do you want to Create New Empty DataBase ?</source>
        <translation>Voulez-vous créer une nouvelle base de données vide ?</translation>
    </message>
    <message>
        <source>Fichier SQLite|*.sqlite;*.db*|Tous|*.*</source>
        <translation>Fichier SQLite|*.sqlite;*.db*|Tous|*.*</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>File with this name exist</source>
        <translation>Un fichier de ce nom existe déjà</translation>
    </message>
    <message>
        <source>Can&apos;t create Database initial file</source>
        <translation>Impossible de créer le fichier de la base de données</translation>
    </message>
    <message>
        <source>File created, but can&apos;t open DB for create structure</source>
        <translation>Fichier créé, mais la base ne s&apos;ouvre pas pour en créer la structure</translation>
    </message>
    <message>
        <source>OK. Database Created. Add new Notes</source>
        <translation>OK. Base de données créée. Ajoutez des notes</translation>
    </message>
    <message>
        <source>SQLite DB (*.sqlite, *.db, *.db3)|*.sqlite;*.db;*.db3|All Files (*.*)|*.*</source>
        <translation>Base SQLite (*.sqlite, *.db, *.db3)|*.sqlite;*.db;*.db3|Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>Close Database and Disconnect ?</source>
        <translation>Fermer la base de données et se déconnecter ?</translation>
    </message>
    <message>
        <source>Create Backup</source>
        <translation>Créer une sauvegarde</translation>
    </message>
    <message>
        <source>New Name ?</source>
        <translation>Nouveau nom ?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Backup Created: <byte value="xd"/>
%1</source>
        <translation>Sauvegarde créée : <byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Errr</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Can&apos;t Save: <byte value="xd"/>
%1</source>
        <translation>Impossible d&apos;enregistrer : <byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The version check failed: %1</source>
        <translation>La vérification de version a échoué : %1</translation>
    </message>
    <message>
        <source>Text typed into the note &quot;%1&quot; on %2 was not saved.<byte value="xd"/>
<byte value="xd"/>
Put it back on the page ?</source>
        <translation>Le texte saisi dans la note « %1 » le %2 n&apos;a pas été enregistré.<byte value="xd"/>
<byte value="xd"/>
Le remettre sur la page ?</translation>
    </message>
    <message>
        <source>Recovered text</source>
        <translation>Texte récupéré</translation>
    </message>
    <message>
        <source>The order of the notes could not be stored; it is tried again later: %1</source>
        <translation>L&apos;ordre des notes n&apos;a pas pu être enregistré ; nouvel essai plus tard : %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Outils</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>More menus</source>
        <translation>Autres menus</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Autres outils</translation>
    </message>
    <message>
        <source>Title of actual Note</source>
        <translation>Titre de la note affichée</translation>
    </message>
    <message>
        <source>Outline of notes</source>
        <translation>Plan des notes</translation>
    </message>
    <message>
        <source>Note text</source>
        <translation>Texte de la note</translation>
    </message>
    <message>
        <source>Not undone: changed elsewhere</source>
        <translation>Non annulé : modifié ailleurs</translation>
    </message>
    <message>
        <source>Not redone: changed elsewhere</source>
        <translation>Non rétabli : modifié ailleurs</translation>
    </message>
    <message>
        <source>Another program changed this note since: %1 was not undone.</source>
        <translation>Un autre programme a modifié cette note entre-temps : « %1 » n&apos;a pas été annulé.</translation>
    </message>
    <message>
        <source>Another program changed this note since: %1 was not redone.</source>
        <translation>Un autre programme a modifié cette note entre-temps : « %1 » n&apos;a pas été rétabli.</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Annulé : %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Rétabli : %1</translation>
    </message>
    <message>
        <source>Not found in this note.</source>
        <translation>Introuvable dans cette note.</translation>
    </message>
    <message>
        <source>%1 replaced.</source>
        <translation>%1 remplacé(s).</translation>
    </message>
    <message>
        <source>Not a pattern: %1</source>
        <translation>Motif non valide : %1</translation>
    </message>
    <message>
        <source>No note is shown: show one to see its history.</source>
        <translation>Aucune note n&apos;est affichée : affichez-en une pour voir son historique.</translation>
    </message>
    <message>
        <source>Restored: save to keep it</source>
        <translation>Restauré : enregistrez pour le garder</translation>
    </message>
    <message>
        <source>Copied to a new note</source>
        <translation>Copié dans une nouvelle note</translation>
    </message>
    <message>
        <source>Keep for Good</source>
        <translation>Garder pour toujours</translation>
    </message>
    <message>
        <source>Name of this revision ?</source>
        <translation>Nom de cette version ?</translation>
    </message>
    <message>
        <source>Remove the history of every note of this file? %1 KB of the file&apos;s history are freed; the notes stay as they are.</source>
        <translation>Effacer l&apos;historique de toutes les notes de ce fichier ? %1 Ko d&apos;historique sont libérés ; les notes restent telles quelles.</translation>
    </message>
    <message>
        <source>Remove the history of this note? %1 KB of the file&apos;s history are freed; the notes stay as they are.</source>
        <translation>Effacer l&apos;historique de cette note ? %1 Ko d&apos;historique sont libérés ; les notes restent telles quelles.</translation>
    </message>
    <message>
        <source>Note History</source>
        <translation>Historique de la note</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Annuler : %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rétablir : %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Waiting for the file...</source>
        <translation>En attente du fichier...</translation>
    </message>
    <message>
        <source>Waiting for another program to release the note file...</source>
        <translation>En attente qu&apos;un autre programme libère le fichier de notes...</translation>
    </message>
    <message>
        <source>Read anew: changed elsewhere</source>
        <translation>Relu : modifié ailleurs</translation>
    </message>
    <message>
        <source>The file was changed by another window or program: the outline was read anew.</source>
        <translation>Le fichier a été modifié par une autre fenêtre ou un autre programme : le plan a été relu.</translation>
    </message>
    <message>
        <source>Conflict</source>
        <translation>Conflit</translation>
    </message>
    <message>
        <source>Another window or program changed this note since it was shown. Its text stays as they left it; your text was saved as a new note:<byte value="xd"/>
%1</source>
        <translation>Une autre fenêtre ou un autre programme a modifié cette note depuis son affichage. Son texte reste tel qu&apos;ils l&apos;ont laissé ; votre texte a été enregistré dans une nouvelle note :<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Set Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>What should we call this Note?</source>
        <translation>Comment appeler cette note ?</translation>
    </message>
    <message>
        <source>C %1</source>
        <translation>C %1</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouvelle</translation>
    </message>
    <message>
        <source>ID SQL: %1</source>
        <translation>ID SQL : %1</translation>
    </message>
    <message>
        <source>Renome</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Sorry can&apos;t move</source>
        <translation>Désolé, déplacement impossible</translation>
    </message>
    <message>
        <source>Note have sub-notes. Move them first</source>
        <translation>La note a des sous-notes. Déplacez-les d&apos;abord</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Do you wand to Delete thos Note ?: %1</source>
        <translation>Voulez-vous supprimer cette note ? : %1</translation>
    </message>
    <message>
        <source>Deleted Notes</source>
        <translation>Notes supprimées</translation>
    </message>
    <message>
        <source>The deleted note could not be kept to be put back later:<byte value="xd"/>
%1</source>
        <translation>La note supprimée n&apos;a pas pu être conservée pour être restaurée plus tard :<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Sorry</source>
        <translation>Désolé</translation>
    </message>
    <message>
        <source>This branch contains other branches. Move them first.</source>
        <translation>Cette branche contient d&apos;autres branches. Déplacez-les d&apos;abord.</translation>
    </message>
    <message>
        <source>Hold Shift to move a branch</source>
        <translation>Maintenez Maj pour déplacer une branche</translation>
    </message>
    <message>
        <source>Hold Shift while dropping to move a note with its sub-notes.</source>
        <translation>Maintenez Maj en déposant pour déplacer une note avec ses sous-notes.</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>String to Find</source>
        <translation>Texte à rechercher</translation>
    </message>
    <message>
        <source>No Note with Text<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Aucune note ne contient le texte<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>NoteFile</name>
    <message>
        <source>The note file is not open</source>
        <translation>Le fichier de notes n&apos;est pas ouvert</translation>
    </message>
    <message>
        <source>The file changed on disk: %1</source>
        <translation>Le fichier a changé sur le disque : %1</translation>
    </message>
    <message>
        <source>Can&apos;t open %1</source>
        <translation>Impossible d&apos;ouvrir %1</translation>
    </message>
    <message>
        <source>The write was undone by the file&apos;s engine (the disk is full or failed): %1</source>
        <translation>L&apos;écriture a été annulée par le moteur du fichier (disque plein ou défaillant) : %1</translation>
    </message>
    <message>
        <source>The file is open read-only: %1</source>
        <translation>Le fichier est ouvert en lecture seule : %1</translation>
    </message>
</context>
<context>
    <name>NoteHistoryWindow</name>
    <message>
        <source>%1 B</source>
        <translation>%1 o</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>Note History: %1</source>
        <translation>Historique de la note : %1</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versions</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>Changes since the revision</source>
        <translation>Modifications depuis cette version</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Puts this text on the page as an edit; the text now is kept in the history</source>
        <translation>Met ce texte sur la page comme une modification ; le texte actuel est gardé dans l&apos;historique</translation>
    </message>
    <message>
        <source>Copy to a New Note</source>
        <translation>Copier dans une nouvelle note</translation>
    </message>
    <message>
        <source>Keep for Good...</source>
        <translation>Garder pour toujours...</translation>
    </message>
    <message>
        <source>Remove This Note&apos;s History...</source>
        <translation>Effacer l&apos;historique de cette note...</translation>
    </message>
    <message>
        <source>Remove All History...</source>
        <translation>Effacer tout l&apos;historique...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Kept for good: %1</source>
        <translation>Gardée pour toujours : %1</translation>
    </message>
    <message>
        <source>damaged</source>
        <translation>endommagée</translation>
    </message>
    <message>
        <source>This revision is damaged: its text cannot be read.</source>
        <translation>Cette version est endommagée : son texte est illisible.</translation>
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
        <translation>L : %1 / ID SQL : %2</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Sélectionnez d&apos;abord la note</source>
        <translation>Sélectionnez d&apos;abord la note</translation>
    </message>
    <message>
        <source>Can&apos;t Open DataBase.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
    <message>
        <source>ID SQL: %1</source>
        <translation>ID SQL : %1</translation>
    </message>
    <message>
        <source>Modified.</source>
        <translation>Modifiée.</translation>
    </message>
    <message>
        <source>Save ! %1</source>
        <translation>Enregistrement ! %1</translation>
    </message>
    <message>
        <source>SAVE ERROR! Note NOT saved.</source>
        <translation>ERREUR D&apos;ENREGISTREMENT ! Note NON enregistrée.</translation>
    </message>
    <message>
        <source>CONFLICT - Note saved as: </source>
        <translation>CONFLIT - Note enregistrée sous : </translation>
    </message>
</context>
<context>
    <name>Notebook</name>
    <message>
        <source>From another machine: %1 notes changed, %2 added</source>
        <translation>D&apos;une autre machine : %1 notes modifiées, %2 ajoutées</translation>
    </message>
    <message>
        <source>, %1 deleted</source>
        <translation>, %1 supprimées</translation>
    </message>
    <message>
        <source>Changed: </source>
        <translation>Modifiées : </translation>
    </message>
    <message>
        <source>Added: </source>
        <translation>Ajoutées : </translation>
    </message>
    <message>
        <source>Deleted: </source>
        <translation>Supprimées : </translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>&quot;%1&quot; : %2 Occurences</source>
        <translation>« %1 » : %2 occurrences</translation>
    </message>
    <message>
        <source>&quot;%1&quot; : %2 Occurence</source>
        <translation>« %1 » : %2 occurrence</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>UPDATE OK</source>
        <translation>MISE À JOUR OK</translation>
    </message>
    <message>
        <source>UPDATE ERROR!</source>
        <translation>ERREUR DE MISE À JOUR !</translation>
    </message>
    <message>
        <source>The file changed on disk: nothing was written.</source>
        <translation>Le fichier a changé sur le disque : rien n&apos;a été écrit.</translation>
    </message>
</context>
<context>
    <name>Steps</name>
    <message>
        <source>New Note</source>
        <translation>Nouvelle note</translation>
    </message>
    <message>
        <source>Put Back</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Delete Note</source>
        <translation>Supprimer la note</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacement</translation>
    </message>
    <message>
        <source>Drag and Drop</source>
        <translation>Glisser-déposer</translation>
    </message>
    <message>
        <source>Rename Note</source>
        <translation>Renommer la note</translation>
    </message>
    <message>
        <source>Color of Title</source>
        <translation>Couleur du titre</translation>
    </message>
    <message>
        <source>Change Icon</source>
        <translation>Changer l&apos;icône</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Import Folder</source>
        <translation>Importer un dossier</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusion</translation>
    </message>
    <message>
        <source>Delete Branch</source>
        <translation>Supprimer la branche</translation>
    </message>
    <message>
        <source>Move Branch</source>
        <translation>Déplacement de branche</translation>
    </message>
    <message>
        <source>Duplicate Branch</source>
        <translation>Dupliquer la branche</translation>
    </message>
    <message>
        <source>Sort Sub-notes</source>
        <translation>Trier les sous-notes</translation>
    </message>
    <message>
        <source>Copy to a New Note</source>
        <translation>Copier dans une nouvelle note</translation>
    </message>
</context>
<context>
    <name>VersionCheck</name>
    <message>
        <source>Can&apos;t load the web transfer: %1</source>
        <translation>Impossible de charger le module de transfert web : %1</translation>
    </message>
    <message>
        <source>There is a different version. Go to Download Page ?<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Une autre version existe. Aller à la page de téléchargement ?<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Version on server: %1</source>
        <translation>Version sur le serveur : %1</translation>
    </message>
    <message>
        <source>Can&apos;t start the transfer</source>
        <translation>Impossible de lancer le transfert</translation>
    </message>
    <message>
        <source>The answer is longer than %1 bytes</source>
        <translation>La réponse dépasse %1 octets</translation>
    </message>
</context>
</TS>
