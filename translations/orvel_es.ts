<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutOrvel2</name>
    <message>
        <source>About Orvel</source>
        <translation>Acerca de Orvel</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Contenido de la página</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menú principal</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Volver al menú principal</translation>
    </message>
    <message>
        <source>Back to the main menu (Esc)</source>
        <translation>Volver al menú principal (Esc)</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>&amp;Actualizaciones</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Actualizaciones</translation>
    </message>
    <message>
        <source>Where to find new versions of Orvel (Alt+U)</source>
        <translation>Dónde encontrar nuevas versiones de Orvel (Alt+A)</translation>
    </message>
    <message>
        <source>About Orvel (this page)</source>
        <translation>Acerca de Orvel (esta página)</translation>
    </message>
    <message>
        <source>You are on this page</source>
        <translation>Está en esta página</translation>
    </message>
    <message>
        <source>Orvel logo</source>
        <translation>Logotipo de Orvel</translation>
    </message>
    <message>
        <source>Orvel 2.5</source>
        <translation>Orvel 2.5</translation>
    </message>
    <message>
        <source>A small desktop editor for short texts and source files: write, format while you write, and save the plain text as a source file.</source>
        <translation>Un pequeño editor de escritorio para textos cortos y archivos de código fuente: escriba, dé formato mientras escribe y guarde el texto sin formato como archivo de código fuente.</translation>
    </message>
    <message>
        <source>Orvel keeps no settings and sends nothing anywhere. Files are read and written only when you pick them.</source>
        <translation>Orvel no guarda ninguna configuración y no envía nada a ningún sitio. Los archivos solo se leen y se escriben cuando usted los elige.</translation>
    </message>
    <message>
        <source>Built with Qt 6.</source>
        <translation>Creado con Qt 6.</translation>
    </message>
    <message>
        <source>Orvel is free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later), and comes with no warranty.</source>
        <translation>Orvel es software libre bajo la Licencia Pública General de GNU, versión 3 o posterior (GPL-3.0-or-later), y se ofrece sin ninguna garantía.</translation>
    </message>
    <message>
        <source>Thank you for using Orvel.</source>
        <translation>Gracias por usar Orvel.</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Cannot recover %1: %2</source>
        <translation>No se puede recuperar %1: %2</translation>
    </message>
</context>
<context>
    <name>ApplicationIdentity</name>
    <message>
        <source>Other launches of Orvel cannot reach this one: %1</source>
        <translation>Otros inicios de Orvel no pueden comunicarse con este: %1</translation>
    </message>
</context>
<context>
    <name>CharFormatChange</name>
    <message>
        <source>There is not enough memory to change the format of the whole selection; it was left as it was.</source>
        <translation>No hay memoria suficiente para cambiar el formato de toda la selección; se ha dejado como estaba.</translation>
    </message>
</context>
<context>
    <name>CloseQuestion</name>
    <message>
        <source>Save the changes to %1?</source>
        <translation>¿Guardar los cambios de %1?</translation>
    </message>
    <message>
        <source>If you don't save, your changes will be lost.</source>
        <translation>Si no guarda, se perderán los cambios.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Don't Save</source>
        <translation>No guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>option '%1' needs a value</source>
        <translation>la opción «%1» necesita un valor</translation>
    </message>
    <message>
        <source>unknown option '%1'</source>
        <translation>opción desconocida «%1»</translation>
    </message>
    <message>
        <source>Usage: orvel [OPTION]... [FILE]...
</source>
        <translation>Uso: orvel [OPCIÓN]… [ARCHIVO]…
</translation>
    </message>
    <message>
        <source>Write short texts and source files, with bold, italic, underline and strikethrough.

  FILE         open each FILE in a tab of its own (a file already open is shown)
  --prelaunch  start without showing a window; the next start shows it at once
  -h, --help   show this help and exit
  --version    show the version and the licence and exit

A start while Orvel runs hands its files over to the running window instead of
opening another.
Qt's standard options (-platform, -display, -style, -session, ...) are accepted too.

Environment:
  ORVEL_INSTANCE_SOCKET  the local socket through which starts reach the running Orvel

Exit status: 0 when Orvel ran and closed, or handed over to the running one;
1 when it could not start or could not write this text; 2 for a wrong option.
</source>
        <translation>Escribir textos cortos y archivos de código fuente, con negrita, cursiva, subrayado y tachado.

  ARCHIVO      abrir cada ARCHIVO en una pestaña propia (un archivo ya abierto se muestra)
  --prelaunch  iniciar sin mostrar ninguna ventana; el siguiente inicio la muestra al momento
  -h, --help   mostrar esta ayuda y salir
  --version    mostrar la versión y la licencia y salir

Un inicio mientras Orvel está en ejecución pasa sus archivos a la ventana abierta en lugar
de abrir otra.
También se aceptan las opciones estándar de Qt (-platform, -display, -style, -session, …).

Entorno:
  ORVEL_INSTANCE_SOCKET  el socket local por el que los inicios llegan al Orvel en ejecución

Estado de salida: 0 si Orvel se ejecutó y se cerró, o pasó los archivos al que ya estaba abierto;
1 si no pudo iniciarse o no pudo escribir este texto; 2 si una opción es incorrecta.
</translation>
    </message>
    <message>
        <source>Try 'orvel --help' for more information.
</source>
        <translation>Pruebe «orvel --help» para más información.
</translation>
    </message>
</context>
<context>
    <name>DocumentFormatMenus</name>
    <message>
        <source>LF (Linux, macOS)</source>
        <translation>LF (Linux, macOS)</translation>
    </message>
    <message>
        <source>CRLF (Windows)</source>
        <translation>CRLF (Windows)</translation>
    </message>
    <message>
        <source>CR (classic Mac OS)</source>
        <translation>CR (Mac OS clásico)</translation>
    </message>
    <message>
        <source>Reopen with</source>
        <translation>Volver a abrir con</translation>
    </message>
    <message>
        <source>Save with</source>
        <translation>Guardar con</translation>
    </message>
</context>
<context>
    <name>DocumentPrint</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>No se ha podido escribir %1: %2</translation>
    </message>
    <message>
        <source>Could not write %1</source>
        <translation>No se ha podido escribir %1</translation>
    </message>
</context>
<context>
    <name>DocumentRecovery</name>
    <message>
        <source>Your unsaved changes could not be kept for recovery: %1</source>
        <translation>Sus cambios sin guardar no se han podido conservar para recuperarlos: %1</translation>
    </message>
</context>
<context>
    <name>DocumentSaver</name>
    <message>
        <source>Orvel Text</source>
        <translation>Texto de Orvel</translation>
    </message>
    <message>
        <source>%1 is read-only: save it under another name</source>
        <translation>%1 es de solo lectura: guárdelo con otro nombre</translation>
    </message>
    <message>
        <source>%1 has been changed by another program</source>
        <translation>%1 ha sido modificado por otro programa</translation>
    </message>
    <message>
        <source>Saving replaces the other program's changes with your text.</source>
        <translation>Al guardar, los cambios del otro programa se sustituyen por su texto.</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Sobrescribir</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Guardar como…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>DocumentState</name>
    <message>
        <source>%1 (imported)</source>
        <translation>%1 (importado)</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
</context>
<context>
    <name>DocxEngine</name>
    <message>
        <source>the Word engine's module '%1' cannot be loaded: %2</source>
        <translation>no se puede cargar el módulo de Word «%1»: %2</translation>
    </message>
    <message>
        <source>it is not installed</source>
        <translation>no está instalado</translation>
    </message>
    <message>
        <source>it is not the Word engine's module</source>
        <translation>no es el módulo de Word</translation>
    </message>
    <message>
        <source>it belongs to another build of the program</source>
        <translation>pertenece a otra compilación del programa</translation>
    </message>
</context>
<context>
    <name>EditorMenu</name>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Guardar como…</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Buscar…</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>Reemplazar…</translation>
    </message>
    <message>
        <source>Go to Line…</source>
        <translation>Ir a la línea…</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Restablecer el zoom</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Ajuste de línea</translation>
    </message>
    <message>
        <source>Line Numbers</source>
        <translation>Números de línea</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Imprimir…</translation>
    </message>
    <message>
        <source>Export as PDF…</source>
        <translation>Exportar como PDF…</translation>
    </message>
    <message>
        <source>Move Between Text and Buttons</source>
        <translation>Moverse entre el texto y los botones</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Menu: saving, finding, going to a line, zoom, printing (F10)</source>
        <translation>Menú: guardar, buscar, ir a una línea, zoom, imprimir (F10)</translation>
    </message>
    <message>
        <source>Editor menu</source>
        <translation>Menú del editor</translation>
    </message>
</context>
<context>
    <name>EncodingQuestion</name>
    <message>
        <source>%1 cannot hold this text</source>
        <translation>%1 no puede contener este texto</translation>
    </message>
    <message>
        <source>%1. Nothing has been written yet.</source>
        <translation>%1. Todavía no se ha escrito nada.</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>Guardar como UTF-8</translation>
    </message>
    <message>
        <source>Choose Encoding…</source>
        <translation>Elegir codificación…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save with Encoding</source>
        <translation>Guardar con la codificación</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Codificación:</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>system error %1</source>
        <translation>error del sistema %1</translation>
    </message>
    <message>
        <source>a directory</source>
        <translation>una carpeta</translation>
    </message>
    <message>
        <source>a regular file</source>
        <translation>un archivo normal</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>un enlace simbólico</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>una tubería con nombre</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un dispositivo</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>un archivo especial</translation>
    </message>
</context>
<context>
    <name>FileChangeBar</name>
    <message>
        <source>File changed</source>
        <translation>Archivo modificado</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Recargar</translation>
    </message>
    <message>
        <source>&amp;Keep mine</source>
        <translation>&amp;Conservar la mía</translation>
    </message>
    <message>
        <source>The file has been changed by another program — Reload / Keep mine</source>
        <translation>El archivo ha sido modificado por otro programa — Recargar / Conservar la mía</translation>
    </message>
    <message>
        <source>The file has been deleted or moved by another program. Your text is kept; saving creates the file again.</source>
        <translation>El archivo ha sido eliminado o movido por otro programa. Su texto se conserva; al guardar se vuelve a crear el archivo.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>FileIO</name>
    <message>
        <source>Cannot open '%1': there is not enough memory for it</source>
        <translation>No se puede abrir «%1»: no hay memoria suficiente</translation>
    </message>
    <message>
        <source>the system gave no reason</source>
        <translation>el sistema no ha dado ningún motivo</translation>
    </message>
    <message>
        <source>Cannot open '%1': %2</source>
        <translation>No se puede abrir «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot open '%1': it is %2, not a regular file</source>
        <translation>No se puede abrir «%1»: es %2, no un archivo normal</translation>
    </message>
    <message>
        <source>Cannot open '%1': it is %2, and holding it takes about %3 of memory, where %4 is available</source>
        <translation>No se puede abrir «%1»: ocupa %2 y necesita unos %3 de memoria, y hay %4 disponibles</translation>
    </message>
    <message>
        <source>Cannot open '%1': at %2 it is too large to read</source>
        <translation>No se puede abrir «%1»: con %2 es demasiado grande para leerlo</translation>
    </message>
    <message>
        <source>Cannot open '%1': there is not enough memory to read its %2</source>
        <translation>No se puede abrir «%1»: no hay memoria suficiente para leer sus %2</translation>
    </message>
    <message>
        <source>Cannot read '%1': %2</source>
        <translation>No se puede leer «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot read '%1': it changed size while it was being read (it was %2 when opened). Open it again once nothing is writing to it.</source>
        <translation>No se puede leer «%1»: su tamaño cambió mientras se leía (tenía %2 al abrirlo). Vuelva a abrirlo cuando nada esté escribiendo en él.</translation>
    </message>
    <message>
        <source>Cannot open '%1': it is not %2 text (its byte-order mark says it is, but the bytes after it are not valid in that encoding).</source>
        <translation>No se puede abrir «%1»: no es texto %2 (su marca de orden de bytes lo indica, pero los bytes que la siguen no son válidos en esa codificación).</translation>
    </message>
    <message>
        <source>Cannot open '%1': it contains NUL bytes, so it looks like a binary file, not text (nor UTF-16 or UTF-32 text).</source>
        <translation>No se puede abrir «%1»: contiene bytes NUL, así que parece un archivo binario, no texto (ni texto UTF-16 o UTF-32).</translation>
    </message>
    <message>
        <source>Cannot open '%1': it contains NUL characters, so it is not a text file.</source>
        <translation>No se puede abrir «%1»: contiene caracteres NUL, así que no es un archivo de texto.</translation>
    </message>
    <message>
        <source>Cannot open '%1' as %2: this system cannot convert that encoding</source>
        <translation>No se puede abrir «%1» como %2: este sistema no puede convertir esa codificación</translation>
    </message>
    <message>
        <source>Cannot open '%1' as %2: its bytes are not valid %2 text, and reading them so would change them when saved. The document is left as it was.</source>
        <translation>No se puede abrir «%1» como %2: sus bytes no son texto %2 válido y leerlos así los cambiaría al guardar. El documento se queda como estaba.</translation>
    </message>
    <message>
        <source>Cannot save '%1': %2</source>
        <translation>No se puede guardar «%1»: %2</translation>
    </message>
    <message>
        <source>%1. The file may be incomplete; its old contents are kept in '%2'</source>
        <translation>%1. Puede que el archivo esté incompleto; su contenido anterior se conserva en «%2»</translation>
    </message>
    <message>
        <source>Cannot make the folder '%1'</source>
        <translation>No se puede crear la carpeta «%1»</translation>
    </message>
    <message>
        <source>Cannot use the folder '%1': %2</source>
        <translation>No se puede usar la carpeta «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot use the folder '%1': it is not a folder of this user's own</source>
        <translation>No se puede usar la carpeta «%1»: no pertenece a este usuario</translation>
    </message>
    <message>
        <source>Cannot make the folder '%1' private: %2</source>
        <translation>No se puede hacer privada la carpeta «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot sync the folder '%1': %2</source>
        <translation>No se puede sincronizar la carpeta «%1»: %2</translation>
    </message>
</context>
<context>
    <name>FileOpenPicker</name>
    <message>
        <source>Supported files (%1)</source>
        <translation>Archivos compatibles (%1)</translation>
    </message>
    <message>
        <source>%1 files (%2)</source>
        <translation>Archivos %1 (%2)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>FileSavePicker</name>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Coincidencia anterior</translation>
    </message>
    <message>
        <source>Previous match (Shift+Enter)</source>
        <translation>Coincidencia anterior (Mayús+Intro)</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Coincidencia siguiente</translation>
    </message>
    <message>
        <source>Next match (Enter)</source>
        <translation>Coincidencia siguiente (Intro)</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Distinguir mayúsculas</translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>Palabras completas</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Expresión regular</translation>
    </message>
    <message>
        <source>Perl's syntax; \1 in the replacement stands for the first group</source>
        <translation>Sintaxis de Perl; \1 en el reemplazo representa el primer grupo</translation>
    </message>
    <message>
        <source>Close find</source>
        <translation>Cerrar la búsqueda</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Cerrar (Esc)</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Reemplazar con</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Reemplazar todo</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Ninguna coincidencia</translation>
    </message>
    <message numerus="yes">
        <source>%n matches…</source>
        <translation><numerusform>%n coincidencia…</numerusform><numerusform>%n coincidencias…</numerusform></translation>
    </message>
    <message>
        <source>1 match</source>
        <translation>1 coincidencia</translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation><numerusform>%n coincidencia</numerusform><numerusform>%n coincidencias</numerusform></translation>
    </message>
</context>
<context>
    <name>GoToLineBar</name>
    <message>
        <source>Go to line</source>
        <translation>Ir a la línea</translation>
    </message>
    <message>
        <source>Go to line:</source>
        <translation>Ir a la línea:</translation>
    </message>
    <message>
        <source>Line, or line:column</source>
        <translation>Línea, o línea:columna</translation>
    </message>
    <message>
        <source>Close go to line</source>
        <translation>Cerrar «Ir a la línea»</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Cerrar (Esc)</translation>
    </message>
    <message>
        <source>line or line:column</source>
        <translation>línea o línea:columna</translation>
    </message>
    <message>
        <source>1 to %1</source>
        <translation>1 a %1</translation>
    </message>
</context>
<context>
    <name>InPlaceBackup</name>
    <message>
        <source>Cannot keep a copy of '%1' before saving it: %2</source>
        <translation>No se puede guardar una copia de «%1» antes de guardarlo: %2</translation>
    </message>
    <message>
        <source>Cannot sync '%1': %2</source>
        <translation>No se puede sincronizar «%1»: %2</translation>
    </message>
    <message>
        <source>'%1' is not a copy kept while saving</source>
        <translation>«%1» no es una copia guardada durante un guardado</translation>
    </message>
</context>
<context>
    <name>LineNumberGutter</name>
    <message>
        <source>Line numbers</source>
        <translation>Números de línea</translation>
    </message>
</context>
<context>
    <name>LineTarget</name>
    <message>
        <source>Type a line number from 1, or line:column</source>
        <translation>Escriba un número de línea a partir de 1, o línea:columna</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Welcome</source>
        <translation>Bienvenida</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Contenido de la página</translation>
    </message>
    <message>
        <source>Orvel logo</source>
        <translation>Logotipo de Orvel</translation>
    </message>
    <message>
        <source>Orvel 2.5</source>
        <translation>Orvel 2.5</translation>
    </message>
    <message>
        <source>A small editor for short texts and source files.</source>
        <translation>Un pequeño editor para textos cortos y archivos de código fuente.</translation>
    </message>
    <message>
        <source>Orvel works on this computer only. There is no account, no password and nothing to sign in to: press Skip to start writing.</source>
        <translation>Orvel funciona solo en este equipo. No hay cuenta, ni contraseña, ni nada en lo que iniciar sesión: pulse Omitir para empezar a escribir.</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>Skip to the main menu</source>
        <translation>Ir directamente al menú principal</translation>
    </message>
    <message>
        <source>Go to the main menu (Enter)</source>
        <translation>Ir al menú principal (Intro)</translation>
    </message>
    <message>
        <source>No account needed</source>
        <translation>No se necesita cuenta</translation>
    </message>
    <message>
        <source>No account needed (information, not a button)</source>
        <translation>No se necesita cuenta (información, no es un botón)</translation>
    </message>
    <message>
        <source>Orvel has no accounts, so there is nothing to sign in to</source>
        <translation>Orvel no tiene cuentas, así que no hay nada en lo que iniciar sesión</translation>
    </message>
</context>
<context>
    <name>MainOrv1Menu</name>
    <message>
        <source>Main menu</source>
        <translation>Menú principal</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Contenido de la página</translation>
    </message>
    <message>
        <source>Orvel logo</source>
        <translation>Logotipo de Orvel</translation>
    </message>
    <message>
        <source>Orvel 2.5</source>
        <translation>Orvel 2.5</translation>
    </message>
    <message>
        <source>Write a short text or a source file, or open one you already have.</source>
        <translation>Escriba un texto corto o un archivo de código fuente, o abra uno que ya tenga.</translation>
    </message>
    <message>
        <source>New file</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Start an empty document (Ctrl+N)</source>
        <translation>Empezar un documento vacío (Ctrl+N)</translation>
    </message>
    <message>
        <source>Open file…</source>
        <translation>Abrir…</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>Open a source or text file (Ctrl+O)</source>
        <translation>Abrir un archivo de código fuente o de texto (Ctrl+O)</translation>
    </message>
    <message>
        <source>Import Word document…</source>
        <translation>Importar de Word…</translation>
    </message>
    <message>
        <source>Import Word document</source>
        <translation>Importar documento de Word</translation>
    </message>
    <message>
        <source>Open the text of a Word document (.docx) with its bold, italic, underline and strikethrough (Ctrl+Shift+O)</source>
        <translation>Abrir el texto de un documento de Word (.docx) con su negrita, cursiva, subrayado y tachado (Ctrl+Mayús+O)</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Settings, updates and information about Orvel (Ctrl+,)</source>
        <translation>Configuración, actualizaciones e información sobre Orvel (Ctrl+,)</translation>
    </message>
    <message>
        <source>New in release 2.5</source>
        <translation>Novedades de la versión 2.5</translation>
    </message>
    <message>
        <source>&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Write with &lt;b&gt;bold&lt;/b&gt;, &lt;i&gt;italic&lt;/i&gt;, &lt;u&gt;underline&lt;/u&gt; and &lt;s&gt;strikethrough&lt;/s&gt;: the buttons above the text, or Ctrl+B, Ctrl+I and Ctrl+U.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Save the plain text as Python, web page, JavaScript, style sheet, C#, C, C++, Java or PHP.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Open a source or text file in a new editor: Python, web pages, JSON, JavaScript, C, C++, C#, Java, Rust, plain text, PHP and VBScript.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:0px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Import a Word document into a new editor with its bold, italic, underline and strikethrough, or copy its text out with the &lt;code&gt;orvel-docx2txt&lt;/code&gt; command.&lt;/p&gt;</source>
        <translation>&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Escriba con &lt;b&gt;negrita&lt;/b&gt;, &lt;i&gt;cursiva&lt;/i&gt;, &lt;u&gt;subrayado&lt;/u&gt; y &lt;s&gt;tachado&lt;/s&gt;: con los botones sobre el texto o con Ctrl+B, Ctrl+I y Ctrl+U.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Guarde el texto sin formato como Python, página web, JavaScript, hoja de estilo, C#, C, C++, Java o PHP.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Abra un archivo de código fuente o de texto en un editor nuevo: Python, páginas web, JSON, JavaScript, C, C++, C#, Java, Rust, texto sin formato, PHP y VBScript.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:0px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Importe un documento de Word en un editor nuevo con su negrita, cursiva, subrayado y tachado, o extraiga su texto con la orden &lt;code&gt;orvel-docx2txt&lt;/code&gt;.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>MainSettings1Menu</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Contenido de la página</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menú principal</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Volver al menú principal</translation>
    </message>
    <message>
        <source>Back to the main menu (Esc)</source>
        <translation>Volver al menú principal (Esc)</translation>
    </message>
    <message>
        <source>Orvel keeps no settings: every document starts the same way, and nothing is stored between runs.</source>
        <translation>Orvel no guarda ninguna configuración: todos los documentos empiezan igual y no se conserva nada entre una ejecución y otra.</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>&amp;Actualizaciones</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Actualizaciones</translation>
    </message>
    <message>
        <source>Where to find new versions of Orvel (Alt+U)</source>
        <translation>Dónde encontrar nuevas versiones de Orvel (Alt+A)</translation>
    </message>
    <message>
        <source>&amp;About Orvel</source>
        <translation>Acerca &amp;de Orvel</translation>
    </message>
    <message>
        <source>About Orvel</source>
        <translation>Acerca de Orvel</translation>
    </message>
    <message>
        <source>Version and information (Alt+A)</source>
        <translation>Versión e información (Alt+D)</translation>
    </message>
    <message>
        <source>Version 2.5</source>
        <translation>Versión 2.5</translation>
    </message>
    <message>
        <source>Orvel is a small editor for short texts and source files. It needs no account, keeps no settings and never goes online by itself.</source>
        <translation>Orvel es un pequeño editor para textos cortos y archivos de código fuente. No necesita cuenta, no guarda ninguna configuración y nunca se conecta a Internet por su cuenta.</translation>
    </message>
</context>
<context>
    <name>OpenDocument</name>
    <message>
        <source>%1 is not a text file</source>
        <translation>%1 no es un archivo de texto</translation>
    </message>
    <message>
        <source>Open Anyway</source>
        <translation>Abrir de todos modos</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1

It can be shown anyway, each byte as one Latin-1 character, read-only.</source>
        <translation>%1

Se puede mostrar de todos modos, en solo lectura, cada byte como un carácter Latin-1.</translation>
    </message>
</context>
<context>
    <name>OutsideChanges</name>
    <message>
        <source>Reloaded %1: another program changed it</source>
        <translation>%1 recargado: otro programa lo ha modificado</translation>
    </message>
</context>
<context>
    <name>PlainTextLoader</name>
    <message>
        <source>There is not enough memory to paste a text of %1 characters; nothing was pasted.</source>
        <translation>No hay memoria suficiente para pegar un texto de %1 caracteres; no se ha pegado nada.</translation>
    </message>
    <message>
        <source>There is not enough memory to show a text of %1 characters; the editor was left empty rather than show only part of it.</source>
        <translation>No hay memoria suficiente para mostrar un texto de %1 caracteres; el editor se ha dejado vacío en lugar de mostrar solo una parte.</translation>
    </message>
</context>
<context>
    <name>PrintCommands</name>
    <message>
        <source>PDF document</source>
        <translation>Documento PDF</translation>
    </message>
    <message>
        <source>Printing is unavailable: %1</source>
        <translation>La impresión no está disponible: %1</translation>
    </message>
    <message>
        <source>Exporting as PDF is unavailable: %1</source>
        <translation>La exportación a PDF no está disponible: %1</translation>
    </message>
</context>
<context>
    <name>PrintEngine</name>
    <message>
        <source>the print module '%1' cannot be loaded: %2</source>
        <translation>no se puede cargar el módulo de impresión «%1»: %2</translation>
    </message>
    <message>
        <source>it is not installed</source>
        <translation>no está instalado</translation>
    </message>
    <message>
        <source>it is not the print module</source>
        <translation>no es el módulo de impresión</translation>
    </message>
    <message>
        <source>it belongs to another build of the program</source>
        <translation>pertenece a otra compilación del programa</translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Recover unsaved documents</source>
        <translation>Recuperar documentos sin guardar</translation>
    </message>
    <message>
        <source>The last run did not end properly. These documents had changes that were not saved:</source>
        <translation>La última ejecución no terminó correctamente. Estos documentos tenían cambios sin guardar:</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Recover %1</source>
        <translation>Recuperar %1</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Discard %1</source>
        <translation>Descartar %1</translation>
    </message>
    <message>
        <source>Recover All</source>
        <translation>Recuperar todo</translation>
    </message>
    <message>
        <source>Decide Later</source>
        <translation>Decidir más tarde</translation>
    </message>
    <message>
        <source>a new document, never saved</source>
        <translation>un documento nuevo, nunca guardado</translation>
    </message>
    <message>
        <source>the text before a save that did not finish</source>
        <translation>el texto de antes de un guardado que no terminó</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>Cannot use the recovery folder '%1': %2</source>
        <translation>No se puede usar la carpeta de recuperación «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot use the recovery folder '%1': no lock of its own could be made</source>
        <translation>No se puede usar la carpeta de recuperación «%1»: no se ha podido crear un bloqueo propio</translation>
    </message>
</context>
<context>
    <name>SaveFileTypes</name>
    <message>
        <source>Python</source>
        <translation>Python</translation>
    </message>
    <message>
        <source>Web Page</source>
        <translation>Página web</translation>
    </message>
    <message>
        <source>JavaScript</source>
        <translation>JavaScript</translation>
    </message>
    <message>
        <source>Web Interface</source>
        <translation>Interfaz web</translation>
    </message>
    <message>
        <source>C# file</source>
        <translation>Archivo C#</translation>
    </message>
    <message>
        <source>C </source>
        <translation>C </translation>
    </message>
    <message>
        <source>C++</source>
        <translation>C++</translation>
    </message>
    <message>
        <source>Java</source>
        <translation>Java</translation>
    </message>
    <message>
        <source>PHP</source>
        <translation>PHP</translation>
    </message>
</context>
<context>
    <name>SaveProposal</name>
    <message>
        <source>Orvel Text</source>
        <translation>Texto de Orvel</translation>
    </message>
</context>
<context>
    <name>Snapshot</name>
    <message>
        <source>The recovery snapshot is damaged: %1</source>
        <translation>La instantánea de recuperación está dañada: %1</translation>
    </message>
    <message>
        <source>The recovery snapshot was written by a newer version of this program (layout %1)</source>
        <translation>La instantánea de recuperación fue escrita por una versión más reciente de este programa (formato %1)</translation>
    </message>
    <message>
        <source>it does not start as a snapshot does</source>
        <translation>no empieza como una instantánea</translation>
    </message>
    <message>
        <source>its version line is unreadable</source>
        <translation>su línea de versión es ilegible</translation>
    </message>
    <message>
        <source>its header is cut off</source>
        <translation>su cabecera está cortada</translation>
    </message>
    <message>
        <source>its header is not readable (%1)</source>
        <translation>su cabecera no es legible (%1)</translation>
    </message>
    <message>
        <source>its text is %1 bytes where the header says %2</source>
        <translation>su texto tiene %1 bytes cuando la cabecera dice %2</translation>
    </message>
    <message>
        <source>its text is not the text it was written with</source>
        <translation>su texto no es el texto con el que se escribió</translation>
    </message>
    <message>
        <source>its formats are incomplete</source>
        <translation>sus formatos están incompletos</translation>
    </message>
    <message>
        <source>its formats do not fit its text</source>
        <translation>sus formatos no encajan con su texto</translation>
    </message>
    <message>
        <source>its formats do not cover its text</source>
        <translation>sus formatos no cubren su texto</translation>
    </message>
</context>
<context>
    <name>SnapshotWriter</name>
    <message>
        <source>Cannot write the recovery snapshot '%1': %2</source>
        <translation>No se puede escribir la instantánea de recuperación «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot sync the recovery snapshot '%1': %2</source>
        <translation>No se puede sincronizar la instantánea de recuperación «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot remove the recovery snapshot '%1': %2</source>
        <translation>No se puede eliminar la instantánea de recuperación «%1»: %2</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Encoding: reopen the file in another, or save in another</source>
        <translation>Codificación: volver a abrir el archivo con otra, o guardarlo con otra</translation>
    </message>
    <message>
        <source>Line end</source>
        <translation>Fin de línea</translation>
    </message>
    <message>
        <source>Line %1, Column %2</source>
        <translation>Línea %1, columna %2</translation>
    </message>
    <message>
        <source>Encoding: %1</source>
        <translation>Codificación: %1</translation>
    </message>
    <message>
        <source>Line end: %1</source>
        <translation>Fin de línea: %1</translation>
    </message>
</context>
<context>
    <name>TabCloseButton</name>
    <message>
        <source>Close tab</source>
        <translation>Cerrar la pestaña</translation>
    </message>
    <message>
        <source>Close tab (Ctrl+W)</source>
        <translation>Cerrar la pestaña (Ctrl+W)</translation>
    </message>
</context>
<context>
    <name>TabView</name>
    <message>
        <source>Documents</source>
        <translation>Documentos</translation>
    </message>
</context>
<context>
    <name>TextSearch</name>
    <message>
        <source>Not a valid regular expression: %1 at character %2</source>
        <translation>No es una expresión regular válida: %1 en el carácter %2</translation>
    </message>
</context>
<context>
    <name>TypePage</name>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Volver al menú principal</translation>
    </message>
    <message>
        <source>Back to the main menu (the text is not saved)</source>
        <translation>Volver al menú principal (el texto no se guarda)</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Bold (Ctrl+B)</source>
        <translation>Negrita (Ctrl+B)</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>Italic (Ctrl+I)</source>
        <translation>Cursiva (Ctrl+I)</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Subrayado</translation>
    </message>
    <message>
        <source>Underline (Ctrl+U)</source>
        <translation>Subrayado (Ctrl+U)</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Tachado</translation>
    </message>
    <message>
        <source>Only the text is saved</source>
        <translation>Solo se guarda el texto</translation>
    </message>
    <message>
        <source>Only the text is saved, without formatting (information, not a button)</source>
        <translation>Solo se guarda el texto, sin formato (información, no es un botón)</translation>
    </message>
    <message>
        <source>Bold, italic, underline and strikethrough stay in the editor; the saved file holds the characters alone</source>
        <translation>La negrita, la cursiva, el subrayado y el tachado se quedan en el editor; el archivo guardado solo contiene los caracteres</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save the text as a file</source>
        <translation>Guardar el texto como archivo</translation>
    </message>
    <message>
        <source>Document text</source>
        <translation>Texto del documento</translation>
    </message>
    <message>
        <source>Type your text here</source>
        <translation>Escriba aquí su texto</translation>
    </message>
    <message>
        <source>Replaced 1 match</source>
        <translation>1 coincidencia reemplazada</translation>
    </message>
    <message numerus="yes">
        <source>Replaced %n matches</source>
        <translation><numerusform>%n coincidencia reemplazada</numerusform><numerusform>%n coincidencias reemplazadas</numerusform></translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Guardado en %1</translation>
    </message>
    <message>
        <source>Zoom %1%</source>
        <translation>Zoom %1 %</translation>
    </message>
    <message>
        <source>%1 — the file holds the text alone: bold, italic, underline and strikethrough were not written</source>
        <translation>%1 — el archivo solo contiene el texto: la negrita, la cursiva, el subrayado y el tachado no se han escrito</translation>
    </message>
    <message>
        <source>Reopen %1 as %2?</source>
        <translation>¿Volver a abrir %1 como %2?</translation>
    </message>
    <message>
        <source>The file is read again from the disk: the changes made since it was last saved are lost.</source>
        <translation>El archivo se vuelve a leer del disco: se pierden los cambios hechos desde la última vez que se guardó.</translation>
    </message>
    <message>
        <source>Reopen</source>
        <translation>Volver a abrir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The editor was opened with a value of type %1 where it takes a text; it starts empty</source>
        <translation>El editor se abrió con un valor de tipo %1 cuando espera un texto; empieza vacío</translation>
    </message>
    <message>
        <source>%1 (before an unfinished save)</source>
        <translation>%1 (antes de un guardado sin terminar)</translation>
    </message>
    <message>
        <source>%1 (recovered)</source>
        <translation>%1 (recuperado)</translation>
    </message>
    <message>
        <source>Recovered the unsaved changes of %1, as they were at %2</source>
        <translation>Se han recuperado los cambios sin guardar de %1, tal como estaban a las %2</translation>
    </message>
    <message>
        <source>Recovered the text %1 held before a save that did not finish; it is a separate document</source>
        <translation>Se ha recuperado el texto que tenía %1 antes de un guardado que no terminó; es un documento aparte</translation>
    </message>
    <message>
        <source>Recovered an unsaved document, as it was at %1</source>
        <translation>Se ha recuperado un documento sin guardar, tal como estaba a las %1</translation>
    </message>
    <message>
        <source>Recovered %1 as a separate document: the file has changed on disk since %2</source>
        <translation>Se ha recuperado %1 como documento aparte: el archivo ha cambiado en el disco desde las %2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Modifications will not be saved.</source>
        <translation>Las modificaciones no se guardarán.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Exportado a %1</translation>
    </message>
    <message>
        <source>Loading… %1 % — the text can be changed once it is all in</source>
        <translation>Cargando… %1 % — el texto se podrá cambiar cuando se haya cargado entero</translation>
    </message>
</context>
<context>
    <name>UnsavedDocumentsDialog</name>
    <message numerus="yes">
        <source>Save the changes to %n documents before closing?</source>
        <translation><numerusform>¿Guardar los cambios de %n documento antes de cerrar?</numerusform><numerusform>¿Guardar los cambios de %n documentos antes de cerrar?</numerusform></translation>
    </message>
    <message>
        <source>Choose the documents to save. If you don't save, their changes will be lost.</source>
        <translation>Elija los documentos que quiere guardar. Si no los guarda, se perderán sus cambios.</translation>
    </message>
    <message>
        <source>Save selected</source>
        <translation>Guardar los seleccionados</translation>
    </message>
    <message>
        <source>Close without saving</source>
        <translation>Cerrar sin guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Update1MenuBase</name>
    <message>
        <source>Updates</source>
        <translation>Actualizaciones</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Contenido de la página</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menú principal</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Volver al menú principal</translation>
    </message>
    <message>
        <source>Back to the main menu (Esc)</source>
        <translation>Volver al menú principal (Esc)</translation>
    </message>
    <message>
        <source>&amp;About Orvel</source>
        <translation>Acerca &amp;de Orvel</translation>
    </message>
    <message>
        <source>About Orvel</source>
        <translation>Acerca de Orvel</translation>
    </message>
    <message>
        <source>Version and information (Alt+A)</source>
        <translation>Versión e información (Alt+D)</translation>
    </message>
    <message>
        <source>This is Orvel 2.5. Orvel does not check for updates by itself and never goes online on its own: new versions, the source code and the release notes are published on the project's web page.</source>
        <translation>Esta es la versión 2.5 de Orvel. Orvel no busca actualizaciones por sí mismo y nunca se conecta a Internet por su cuenta: las nuevas versiones, el código fuente y las notas de la versión se publican en la página web del proyecto.</translation>
    </message>
    <message>
        <source>Open the &amp;project page</source>
        <translation>Abrir la página del &amp;proyecto</translation>
    </message>
    <message>
        <source>Open the project page in the browser</source>
        <translation>Abrir la página del proyecto en el navegador</translation>
    </message>
    <message>
        <source>Opens the project's web page in your browser (Alt+P)</source>
        <translation>Abre la página web del proyecto en su navegador (Alt+P)</translation>
    </message>
    <message>
        <source>No automatic update check</source>
        <translation>Sin comprobación automática</translation>
    </message>
    <message>
        <source>No automatic update check (information, not a button)</source>
        <translation>Sin búsqueda automática de actualizaciones (información, no es un botón)</translation>
    </message>
    <message>
        <source>Orvel does not check for updates by itself</source>
        <translation>Orvel no busca actualizaciones por sí mismo</translation>
    </message>
</context>
<context>
    <name>WordDocumentImport</name>
    <message>
        <source>Import Word document</source>
        <translation>Importar documento de Word</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>WordImport</name>
    <message>
        <source>This Word document has no main text part</source>
        <translation>Este documento de Word no tiene parte de texto principal</translation>
    </message>
</context>
<context>
    <name>WordText</name>
    <message>
        <source>the file is larger than 2,147,483,647 bytes and cannot be held in one array (size overflow)</source>
        <translation>el archivo ocupa más de 2.147.483.647 bytes y no cabe en una sola matriz (desbordamiento de tamaño)</translation>
    </message>
    <message>
        <source>Cannot read the Word document '%1': %2</source>
        <translation>No se puede leer el documento de Word «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot clean the text: %1</source>
        <translation>No se puede limpiar el texto: %1</translation>
    </message>
</context>
</TS>