<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Version: %1</source>
        <translation>Versión: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Freeware (c) %1 %2</source>
        <translation>Software gratuito (c) %1 %2</translation>
    </message>
    <message>
        <source>Built with %1 - %2</source>
        <translation>Compilado con %1 - %2</translation>
    </message>
    <message>
        <source>Silk icons by Mark James, famfamfam.com, licensed under CC BY 3.0</source>
        <translation>Iconos Silk de Mark James, famfamfam.com, con licencia CC BY 3.0</translation>
    </message>
</context>
<context>
    <name>Browser</name>
    <message>
        <source>Message from the page</source>
        <translation>Mensaje de la página</translation>
    </message>
</context>
<context>
    <name>ClipboardEditor</name>
    <message>
        <source>Clipboard Editor</source>
        <translation>Editor del portapapeles</translation>
    </message>
    <message>
        <source>You can edit clipboard content here.</source>
        <translation>Aquí puede editar el contenido del portapapeles.</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Ne&amp;w...</source>
        <translation>&amp;Nuevo...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Abrir...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Cambiar nombre...</translation>
    </message>
    <message>
        <source>Create &amp;Backup</source>
        <translation>Crear copia de seguri&amp;dad</translation>
    </message>
    <message>
        <source>&amp;Quit	Control + Q</source>
        <translation>&amp;Salir	Control + Q</translation>
    </message>
    <message>
        <source>Font Name and Size</source>
        <translation>Fuente y tamaño</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>Color del texto</translation>
    </message>
    <message>
        <source>Backgound Color</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Reset Colors</source>
        <translation>Restablecer colores</translation>
    </message>
    <message>
        <source>Configuration (Edit INI)</source>
        <translation>Configuración (editar el archivo INI)</translation>
    </message>
    <message>
        <source>Open WebSite</source>
        <translation>Abrir el sitio web</translation>
    </message>
    <message>
        <source>Check Version</source>
        <translation>Buscar una versión nueva</translation>
    </message>
    <message>
        <source>Email Author</source>
        <translation>Escribir al autor</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Acerca de...</translation>
    </message>
    <message>
        <source>NEw Database</source>
        <translation>Nueva base de datos</translation>
    </message>
    <message>
        <source>Open DataBase File</source>
        <translation>Abrir un archivo de base de datos</translation>
    </message>
    <message>
        <source>Close Database (Disconnect)</source>
        <translation>Cerrar la base de datos (desconectar)</translation>
    </message>
    <message>
        <source>New Note - F3</source>
        <translation>Nueva nota - F3</translation>
    </message>
    <message>
        <source>Delete Note</source>
        <translation>Eliminar la nota</translation>
    </message>
    <message>
        <source>Rename Note</source>
        <translation>Cambiar el nombre de la nota</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Mover a la izquierda</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Mover a la derecha</translation>
    </message>
    <message>
        <source>Expand all trees</source>
        <translation>Expandir todas las ramas</translation>
    </message>
    <message>
        <source>Collapse all trees</source>
        <translation>Contraer todas las ramas</translation>
    </message>
    <message>
        <source>Search (CTRL+F)</source>
        <translation>Buscar (CTRL+F)</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>Borrar la búsqueda</translation>
    </message>
    <message>
        <source>Edit Clipboard Content</source>
        <translation>Editar el contenido del portapapeles</translation>
    </message>
    <message>
        <source>Paste Clipboard at end</source>
        <translation>Pegar el portapapeles al final</translation>
    </message>
    <message>
        <source>Copy all Text to Clipboard</source>
        <translation>Copiar todo el texto al portapapeles</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>Elegir la fuente</translation>
    </message>
    <message>
        <source>Bullet point</source>
        <translation>Viñeta</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Color del texto</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Ajuste de línea</translation>
    </message>
    <message>
        <source>Switch Text / HTML source</source>
        <translation>Alternar texto / código HTML</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>Siempre visible</translation>
    </message>
    <message>
        <source>Save Note - F5 or Shift+Return</source>
        <translation>Guardar la nota - F5 o Mayúsculas+Intro</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>Color of Title</source>
        <translation>Color del título</translation>
    </message>
    <message>
        <source>Change Icon</source>
        <translation>Cambiar el icono</translation>
    </message>
    <message>
        <source>Move to Right</source>
        <translation>Mover a la derecha</translation>
    </message>
    <message>
        <source>Move to Left</source>
        <translation>Mover a la izquierda</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Undo	Ctrl+Z</source>
        <translation>Deshacer	Ctrl+Z</translation>
    </message>
    <message>
        <source>Redo	Ctrl+Y</source>
        <translation>Rehacer	Ctrl+Y</translation>
    </message>
    <message>
        <source>Go to Note...	Ctrl+P</source>
        <translation>Ir a la nota...	Ctrl+P</translation>
    </message>
    <message>
        <source>Find and Replace...	Ctrl+H</source>
        <translation>Buscar y reemplazar...	Ctrl+H</translation>
    </message>
    <message>
        <source>Next Match	F8</source>
        <translation>Coincidencia siguiente	F8</translation>
    </message>
    <message>
        <source>Previous Match	Shift+F8</source>
        <translation>Coincidencia anterior	Shift+F8</translation>
    </message>
    <message>
        <source>Deleted Notes...</source>
        <translation>Notas eliminadas...</translation>
    </message>
    <message>
        <source>Note History...	Ctrl+Shift+H</source>
        <translation>Historial de la nota...	Ctrl+Shift+H</translation>
    </message>
    <message>
        <source>Help Contents...	F1</source>
        <translation>Contenido de la ayuda...	F1</translation>
    </message>
    <message>
        <source>Export to Folder...</source>
        <translation>Exportar a una carpeta...</translation>
    </message>
    <message>
        <source>Export to HTML Page...</source>
        <translation>Exportar como página HTML...</translation>
    </message>
    <message>
        <source>Export to PDF...</source>
        <translation>Exportar como PDF...</translation>
    </message>
    <message>
        <source>Import Folder...</source>
        <translation>Importar una carpeta...</translation>
    </message>
    <message>
        <source>Delete Branch...	Ctrl+Shift+Del</source>
        <translation>Eliminar la rama...	Ctrl+Shift+Del</translation>
    </message>
    <message>
        <source>Move Branch Up	Alt+Shift+Up</source>
        <translation>Subir la rama	Alt+Shift+Up</translation>
    </message>
    <message>
        <source>Move Branch Down	Alt+Shift+Down</source>
        <translation>Bajar la rama	Alt+Shift+Down</translation>
    </message>
    <message>
        <source>Move Branch Left	Alt+Shift+Left</source>
        <translation>Mover la rama a la izquierda	Alt+Shift+Left</translation>
    </message>
    <message>
        <source>Move Branch Right	Alt+Shift+Right</source>
        <translation>Mover la rama a la derecha	Alt+Shift+Right</translation>
    </message>
    <message>
        <source>Cut Branch	Ctrl+Shift+X</source>
        <translation>Cortar la rama	Ctrl+Shift+X</translation>
    </message>
    <message>
        <source>Paste Branch After	Ctrl+Shift+V</source>
        <translation>Pegar la rama después	Ctrl+Shift+V</translation>
    </message>
    <message>
        <source>Paste Branch Under	Ctrl+Alt+Shift+V</source>
        <translation>Pegar la rama debajo	Ctrl+Alt+Shift+V</translation>
    </message>
    <message>
        <source>Duplicate Branch	Ctrl+Shift+D</source>
        <translation>Duplicar la rama	Ctrl+Shift+D</translation>
    </message>
    <message>
        <source>Sort Sub-notes	Alt+Shift+S</source>
        <translation>Ordenar las subnotas	Alt+Shift+S</translation>
    </message>
</context>
<context>
    <name>DeletedNotesWindow</name>
    <message>
        <source>Deleted Notes</source>
        <translation>Notas eliminadas</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Note file</source>
        <translation>Archivo de notas</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Eliminada el</translation>
    </message>
    <message>
        <source>First line</source>
        <translation>Primera línea</translation>
    </message>
    <message>
        <source>Put Back</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>As a new note at the end of the open file&apos;s outline</source>
        <translation>Como nota nueva al final del esquema del archivo abierto</translation>
    </message>
    <message>
        <source>Put Back Under Selected Note</source>
        <translation>Restaurar bajo la nota seleccionada</translation>
    </message>
    <message>
        <source>Delete for Good</source>
        <translation>Eliminar definitivamente</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>The folder exists and is not empty: %1</source>
        <translation>La carpeta existe y no está vacía: %1</translation>
    </message>
    <message>
        <source>Can&apos;t make a folder beside %1</source>
        <translation>No se puede crear una carpeta junto a %1</translation>
    </message>
    <message>
        <source>Can&apos;t write %1</source>
        <translation>No se puede escribir %1</translation>
    </message>
    <message>
        <source>Can&apos;t make %1</source>
        <translation>No se puede crear %1</translation>
    </message>
    <message>
        <source>Can&apos;t replace %1</source>
        <translation>No se puede reemplazar %1</translation>
    </message>
    <message>
        <source>Can&apos;t name the folder %1</source>
        <translation>No se puede dar a la carpeta el nombre %1</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Reemplazar por</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation>Reemplazar todo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>GoToNoteBox</name>
    <message>
        <source>Go to note: a few letters of its title</source>
        <translation>Ir a la nota: unas letras de su título</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>HtmlPanel</name>
    <message>
        <source>Cancel Load</source>
        <translation>Cancelar la carga</translation>
    </message>
    <message>
        <source>Go to URL</source>
        <translation>Ir a la dirección</translation>
    </message>
    <message>
        <source>Reload Page</source>
        <translation>Recargar la página</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
</context>
<context>
    <name>HtmlView</name>
    <message>
        <source>HTML notes cannot be shown: the browser engine did not load.
%1</source>
        <translation>No se pueden mostrar las notas HTML: el motor del navegador no se cargó.
%1</translation>
    </message>
</context>
<context>
    <name>IconChooser</name>
    <message>
        <source>Select new Icon</source>
        <translation>Elegir un icono nuevo</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Iconos</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>a link</source>
        <translation>un enlace</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>too big for a note</source>
        <translation>demasiado grande para una nota</translation>
    </message>
    <message>
        <source>The index file cannot be read: %1</source>
        <translation>No se puede leer el archivo de índice: %1</translation>
    </message>
    <message>
        <source>The index names a file outside its folder: %1</source>
        <translation>El índice nombra un archivo fuera de su carpeta: %1</translation>
    </message>
    <message>
        <source>Can&apos;t read %1</source>
        <translation>No se puede leer %1</translation>
    </message>
    <message>
        <source>No such folder: %1</source>
        <translation>No existe la carpeta: %1</translation>
    </message>
    <message>
        <source>%1 (too big for a note)</source>
        <translation>%1 (demasiado grande para una nota)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Delete the note &quot;%1&quot;? They are kept in Deleted Notes for 30 days.</source>
        <translation>¿Eliminar la nota «%1»? Se guarda 30 días en las notas eliminadas.</translation>
    </message>
    <message>
        <source>Delete the note &quot;%1&quot; and its 1 sub-note? They are kept in Deleted Notes for 30 days.</source>
        <translation>¿Eliminar la nota «%1» y su subnota? Se guardan 30 días en las notas eliminadas.</translation>
    </message>
    <message>
        <source>Delete the note &quot;%1&quot; and its %2 sub-notes? They are kept in Deleted Notes for 30 days.</source>
        <translation>¿Eliminar la nota «%1» y sus %2 subnotas? Se guardan 30 días en las notas eliminadas.</translation>
    </message>
    <message>
        <source>Delete Branch</source>
        <translation>Eliminar la rama</translation>
    </message>
    <message>
        <source>Cut: %1</source>
        <translation>Cortada: %1</translation>
    </message>
    <message>
        <source>Cut: %1 with %2 sub-notes. Select a note, then Paste Branch After or Under.</source>
        <translation>Cortada: %1 con %2 subnotas. Seleccione una nota y luego Pegar la rama después o debajo.</translation>
    </message>
    <message>
        <source>Cut: %1. Select a note, then Paste Branch After or Under.</source>
        <translation>Cortada: %1. Seleccione una nota y luego Pegar la rama después o debajo.</translation>
    </message>
    <message>
        <source>Cut a branch first</source>
        <translation>Corte primero una rama</translation>
    </message>
    <message>
        <source>Cut a branch first (Tools &gt; Cut Branch).</source>
        <translation>Corte primero una rama (Herramientas &gt; Cortar la rama).</translation>
    </message>
    <message>
        <source>Not into its own branch</source>
        <translation>No en su propia rama</translation>
    </message>
    <message>
        <source>A branch cannot go into itself.</source>
        <translation>Una rama no puede ir dentro de sí misma.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export the selected note &quot;%1&quot; with its sub-notes? No exports the whole outline.</source>
        <translation>¿Exportar la nota seleccionada «%1» con sus subnotas? No exporta todo el esquema.</translation>
    </message>
    <message>
        <source>Folder|*</source>
        <translation>Carpeta|*</translation>
    </message>
    <message>
        <source>PDF|*.pdf</source>
        <translation>PDF|*.pdf</translation>
    </message>
    <message>
        <source>HTML page|*.html</source>
        <translation>Página HTML|*.html</translation>
    </message>
    <message>
        <source>Exporting notes...</source>
        <translation>Exportando las notas...</translation>
    </message>
    <message>
        <source>%1 notes exported</source>
        <translation>%1 notas exportadas</translation>
    </message>
    <message>
        <source>%1 notes exported to %2</source>
        <translation>%1 notas exportadas a %2</translation>
    </message>
    <message>
        <source>Export cancelled</source>
        <translation>Exportación cancelada</translation>
    </message>
    <message>
        <source>Export cancelled: nothing was written.</source>
        <translation>Exportación cancelada: no se escribió nada.</translation>
    </message>
    <message>
        <source>The notes could not be exported:<byte value="xd"/>
%1</source>
        <translation>No se pudieron exportar las notas:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Import Folder</source>
        <translation>Importar una carpeta</translation>
    </message>
    <message>
        <source>Reading notes...</source>
        <translation>Leyendo las notas...</translation>
    </message>
    <message>
        <source>Import cancelled</source>
        <translation>Importación cancelada</translation>
    </message>
    <message>
        <source>Import cancelled: nothing was added.</source>
        <translation>Importación cancelada: no se añadió nada.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>The folder could not be imported:<byte value="xd"/>
%1</source>
        <translation>No se pudo importar la carpeta:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>These were left out:<byte value="xd"/>
%1</source>
        <translation>Se omitieron estos:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>No notes in the folder</source>
        <translation>No hay notas en la carpeta</translation>
    </message>
    <message>
        <source>No notes in %1</source>
        <translation>No hay notas en %1</translation>
    </message>
    <message>
        <source>The note file took none of the notes; it is as it was.</source>
        <translation>El archivo de notas no aceptó ninguna nota; está como estaba.</translation>
    </message>
    <message>
        <source>%1 notes imported</source>
        <translation>%1 notas importadas</translation>
    </message>
    <message>
        <source>%1 notes imported from %2</source>
        <translation>%1 notas importadas de %2</translation>
    </message>
    <message>
        <source>These files were not UTF-8 and were read as Latin-1:<byte value="xd"/>
%1</source>
        <translation>Estos archivos no estaban en UTF-8 y se leyeron como Latin-1:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Not locked</source>
        <translation>No bloqueado</translation>
    </message>
    <message>
        <source>The note file could not be locked: another window of the program opening it would not be asked.</source>
        <translation>No se pudo bloquear el archivo de notas: otra ventana del programa que lo abra no recibiría ningún aviso.</translation>
    </message>
    <message>
        <source>Open Note File</source>
        <translation>Abrir el archivo de notas</translation>
    </message>
    <message>
        <source>This note file is open in another window of the program (process ID %1). Open it here too? Both windows then write into it.</source>
        <translation>Este archivo de notas está abierto en otra ventana del programa (proceso %1). ¿Abrirlo también aquí? Entonces las dos ventanas escribirán en él.</translation>
    </message>
    <message>
        <source>Not opened: open elsewhere</source>
        <translation>No abierto: abierto en otro lugar</translation>
    </message>
    <message>
        <source>Not opened: the note file is open in another window.</source>
        <translation>No abierto: el archivo de notas está abierto en otra ventana.</translation>
    </message>
    <message>
        <source>A sync tool (%1) left a conflicting copy of this note file beside it, from another machine:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Merged into place, note by note, it changes %3 notes, brings %4 notes and deletes %5 that this file holds as the other machine last had them. Merge it? Ctrl+Z takes the merge back; the copy is then moved into the program&apos;s folder, so the sync tool does not bring it back.</source>
        <translation>Una herramienta de sincronización (%1) dejó junto a este archivo de notas una copia en conflicto, de otro equipo:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Fusionada nota por nota, cambia %3 notas, trae %4 notas y elimina %5 que este archivo tiene tal como el otro equipo las tenía por última vez. ¿Fusionarla? Ctrl+Z deshace la fusión; después la copia se mueve a la carpeta del programa para que la herramienta de sincronización no la traiga de vuelta.</translation>
    </message>
    <message>
        <source>Conflicting copy</source>
        <translation>Copia en conflicto</translation>
    </message>
    <message>
        <source>%1 notes merged from %2</source>
        <translation>%1 notas fusionadas desde %2</translation>
    </message>
    <message>
        <source>Merged from %1 (now kept in %2).
Changed: %3
Added: %4</source>
        <translation>Fusionado desde %1 (ahora guardado en %2).
Cambiadas: %3
Añadidas: %4</translation>
    </message>
    <message>
        <source>IDs that are no numbers</source>
        <translation>ID que no son números</translation>
    </message>
    <message>
        <source>%1 notes of this file have an ID that is no whole number. The file is opened read-only: a save could not find their rows.</source>
        <translation>%1 notas de este archivo tienen un ID que no es un número entero. El archivo se abre como solo lectura: al guardar no se encontrarían sus filas.</translation>
    </message>
    <message>
        <source>Read-only: odd IDs</source>
        <translation>Solo lectura: ID extraños</translation>
    </message>
    <message>
        <source>Read-only: notes of this file have IDs that are no whole numbers.</source>
        <translation>Solo lectura: hay notas de este archivo con ID que no son números enteros.</translation>
    </message>
    <message>
        <source>Repeated IDs</source>
        <translation>ID repetidos</translation>
    </message>
    <message>
        <source>Notes of this file share their ID with another note (ID %1). The file is opened read-only: a save would write into every note with the same ID.</source>
        <translation>Hay notas de este archivo que comparten su ID con otra nota (ID %1). El archivo se abre como solo lectura: al guardar se escribiría en todas las notas con el mismo ID.</translation>
    </message>
    <message>
        <source>Read-only: repeated IDs</source>
        <translation>Solo lectura: ID repetidos</translation>
    </message>
    <message>
        <source>Read-only: notes of this file share their IDs.</source>
        <translation>Solo lectura: hay notas de este archivo que comparten sus ID.</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>%1 notes are nested deeper than %2 levels. They are shown at level %2; the file keeps their levels until you move them.</source>
        <translation>%1 notas están anidadas a más de %2 niveles. Se muestran en el nivel %2; el archivo conserva sus niveles hasta que las mueva.</translation>
    </message>
    <message>
        <source>The note file cannot be read</source>
        <translation>No se puede leer el archivo de notas</translation>
    </message>
    <message>
        <source>The note file cannot be read: %1</source>
        <translation>No se puede leer el archivo de notas: %1</translation>
    </message>
    <message>
        <source>Damaged Note File</source>
        <translation>Archivo de notas dañado</translation>
    </message>
    <message>
        <source>The note file cannot be read; it may be damaged. Nothing was written into it.<byte value="xd"/>
%1<byte value="xd"/>
%2</source>
        <translation>No se puede leer el archivo de notas; puede estar dañado. No se escribió nada en él.<byte value="xd"/>
%1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>No DataBase</source>
        <translation>No hay base de datos</translation>
    </message>
    <message>
        <source>There is No current DataBase</source>
        <translation>No hay ninguna base de datos abierta</translation>
    </message>
    <message>
        <source>Do you want to Create New Empty DataBase ?</source>
        <translation>¿Desea crear una base de datos nueva y vacía?</translation>
    </message>
    <message>
        <source>Fichier SQLite|*.sqlite;*.db*|Tous|*.*</source>
        <translation>Archivo SQLite|*.sqlite;*.db*|Todos|*.*</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>File with this name exist</source>
        <translation>Ya existe un archivo con este nombre</translation>
    </message>
    <message>
        <source>Can&apos;t create Database initial file</source>
        <translation>No se puede crear el archivo de la base de datos</translation>
    </message>
    <message>
        <source>File created, but can&apos;t open DB for create structure</source>
        <translation>Archivo creado, pero no se puede abrir la base de datos para crear su estructura</translation>
    </message>
    <message>
        <source>OK. Database Created. Add new Notes</source>
        <translation>Bien. Base de datos creada. Añada notas nuevas</translation>
    </message>
    <message>
        <source>SQLite DB (*.sqlite, *.db, *.db3)|*.sqlite;*.db;*.db3|All Files (*.*)|*.*</source>
        <translation>Base de datos SQLite (*.sqlite, *.db, *.db3)|*.sqlite;*.db;*.db3|Todos los archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Close Database and Disconnect ?</source>
        <translation>¿Cerrar la base de datos y desconectar?</translation>
    </message>
    <message>
        <source>Create Backup</source>
        <translation>Crear copia de seguridad</translation>
    </message>
    <message>
        <source>New Name ?</source>
        <translation>¿Nombre nuevo?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Backup Created: <byte value="xd"/>
%1</source>
        <translation>Copia de seguridad creada: <byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Errr</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Can&apos;t Save: <byte value="xd"/>
%1</source>
        <translation>No se puede guardar: <byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The version check failed: %1</source>
        <translation>La comprobación de la versión falló: %1</translation>
    </message>
    <message>
        <source>Text typed into the note &quot;%1&quot; on %2 was not saved.<byte value="xd"/>
<byte value="xd"/>
Put it back on the page ?</source>
        <translation>El texto escrito en la nota «%1» el %2 no se guardó.<byte value="xd"/>
<byte value="xd"/>
¿Volver a ponerlo en la página?</translation>
    </message>
    <message>
        <source>Recovered text</source>
        <translation>Texto recuperado</translation>
    </message>
    <message>
        <source>The order of the notes could not be stored; it is tried again later: %1</source>
        <translation>No se pudo guardar el orden de las notas; se volverá a intentar más tarde: %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edición</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Herramientas</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <source>More menus</source>
        <translation>Más menús</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Más herramientas</translation>
    </message>
    <message>
        <source>Title of actual Note</source>
        <translation>Título de la nota actual</translation>
    </message>
    <message>
        <source>Outline of notes</source>
        <translation>Esquema de las notas</translation>
    </message>
    <message>
        <source>Note text</source>
        <translation>Texto de la nota</translation>
    </message>
    <message>
        <source>Not undone: changed elsewhere</source>
        <translation>No deshecho: cambiado en otro lugar</translation>
    </message>
    <message>
        <source>Not redone: changed elsewhere</source>
        <translation>No rehecho: cambiado en otro lugar</translation>
    </message>
    <message>
        <source>Another program changed this note since: %1 was not undone.</source>
        <translation>Otro programa cambió esta nota mientras tanto: «%1» no se deshizo.</translation>
    </message>
    <message>
        <source>Another program changed this note since: %1 was not redone.</source>
        <translation>Otro programa cambió esta nota mientras tanto: «%1» no se rehízo.</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Deshecho: %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Rehecho: %1</translation>
    </message>
    <message>
        <source>Not found in this note.</source>
        <translation>No se encontró en esta nota.</translation>
    </message>
    <message>
        <source>%1 replaced.</source>
        <translation>%1 reemplazados.</translation>
    </message>
    <message>
        <source>Not a pattern: %1</source>
        <translation>Patrón no válido: %1</translation>
    </message>
    <message>
        <source>No note is shown: show one to see its history.</source>
        <translation>No se muestra ninguna nota: muestre una para ver su historial.</translation>
    </message>
    <message>
        <source>Restored: save to keep it</source>
        <translation>Restaurado: guarde para conservarlo</translation>
    </message>
    <message>
        <source>Copied to a new note</source>
        <translation>Copiado en una nota nueva</translation>
    </message>
    <message>
        <source>Keep for Good</source>
        <translation>Conservar para siempre</translation>
    </message>
    <message>
        <source>Name of this revision ?</source>
        <translation>¿Nombre de esta versión?</translation>
    </message>
    <message>
        <source>Remove the history of every note of this file? %1 KB of the file&apos;s history are freed; the notes stay as they are.</source>
        <translation>¿Eliminar el historial de todas las notas de este archivo? Se liberan %1 KB de historial; las notas quedan como están.</translation>
    </message>
    <message>
        <source>Remove the history of this note? %1 KB of the file&apos;s history are freed; the notes stay as they are.</source>
        <translation>¿Eliminar el historial de esta nota? Se liberan %1 KB de historial; las notas quedan como están.</translation>
    </message>
    <message>
        <source>Note History</source>
        <translation>Historial de la nota</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Deshacer: %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rehacer: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Waiting for the file...</source>
        <translation>Esperando el archivo...</translation>
    </message>
    <message>
        <source>Waiting for another program to release the note file...</source>
        <translation>Esperando a que otro programa libere el archivo de notas...</translation>
    </message>
    <message>
        <source>Read anew: changed elsewhere</source>
        <translation>Leído de nuevo: cambiado en otro lugar</translation>
    </message>
    <message>
        <source>The file was changed by another window or program: the outline was read anew.</source>
        <translation>Otra ventana u otro programa cambió el archivo: el esquema se leyó de nuevo.</translation>
    </message>
    <message>
        <source>Conflict</source>
        <translation>Conflicto</translation>
    </message>
    <message>
        <source>Another window or program changed this note since it was shown. Its text stays as they left it; your text was saved as a new note:<byte value="xd"/>
%1</source>
        <translation>Otra ventana u otro programa cambió esta nota desde que se mostró. Su texto queda como lo dejaron; su texto se guardó como una nota nueva:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Set Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>What should we call this Note?</source>
        <translation>¿Cómo se llamará esta nota?</translation>
    </message>
    <message>
        <source>C %1</source>
        <translation>C %1</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nueva</translation>
    </message>
    <message>
        <source>ID SQL: %1</source>
        <translation>ID SQL: %1</translation>
    </message>
    <message>
        <source>Renome</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>Sorry can&apos;t move</source>
        <translation>Lo siento, no se puede mover</translation>
    </message>
    <message>
        <source>Note have sub-notes. Move them first</source>
        <translation>La nota tiene subnotas. Muévalas primero</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Do you wand to Delete thos Note ?: %1</source>
        <translation>¿Desea eliminar esta nota?: %1</translation>
    </message>
    <message>
        <source>Deleted Notes</source>
        <translation>Notas eliminadas</translation>
    </message>
    <message>
        <source>The deleted note could not be kept to be put back later:<byte value="xd"/>
%1</source>
        <translation>No se pudo guardar la nota eliminada para restaurarla más tarde:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Sorry</source>
        <translation>Lo siento</translation>
    </message>
    <message>
        <source>This branch contains other branches. Move them first.</source>
        <translation>Esta rama contiene otras ramas. Muévalas primero.</translation>
    </message>
    <message>
        <source>Hold Shift to move a branch</source>
        <translation>Mantenga pulsada la tecla Mayúsculas para mover una rama</translation>
    </message>
    <message>
        <source>Hold Shift while dropping to move a note with its sub-notes.</source>
        <translation>Mantenga pulsada la tecla Mayúsculas al soltar para mover una nota con sus subnotas.</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>String to Find</source>
        <translation>Texto que buscar</translation>
    </message>
    <message>
        <source>No Note with Text<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Ninguna nota contiene el texto<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>NoteFile</name>
    <message>
        <source>The note file is not open</source>
        <translation>El archivo de notas no está abierto</translation>
    </message>
    <message>
        <source>The file changed on disk: %1</source>
        <translation>El archivo cambió en el disco: %1</translation>
    </message>
    <message>
        <source>Can&apos;t open %1</source>
        <translation>No se puede abrir %1</translation>
    </message>
    <message>
        <source>The write was undone by the file&apos;s engine (the disk is full or failed): %1</source>
        <translation>El motor del archivo deshizo la escritura (el disco está lleno o falló): %1</translation>
    </message>
    <message>
        <source>The file is open read-only: %1</source>
        <translation>El archivo está abierto como solo lectura: %1</translation>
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
        <translation>Historial de la nota: %1</translation>
    </message>
    <message>
        <source>Revisions</source>
        <translation>Versiones</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Líneas</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Equipo</translation>
    </message>
    <message>
        <source>Changes since the revision</source>
        <translation>Cambios desde esta versión</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Puts this text on the page as an edit; the text now is kept in the history</source>
        <translation>Pone este texto en la página como una edición; el texto actual se guarda en el historial</translation>
    </message>
    <message>
        <source>Copy to a New Note</source>
        <translation>Copiar en una nota nueva</translation>
    </message>
    <message>
        <source>Keep for Good...</source>
        <translation>Conservar para siempre...</translation>
    </message>
    <message>
        <source>Remove This Note&apos;s History...</source>
        <translation>Eliminar el historial de esta nota...</translation>
    </message>
    <message>
        <source>Remove All History...</source>
        <translation>Eliminar todo el historial...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Kept for good: %1</source>
        <translation>Conservada para siempre: %1</translation>
    </message>
    <message>
        <source>damaged</source>
        <translation>dañada</translation>
    </message>
    <message>
        <source>This revision is damaged: its text cannot be read.</source>
        <translation>Esta versión está dañada: no se puede leer su texto.</translation>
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
        <translation>L:%1 / ID SQL: %2</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Sélectionnez d&apos;abord la note</source>
        <translation>Seleccione primero la nota</translation>
    </message>
    <message>
        <source>Can&apos;t Open DataBase.</source>
        <translation>No se puede abrir la base de datos.</translation>
    </message>
    <message>
        <source>ID SQL: %1</source>
        <translation>ID SQL: %1</translation>
    </message>
    <message>
        <source>Modified.</source>
        <translation>Modificada.</translation>
    </message>
    <message>
        <source>Save ! %1</source>
        <translation>¡Guardar! %1</translation>
    </message>
    <message>
        <source>SAVE ERROR! Note NOT saved.</source>
        <translation>¡ERROR AL GUARDAR! La nota NO se guardó.</translation>
    </message>
    <message>
        <source>CONFLICT - Note saved as: </source>
        <translation>CONFLICTO - Nota guardada como: </translation>
    </message>
</context>
<context>
    <name>Notebook</name>
    <message>
        <source>From another machine: %1 notes changed, %2 added</source>
        <translation>De otro equipo: %1 notas cambiadas, %2 añadidas</translation>
    </message>
    <message>
        <source>, %1 deleted</source>
        <translation>, %1 eliminadas</translation>
    </message>
    <message>
        <source>Changed: </source>
        <translation>Cambiadas: </translation>
    </message>
    <message>
        <source>Added: </source>
        <translation>Añadidas: </translation>
    </message>
    <message>
        <source>Deleted: </source>
        <translation>Eliminadas: </translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>&quot;%1&quot; : %2 Occurences</source>
        <translation>«%1»: %2 coincidencias</translation>
    </message>
    <message>
        <source>&quot;%1&quot; : %2 Occurence</source>
        <translation>«%1»: %2 coincidencia</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>UPDATE OK</source>
        <translation>ACTUALIZACIÓN CORRECTA</translation>
    </message>
    <message>
        <source>UPDATE ERROR!</source>
        <translation>¡ERROR DE ACTUALIZACIÓN!</translation>
    </message>
    <message>
        <source>The file changed on disk: nothing was written.</source>
        <translation>El archivo cambió en el disco: no se escribió nada.</translation>
    </message>
</context>
<context>
    <name>Steps</name>
    <message>
        <source>New Note</source>
        <translation>Nueva nota</translation>
    </message>
    <message>
        <source>Put Back</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Delete Note</source>
        <translation>Eliminar la nota</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Mover</translation>
    </message>
    <message>
        <source>Drag and Drop</source>
        <translation>Arrastrar y soltar</translation>
    </message>
    <message>
        <source>Rename Note</source>
        <translation>Cambiar el nombre de la nota</translation>
    </message>
    <message>
        <source>Color of Title</source>
        <translation>Color del título</translation>
    </message>
    <message>
        <source>Change Icon</source>
        <translation>Cambiar el icono</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Import Folder</source>
        <translation>Importar una carpeta</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusión</translation>
    </message>
    <message>
        <source>Delete Branch</source>
        <translation>Eliminar la rama</translation>
    </message>
    <message>
        <source>Move Branch</source>
        <translation>Mover la rama</translation>
    </message>
    <message>
        <source>Duplicate Branch</source>
        <translation>Duplicar la rama</translation>
    </message>
    <message>
        <source>Sort Sub-notes</source>
        <translation>Ordenar las subnotas</translation>
    </message>
    <message>
        <source>Copy to a New Note</source>
        <translation>Copiar en una nota nueva</translation>
    </message>
</context>
<context>
    <name>VersionCheck</name>
    <message>
        <source>Can&apos;t load the web transfer: %1</source>
        <translation>No se puede cargar el módulo de transferencia web: %1</translation>
    </message>
    <message>
        <source>There is a different version. Go to Download Page ?<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Hay una versión distinta. ¿Ir a la página de descarga?<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Version on server: %1</source>
        <translation>Versión en el servidor: %1</translation>
    </message>
    <message>
        <source>Can&apos;t start the transfer</source>
        <translation>No se puede iniciar la transferencia</translation>
    </message>
    <message>
        <source>The answer is longer than %1 bytes</source>
        <translation>La respuesta supera los %1 bytes</translation>
    </message>
</context>
</TS>
