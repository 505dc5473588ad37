<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutOrvel2</name>
    <message>
        <source>About Orvel</source>
        <translation>Über Orvel</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Seiteninhalt</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Hauptmenü</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Zurück zum Hauptmenü</translation>
    </message>
    <message>
        <source>Back to the main menu (Esc)</source>
        <translation>Zurück zum Hauptmenü (Esc)</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>Akt&amp;ualisierungen</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>Where to find new versions of Orvel (Alt+U)</source>
        <translation>Wo es neue Versionen von Orvel gibt (Alt+U)</translation>
    </message>
    <message>
        <source>About Orvel (this page)</source>
        <translation>Über Orvel (diese Seite)</translation>
    </message>
    <message>
        <source>You are on this page</source>
        <translation>Sie sind auf dieser Seite</translation>
    </message>
    <message>
        <source>Orvel logo</source>
        <translation>Orvel-Logo</translation>
    </message>
    <message>
        <source>Orvel 2.5</source>
        <translation>Orvel 2.5</translation>
    </message>
    <message>
        <source>A small desktop editor for short texts and source files: write, format while you write, and save the plain text as a source file.</source>
        <translation>Ein kleiner Desktop-Editor für kurze Texte und Quelldateien: schreiben, beim Schreiben formatieren und den reinen Text als Quelldatei speichern.</translation>
    </message>
    <message>
        <source>Orvel keeps no settings and sends nothing anywhere. Files are read and written only when you pick them.</source>
        <translation>Orvel speichert keine Einstellungen und sendet nichts irgendwohin. Dateien werden nur gelesen und geschrieben, wenn Sie sie auswählen.</translation>
    </message>
    <message>
        <source>Built with Qt 6.</source>
        <translation>Erstellt mit Qt 6.</translation>
    </message>
    <message>
        <source>Orvel is free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later), and comes with no warranty.</source>
        <translation>Orvel ist freie Software unter der GNU General Public License, Version 3 oder neuer (GPL-3.0-or-later), und wird ohne jede Gewährleistung bereitgestellt.</translation>
    </message>
    <message>
        <source>Thank you for using Orvel.</source>
        <translation>Danke, dass Sie Orvel verwenden.</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Cannot recover %1: %2</source>
        <translation>%1 kann nicht wiederhergestellt werden: %2</translation>
    </message>
</context>
<context>
    <name>ApplicationIdentity</name>
    <message>
        <source>Other launches of Orvel cannot reach this one: %1</source>
        <translation>Andere Starts von Orvel können diese Instanz nicht erreichen: %1</translation>
    </message>
</context>
<context>
    <name>CharFormatChange</name>
    <message>
        <source>There is not enough memory to change the format of the whole selection; it was left as it was.</source>
        <translation>Der Speicher reicht nicht aus, um das Format der gesamten Auswahl zu ändern; sie wurde unverändert gelassen.</translation>
    </message>
</context>
<context>
    <name>CloseQuestion</name>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>If you don't save, your changes will be lost.</source>
        <translation>Wenn Sie nicht speichern, gehen Ihre Änderungen verloren.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Don't Save</source>
        <translation>Nicht speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>option '%1' needs a value</source>
        <translation>Option „%1“ braucht einen Wert</translation>
    </message>
    <message>
        <source>unknown option '%1'</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>Usage: orvel [OPTION]... [FILE]...
</source>
        <translation>Aufruf: orvel [OPTION]… [DATEI]…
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
        <translation>Kurze Texte und Quelldateien schreiben, mit Fett, Kursiv, Unterstrichen und Durchgestrichen.

  DATEI        jede DATEI in einem eigenen Reiter öffnen (eine bereits offene wird gezeigt)
  --prelaunch  starten, ohne ein Fenster zu zeigen; der nächste Start zeigt es sofort
  -h, --help   diese Hilfe anzeigen und beenden
  --version    Version und Lizenz anzeigen und beenden

Ein Start, während Orvel läuft, übergibt seine Dateien an das laufende Fenster,
statt ein weiteres zu öffnen.
Die Standardoptionen von Qt (-platform, -display, -style, -session,…) werden ebenfalls angenommen.

Umgebung:
  ORVEL_INSTANCE_SOCKET  der lokale Socket, über den neue Starts das laufende Orvel erreichen

Rückgabewert: 0, wenn Orvel lief und geschlossen wurde oder an das laufende übergeben hat;
1, wenn es nicht starten oder diesen Text nicht schreiben konnte; 2 bei einer falschen Option.
</translation>
    </message>
    <message>
        <source>Try 'orvel --help' for more information.
</source>
        <translation>„orvel --help“ zeigt weitere Informationen.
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
        <translation>CR (klassisches Mac OS)</translation>
    </message>
    <message>
        <source>Reopen with</source>
        <translation>Erneut öffnen mit</translation>
    </message>
    <message>
        <source>Save with</source>
        <translation>Speichern mit</translation>
    </message>
</context>
<context>
    <name>DocumentPrint</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Could not write %1</source>
        <translation>%1 konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>DocumentRecovery</name>
    <message>
        <source>Your unsaved changes could not be kept for recovery: %1</source>
        <translation>Ihre nicht gespeicherten Änderungen konnten nicht für die Wiederherstellung aufbewahrt werden: %1</translation>
    </message>
</context>
<context>
    <name>DocumentSaver</name>
    <message>
        <source>Orvel Text</source>
        <translation>Orvel-Text</translation>
    </message>
    <message>
        <source>%1 is read-only: save it under another name</source>
        <translation>%1 ist schreibgeschützt: Speichern Sie es unter einem anderen Namen</translation>
    </message>
    <message>
        <source>%1 has been changed by another program</source>
        <translation>%1 wurde von einem anderen Programm geändert</translation>
    </message>
    <message>
        <source>Saving replaces the other program's changes with your text.</source>
        <translation>Beim Speichern werden die Änderungen des anderen Programms durch Ihren Text ersetzt.</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DocumentState</name>
    <message>
        <source>%1 (imported)</source>
        <translation>%1 (importiert)</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
</context>
<context>
    <name>DocxEngine</name>
    <message>
        <source>the Word engine's module '%1' cannot be loaded: %2</source>
        <translation>das Modul „%1“ für Word-Dokumente kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>it is not installed</source>
        <translation>es ist nicht installiert</translation>
    </message>
    <message>
        <source>it is not the Word engine's module</source>
        <translation>es ist nicht das Modul für Word-Dokumente</translation>
    </message>
    <message>
        <source>it belongs to another build of the program</source>
        <translation>es gehört zu einem anderen Build des Programms</translation>
    </message>
</context>
<context>
    <name>EditorMenu</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Suchen…</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>Ersetzen…</translation>
    </message>
    <message>
        <source>Go to Line…</source>
        <translation>Gehe zu Zeile…</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Zeilenumbruch</translation>
    </message>
    <message>
        <source>Line Numbers</source>
        <translation>Zeilennummern</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Drucken…</translation>
    </message>
    <message>
        <source>Export as PDF…</source>
        <translation>Als PDF exportieren…</translation>
    </message>
    <message>
        <source>Move Between Text and Buttons</source>
        <translation>Zwischen Text und Knöpfen wechseln</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Menu: saving, finding, going to a line, zoom, printing (F10)</source>
        <translation>Menü: Speichern, Suchen, Gehe zu Zeile, Zoom, Drucken (F10)</translation>
    </message>
    <message>
        <source>Editor menu</source>
        <translation>Editormenü</translation>
    </message>
</context>
<context>
    <name>EncodingQuestion</name>
    <message>
        <source>%1 cannot hold this text</source>
        <translation>%1 kann diesen Text nicht darstellen</translation>
    </message>
    <message>
        <source>%1. Nothing has been written yet.</source>
        <translation>%1. Es wurde noch nichts geschrieben.</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>Als UTF-8 speichern</translation>
    </message>
    <message>
        <source>Choose Encoding…</source>
        <translation>Zeichenkodierung wählen…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save with Encoding</source>
        <translation>Mit Zeichenkodierung speichern</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Zeichenkodierung:</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>system error %1</source>
        <translation>Systemfehler %1</translation>
    </message>
    <message>
        <source>a directory</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a regular file</source>
        <translation>eine normale Datei</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>eine Spezialdatei</translation>
    </message>
</context>
<context>
    <name>FileChangeBar</name>
    <message>
        <source>File changed</source>
        <translation>Datei geändert</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>&amp;Keep mine</source>
        <translation>Meine &amp;behalten</translation>
    </message>
    <message>
        <source>The file has been changed by another program — Reload / Keep mine</source>
        <translation>Die Datei wurde von einem anderen Programm geändert – Neu laden / Meine behalten</translation>
    </message>
    <message>
        <source>The file has been deleted or moved by another program. Your text is kept; saving creates the file again.</source>
        <translation>Die Datei wurde von einem anderen Programm gelöscht oder verschoben. Ihr Text bleibt erhalten; beim Speichern wird die Datei neu angelegt.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>FileIO</name>
    <message>
        <source>Cannot open '%1': there is not enough memory for it</source>
        <translation>„%1“ kann nicht geöffnet werden: Der Speicher reicht dafür nicht aus</translation>
    </message>
    <message>
        <source>the system gave no reason</source>
        <translation>das System nannte keinen Grund</translation>
    </message>
    <message>
        <source>Cannot open '%1': %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot open '%1': it is %2, not a regular file</source>
        <translation>„%1“ kann nicht geöffnet werden: Es ist %2, keine normale Datei</translation>
    </message>
    <message>
        <source>Cannot open '%1': it is %2, and holding it takes about %3 of memory, where %4 is available</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Datei ist %2 groß und braucht etwa %3 Speicher, verfügbar sind %4</translation>
    </message>
    <message>
        <source>Cannot open '%1': at %2 it is too large to read</source>
        <translation>„%1“ kann nicht geöffnet werden: Mit %2 ist die Datei zu groß zum Lesen</translation>
    </message>
    <message>
        <source>Cannot open '%1': there is not enough memory to read its %2</source>
        <translation>„%1“ kann nicht geöffnet werden: Der Speicher reicht nicht, um %2 zu lesen</translation>
    </message>
    <message>
        <source>Cannot read '%1': %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot read '%1': it changed size while it was being read (it was %2 when opened). Open it again once nothing is writing to it.</source>
        <translation>„%1“ kann nicht gelesen werden: Die Größe hat sich beim Lesen geändert (beim Öffnen waren es %2). Öffnen Sie die Datei erneut, sobald nichts mehr in sie schreibt.</translation>
    </message>
    <message>
        <source>Cannot open '%1': it is not %2 text (its byte-order mark says it is, but the bytes after it are not valid in that encoding).</source>
        <translation>„%1“ kann nicht geöffnet werden: Es ist kein %2-Text (die Bytereihenfolge-Markierung sagt das, aber die Bytes danach sind in dieser Kodierung ungültig).</translation>
    </message>
    <message>
        <source>Cannot open '%1': it contains NUL bytes, so it looks like a binary file, not text (nor UTF-16 or UTF-32 text).</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Datei enthält NUL-Bytes und ist daher wohl eine Binärdatei, kein Text (auch kein UTF-16- oder UTF-32-Text).</translation>
    </message>
    <message>
        <source>Cannot open '%1': it contains NUL characters, so it is not a text file.</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Datei enthält NUL-Zeichen und ist daher keine Textdatei.</translation>
    </message>
    <message>
        <source>Cannot open '%1' as %2: this system cannot convert that encoding</source>
        <translation>„%1“ kann nicht als %2 geöffnet werden: Dieses System kann diese Kodierung nicht umwandeln</translation>
    </message>
    <message>
        <source>Cannot open '%1' as %2: its bytes are not valid %2 text, and reading them so would change them when saved. The document is left as it was.</source>
        <translation>„%1“ kann nicht als %2 geöffnet werden: Die Bytes sind kein gültiger %2-Text und würden beim Speichern verändert. Das Dokument bleibt, wie es war.</translation>
    </message>
    <message>
        <source>Cannot save '%1': %2</source>
        <translation>„%1“ kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>%1. The file may be incomplete; its old contents are kept in '%2'</source>
        <translation>%1. Die Datei ist möglicherweise unvollständig; ihr alter Inhalt liegt in „%2“</translation>
    </message>
    <message>
        <source>Cannot make the folder '%1'</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot use the folder '%1': %2</source>
        <translation>Der Ordner „%1“ kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>Cannot use the folder '%1': it is not a folder of this user's own</source>
        <translation>Der Ordner „%1“ kann nicht verwendet werden: Er gehört nicht diesem Benutzer</translation>
    </message>
    <message>
        <source>Cannot make the folder '%1' private: %2</source>
        <translation>Der Ordner „%1“ kann nicht privat gemacht werden: %2</translation>
    </message>
    <message>
        <source>Cannot sync the folder '%1': %2</source>
        <translation>Der Ordner „%1“ kann nicht synchronisiert werden: %2</translation>
    </message>
</context>
<context>
    <name>FileOpenPicker</name>
    <message>
        <source>Supported files (%1)</source>
        <translation>Unterstützte Dateien (%1)</translation>
    </message>
    <message>
        <source>%1 files (%2)</source>
        <translation>%1-Dateien (%2)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>FileSavePicker</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Vorheriger Treffer</translation>
    </message>
    <message>
        <source>Previous match (Shift+Enter)</source>
        <translation>Vorheriger Treffer (Umschalt+Eingabetaste)</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Nächster Treffer</translation>
    </message>
    <message>
        <source>Next match (Enter)</source>
        <translation>Nächster Treffer (Eingabetaste)</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>Ganze Wörter</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Perl's syntax; \1 in the replacement stands for the first group</source>
        <translation>Perl-Syntax; \1 in der Ersetzung steht für die erste Gruppe</translation>
    </message>
    <message>
        <source>Close find</source>
        <translation>Suche schließen</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Schließen (Esc)</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ersetzen durch</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Alle ersetzen</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Keine Treffer</translation>
    </message>
    <message numerus="yes">
        <source>%n matches…</source>
        <translation><numerusform>%n Treffer…</numerusform><numerusform>%n Treffer…</numerusform></translation>
    </message>
    <message>
        <source>1 match</source>
        <translation>1 Treffer</translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation><numerusform>%n Treffer</numerusform><numerusform>%n Treffer</numerusform></translation>
    </message>
</context>
<context>
    <name>GoToLineBar</name>
    <message>
        <source>Go to line</source>
        <translation>Gehe zu Zeile</translation>
    </message>
    <message>
        <source>Go to line:</source>
        <translation>Gehe zu Zeile:</translation>
    </message>
    <message>
        <source>Line, or line:column</source>
        <translation>Zeile oder Zeile:Spalte</translation>
    </message>
    <message>
        <source>Close go to line</source>
        <translation>„Gehe zu Zeile“ schließen</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Schließen (Esc)</translation>
    </message>
    <message>
        <source>line or line:column</source>
        <translation>Zeile oder Zeile:Spalte</translation>
    </message>
    <message>
        <source>1 to %1</source>
        <translation>1 bis %1</translation>
    </message>
</context>
<context>
    <name>InPlaceBackup</name>
    <message>
        <source>Cannot keep a copy of '%1' before saving it: %2</source>
        <translation>Vor dem Speichern kann keine Kopie von „%1“ angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot sync '%1': %2</source>
        <translation>„%1“ kann nicht synchronisiert werden: %2</translation>
    </message>
    <message>
        <source>'%1' is not a copy kept while saving</source>
        <translation>„%1“ ist keine beim Speichern angelegte Kopie</translation>
    </message>
</context>
<context>
    <name>LineNumberGutter</name>
    <message>
        <source>Line numbers</source>
        <translation>Zeilennummern</translation>
    </message>
</context>
<context>
    <name>LineTarget</name>
    <message>
        <source>Type a line number from 1, or line:column</source>
        <translation>Geben Sie eine Zeilennummer ab 1 ein, oder Zeile:Spalte</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Seiteninhalt</translation>
    </message>
    <message>
        <source>Orvel logo</source>
        <translation>Orvel-Logo</translation>
    </message>
    <message>
        <source>Orvel 2.5</source>
        <translation>Orvel 2.5</translation>
    </message>
    <message>
        <source>A small editor for short texts and source files.</source>
        <translation>Ein kleiner Editor für kurze Texte und Quelldateien.</translation>
    </message>
    <message>
        <source>Orvel works on this computer only. There is no account, no password and nothing to sign in to: press Skip to start writing.</source>
        <translation>Orvel arbeitet nur auf diesem Rechner. Es gibt kein Konto, kein Passwort und keine Anmeldung: Drücken Sie „Überspringen“, um mit dem Schreiben zu beginnen.</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Skip to the main menu</source>
        <translation>Zum Hauptmenü springen</translation>
    </message>
    <message>
        <source>Go to the main menu (Enter)</source>
        <translation>Zum Hauptmenü (Eingabetaste)</translation>
    </message>
    <message>
        <source>No account needed</source>
        <translation>Kein Konto nötig</translation>
    </message>
    <message>
        <source>No account needed (information, not a button)</source>
        <translation>Kein Konto nötig (Hinweis, kein Knopf)</translation>
    </message>
    <message>
        <source>Orvel has no accounts, so there is nothing to sign in to</source>
        <translation>Orvel hat keine Konten, daher gibt es nichts, wobei man sich anmelden müsste</translation>
    </message>
</context>
<context>
    <name>MainOrv1Menu</name>
    <message>
        <source>Main menu</source>
        <translation>Hauptmenü</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Seiteninhalt</translation>
    </message>
    <message>
        <source>Orvel logo</source>
        <translation>Orvel-Logo</translation>
    </message>
    <message>
        <source>Orvel 2.5</source>
        <translation>Orvel 2.5</translation>
    </message>
    <message>
        <source>Write a short text or a source file, or open one you already have.</source>
        <translation>Schreiben Sie einen kurzen Text oder eine Quelldatei, oder öffnen Sie eine vorhandene Datei.</translation>
    </message>
    <message>
        <source>New file</source>
        <translation>Neue Datei</translation>
    </message>
    <message>
        <source>Start an empty document (Ctrl+N)</source>
        <translation>Ein leeres Dokument beginnen (Strg+N)</translation>
    </message>
    <message>
        <source>Open file…</source>
        <translation>Öffnen…</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Open a source or text file (Ctrl+O)</source>
        <translation>Eine Quell- oder Textdatei öffnen (Strg+O)</translation>
    </message>
    <message>
        <source>Import Word document…</source>
        <translation>Word importieren…</translation>
    </message>
    <message>
        <source>Import Word document</source>
        <translation>Word-Dokument importieren</translation>
    </message>
    <message>
        <source>Open the text of a Word document (.docx) with its bold, italic, underline and strikethrough (Ctrl+Shift+O)</source>
        <translation>Den Text eines Word-Dokuments (.docx) mit Fett, Kursiv, Unterstrichen und Durchgestrichen öffnen (Strg+Umschalt+O)</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Settings, updates and information about Orvel (Ctrl+,)</source>
        <translation>Einstellungen, Aktualisierungen und Informationen über Orvel (Strg+,)</translation>
    </message>
    <message>
        <source>New in release 2.5</source>
        <translation>Neu in Version 2.5</translation>
    </message>
    <message>
        <source>&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Write with &lt;b&gt;bold&lt;/b&gt;, &lt;i&gt;italic&lt;/i&gt;, &lt;u&gt;underline&lt;/u&gt; and &lt;s&gt;strikethrough&lt;/s&gt;: the buttons above the text, or Ctrl+B, Ctrl+I and Ctrl+U.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Save the plain text as Python, web page, JavaScript, style sheet, C#, C, C++, Java or PHP.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Open a source or text file in a new editor: Python, web pages, JSON, JavaScript, C, C++, C#, Java, Rust, plain text, PHP and VBScript.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:0px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Import a Word document into a new editor with its bold, italic, underline and strikethrough, or copy its text out with the &lt;code&gt;orvel-docx2txt&lt;/code&gt; command.&lt;/p&gt;</source>
        <translation>&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Schreiben mit &lt;b&gt;Fett&lt;/b&gt;, &lt;i&gt;Kursiv&lt;/i&gt;, &lt;u&gt;Unterstrichen&lt;/u&gt; und &lt;s&gt;Durchgestrichen&lt;/s&gt;: die Knöpfe über dem Text oder Strg+B, Strg+I und Strg+U.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Den reinen Text als Python, Webseite, JavaScript, Stylesheet, C#, C, C++, Java oder PHP speichern.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Eine Quell- oder Textdatei in einem neuen Editor öffnen: Python, Webseiten, JSON, JavaScript, C, C++, C#, Java, Rust, reiner Text, PHP und VBScript.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:0px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Ein Word-Dokument mit Fett, Kursiv, Unterstrichen und Durchgestrichen in einen neuen Editor importieren oder seinen Text mit dem Befehl &lt;code&gt;orvel-docx2txt&lt;/code&gt; herausholen.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>MainSettings1Menu</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Seiteninhalt</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Hauptmenü</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Zurück zum Hauptmenü</translation>
    </message>
    <message>
        <source>Back to the main menu (Esc)</source>
        <translation>Zurück zum Hauptmenü (Esc)</translation>
    </message>
    <message>
        <source>Orvel keeps no settings: every document starts the same way, and nothing is stored between runs.</source>
        <translation>Orvel speichert keine Einstellungen: Jedes Dokument beginnt gleich, und zwischen zwei Starts wird nichts aufbewahrt.</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>Akt&amp;ualisierungen</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>Where to find new versions of Orvel (Alt+U)</source>
        <translation>Wo es neue Versionen von Orvel gibt (Alt+U)</translation>
    </message>
    <message>
        <source>&amp;About Orvel</source>
        <translation>Ü&amp;ber Orvel</translation>
    </message>
    <message>
        <source>About Orvel</source>
        <translation>Über Orvel</translation>
    </message>
    <message>
        <source>Version and information (Alt+A)</source>
        <translation>Version und Informationen (Alt+B)</translation>
    </message>
    <message>
        <source>Version 2.5</source>
        <translation>Version 2.5</translation>
    </message>
    <message>
        <source>Orvel is a small editor for short texts and source files. It needs no account, keeps no settings and never goes online by itself.</source>
        <translation>Orvel ist ein kleiner Editor für kurze Texte und Quelldateien. Er braucht kein Konto, speichert keine Einstellungen und geht nie von sich aus online.</translation>
    </message>
</context>
<context>
    <name>OpenDocument</name>
    <message>
        <source>%1 is not a text file</source>
        <translation>%1 ist keine Textdatei</translation>
    </message>
    <message>
        <source>Open Anyway</source>
        <translation>Trotzdem öffnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1

It can be shown anyway, each byte as one Latin-1 character, read-only.</source>
        <translation>%1

Sie kann trotzdem angezeigt werden, schreibgeschützt und jedes Byte als ein Latin-1-Zeichen.</translation>
    </message>
</context>
<context>
    <name>OutsideChanges</name>
    <message>
        <source>Reloaded %1: another program changed it</source>
        <translation>%1 neu geladen: Ein anderes Programm hat die Datei geändert</translation>
    </message>
</context>
<context>
    <name>PlainTextLoader</name>
    <message>
        <source>There is not enough memory to paste a text of %1 characters; nothing was pasted.</source>
        <translation>Der Speicher reicht nicht aus, um einen Text von %1 Zeichen einzufügen; es wurde nichts eingefügt.</translation>
    </message>
    <message>
        <source>There is not enough memory to show a text of %1 characters; the editor was left empty rather than show only part of it.</source>
        <translation>Der Speicher reicht nicht aus, um einen Text von %1 Zeichen anzuzeigen; der Editor bleibt leer, statt nur einen Teil davon zu zeigen.</translation>
    </message>
</context>
<context>
    <name>PrintCommands</name>
    <message>
        <source>PDF document</source>
        <translation>PDF-Dokument</translation>
    </message>
    <message>
        <source>Printing is unavailable: %1</source>
        <translation>Drucken ist nicht möglich: %1</translation>
    </message>
    <message>
        <source>Exporting as PDF is unavailable: %1</source>
        <translation>Der Export als PDF ist nicht möglich: %1</translation>
    </message>
</context>
<context>
    <name>PrintEngine</name>
    <message>
        <source>the print module '%1' cannot be loaded: %2</source>
        <translation>das Druckmodul „%1“ kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>it is not installed</source>
        <translation>es ist nicht installiert</translation>
    </message>
    <message>
        <source>it is not the print module</source>
        <translation>es ist nicht das Druckmodul</translation>
    </message>
    <message>
        <source>it belongs to another build of the program</source>
        <translation>es gehört zu einem anderen Build des Programms</translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Recover unsaved documents</source>
        <translation>Nicht gespeicherte Dokumente wiederherstellen</translation>
    </message>
    <message>
        <source>The last run did not end properly. These documents had changes that were not saved:</source>
        <translation>Orvel wurde beim letzten Mal nicht ordnungsgemäß beendet. Diese Dokumente hatten nicht gespeicherte Änderungen:</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Recover %1</source>
        <translation>%1 wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Discard %1</source>
        <translation>%1 verwerfen</translation>
    </message>
    <message>
        <source>Recover All</source>
        <translation>Alle wiederherstellen</translation>
    </message>
    <message>
        <source>Decide Later</source>
        <translation>Später entscheiden</translation>
    </message>
    <message>
        <source>a new document, never saved</source>
        <translation>ein neues, nie gespeichertes Dokument</translation>
    </message>
    <message>
        <source>the text before a save that did not finish</source>
        <translation>der Text vor einem nicht beendeten Speichern</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>Cannot use the recovery folder '%1': %2</source>
        <translation>Der Wiederherstellungsordner „%1“ kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>Cannot use the recovery folder '%1': no lock of its own could be made</source>
        <translation>Der Wiederherstellungsordner „%1“ kann nicht verwendet werden: Es konnte keine eigene Sperre angelegt werden</translation>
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
        <translation>Webseite</translation>
    </message>
    <message>
        <source>JavaScript</source>
        <translation>JavaScript</translation>
    </message>
    <message>
        <source>Web Interface</source>
        <translation>Web-Oberfläche</translation>
    </message>
    <message>
        <source>C# file</source>
        <translation>C#-Datei</translation>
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
        <translation>Orvel-Text</translation>
    </message>
</context>
<context>
    <name>Snapshot</name>
    <message>
        <source>The recovery snapshot is damaged: %1</source>
        <translation>Die Wiederherstellungskopie ist beschädigt: %1</translation>
    </message>
    <message>
        <source>The recovery snapshot was written by a newer version of this program (layout %1)</source>
        <translation>Die Wiederherstellungskopie wurde von einer neueren Version dieses Programms geschrieben (Aufbau %1)</translation>
    </message>
    <message>
        <source>it does not start as a snapshot does</source>
        <translation>sie beginnt nicht wie eine Wiederherstellungskopie</translation>
    </message>
    <message>
        <source>its version line is unreadable</source>
        <translation>ihre Versionszeile ist unlesbar</translation>
    </message>
    <message>
        <source>its header is cut off</source>
        <translation>ihr Kopf ist abgeschnitten</translation>
    </message>
    <message>
        <source>its header is not readable (%1)</source>
        <translation>ihr Kopf ist nicht lesbar (%1)</translation>
    </message>
    <message>
        <source>its text is %1 bytes where the header says %2</source>
        <translation>ihr Text hat %1 Bytes, der Kopf nennt %2</translation>
    </message>
    <message>
        <source>its text is not the text it was written with</source>
        <translation>ihr Text ist nicht der, mit dem sie geschrieben wurde</translation>
    </message>
    <message>
        <source>its formats are incomplete</source>
        <translation>ihre Formate sind unvollständig</translation>
    </message>
    <message>
        <source>its formats do not fit its text</source>
        <translation>ihre Formate passen nicht zu ihrem Text</translation>
    </message>
    <message>
        <source>its formats do not cover its text</source>
        <translation>ihre Formate decken ihren Text nicht ab</translation>
    </message>
</context>
<context>
    <name>SnapshotWriter</name>
    <message>
        <source>Cannot write the recovery snapshot '%1': %2</source>
        <translation>Die Wiederherstellungskopie „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot sync the recovery snapshot '%1': %2</source>
        <translation>Die Wiederherstellungskopie „%1“ kann nicht synchronisiert werden: %2</translation>
    </message>
    <message>
        <source>Cannot remove the recovery snapshot '%1': %2</source>
        <translation>Die Wiederherstellungskopie „%1“ kann nicht entfernt werden: %2</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Encoding: reopen the file in another, or save in another</source>
        <translation>Zeichenkodierung: die Datei in einer anderen erneut öffnen oder in einer anderen speichern</translation>
    </message>
    <message>
        <source>Line end</source>
        <translation>Zeilenende</translation>
    </message>
    <message>
        <source>Line %1, Column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>Encoding: %1</source>
        <translation>Zeichenkodierung: %1</translation>
    </message>
    <message>
        <source>Line end: %1</source>
        <translation>Zeilenende: %1</translation>
    </message>
</context>
<context>
    <name>TabCloseButton</name>
    <message>
        <source>Close tab</source>
        <translation>Reiter schließen</translation>
    </message>
    <message>
        <source>Close tab (Ctrl+W)</source>
        <translation>Reiter schließen (Strg+W)</translation>
    </message>
</context>
<context>
    <name>TabView</name>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
</context>
<context>
    <name>TextSearch</name>
    <message>
        <source>Not a valid regular expression: %1 at character %2</source>
        <translation>Kein gültiger regulärer Ausdruck: %1 bei Zeichen %2</translation>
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
        <translation>Zurück zum Hauptmenü</translation>
    </message>
    <message>
        <source>Back to the main menu (the text is not saved)</source>
        <translation>Zurück zum Hauptmenü (der Text wird nicht gespeichert)</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Bold (Ctrl+B)</source>
        <translation>Fett (Strg+B)</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Italic (Ctrl+I)</source>
        <translation>Kursiv (Strg+I)</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Underline (Ctrl+U)</source>
        <translation>Unterstrichen (Strg+U)</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>Only the text is saved</source>
        <translation>Nur der Text wird gespeichert</translation>
    </message>
    <message>
        <source>Only the text is saved, without formatting (information, not a button)</source>
        <translation>Nur der Text wird gespeichert, ohne Formatierung (Hinweis, kein Knopf)</translation>
    </message>
    <message>
        <source>Bold, italic, underline and strikethrough stay in the editor; the saved file holds the characters alone</source>
        <translation>Fett, Kursiv, Unterstrichen und Durchgestrichen bleiben im Editor; die gespeicherte Datei enthält nur die Zeichen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save the text as a file</source>
        <translation>Den Text als Datei speichern</translation>
    </message>
    <message>
        <source>Document text</source>
        <translation>Dokumenttext</translation>
    </message>
    <message>
        <source>Type your text here</source>
        <translation>Schreiben Sie hier Ihren Text</translation>
    </message>
    <message>
        <source>Replaced 1 match</source>
        <translation>1 Treffer ersetzt</translation>
    </message>
    <message numerus="yes">
        <source>Replaced %n matches</source>
        <translation><numerusform>%n Treffer ersetzt</numerusform><numerusform>%n Treffer ersetzt</numerusform></translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Gespeichert unter %1</translation>
    </message>
    <message>
        <source>Zoom %1%</source>
        <translation>Zoom %1 %</translation>
    </message>
    <message>
        <source>%1 — the file holds the text alone: bold, italic, underline and strikethrough were not written</source>
        <translation>%1 – die Datei enthält nur den Text: Fett, Kursiv, Unterstrichen und Durchgestrichen wurden nicht geschrieben</translation>
    </message>
    <message>
        <source>Reopen %1 as %2?</source>
        <translation>%1 als %2 erneut öffnen?</translation>
    </message>
    <message>
        <source>The file is read again from the disk: the changes made since it was last saved are lost.</source>
        <translation>Die Datei wird erneut vom Datenträger gelesen: Die Änderungen seit dem letzten Speichern gehen verloren.</translation>
    </message>
    <message>
        <source>Reopen</source>
        <translation>Erneut öffnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The editor was opened with a value of type %1 where it takes a text; it starts empty</source>
        <translation>Der Editor wurde mit einem Wert vom Typ %1 geöffnet, erwartet aber einen Text; er beginnt leer</translation>
    </message>
    <message>
        <source>%1 (before an unfinished save)</source>
        <translation>%1 (vor einem nicht beendeten Speichern)</translation>
    </message>
    <message>
        <source>%1 (recovered)</source>
        <translation>%1 (wiederhergestellt)</translation>
    </message>
    <message>
        <source>Recovered the unsaved changes of %1, as they were at %2</source>
        <translation>Die nicht gespeicherten Änderungen an %1 wurden wiederhergestellt, Stand %2</translation>
    </message>
    <message>
        <source>Recovered the text %1 held before a save that did not finish; it is a separate document</source>
        <translation>Der Text, den %1 vor einem nicht beendeten Speichern enthielt, wurde wiederhergestellt; er ist ein eigenes Dokument</translation>
    </message>
    <message>
        <source>Recovered an unsaved document, as it was at %1</source>
        <translation>Ein nicht gespeichertes Dokument wurde wiederhergestellt, Stand %1</translation>
    </message>
    <message>
        <source>Recovered %1 as a separate document: the file has changed on disk since %2</source>
        <translation>%1 wurde als eigenes Dokument wiederhergestellt: Die Datei wurde seit %2 auf dem Datenträger geändert</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Modifications will not be saved.</source>
        <translation>Die Änderungen werden nicht gespeichert.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortfahren</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Exportiert nach %1</translation>
    </message>
    <message>
        <source>Loading… %1 % — the text can be changed once it is all in</source>
        <translation>Wird geladen… %1 % – der Text kann geändert werden, sobald er vollständig geladen ist</translation>
    </message>
</context>
<context>
    <name>UnsavedDocumentsDialog</name>
    <message numerus="yes">
        <source>Save the changes to %n documents before closing?</source>
        <translation><numerusform>Änderungen an %n Dokument vor dem Schließen speichern?</numerusform><numerusform>Änderungen an %n Dokumenten vor dem Schließen speichern?</numerusform></translation>
    </message>
    <message>
        <source>Choose the documents to save. If you don't save, their changes will be lost.</source>
        <translation>Wählen Sie die zu speichernden Dokumente. Wenn Sie nicht speichern, gehen deren Änderungen verloren.</translation>
    </message>
    <message>
        <source>Save selected</source>
        <translation>Auswahl speichern</translation>
    </message>
    <message>
        <source>Close without saving</source>
        <translation>Ohne Speichern schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Update1MenuBase</name>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Seiteninhalt</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Hauptmenü</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Zurück zum Hauptmenü</translation>
    </message>
    <message>
        <source>Back to the main menu (Esc)</source>
        <translation>Zurück zum Hauptmenü (Esc)</translation>
    </message>
    <message>
        <source>&amp;About Orvel</source>
        <translation>Ü&amp;ber Orvel</translation>
    </message>
    <message>
        <source>About Orvel</source>
        <translation>Über Orvel</translation>
    </message>
    <message>
        <source>Version and information (Alt+A)</source>
        <translation>Version und Informationen (Alt+B)</translation>
    </message>
    <message>
        <source>This is Orvel 2.5. Orvel does not check for updates by itself and never goes online on its own: new versions, the source code and the release notes are published on the project's web page.</source>
        <translation>Dies ist Orvel 2.5. Orvel sucht nicht selbst nach Aktualisierungen und geht nie von sich aus online: Neue Versionen, der Quellcode und die Versionshinweise werden auf der Webseite des Projekts veröffentlicht.</translation>
    </message>
    <message>
        <source>Open the &amp;project page</source>
        <translation>&amp;Projektseite öffnen</translation>
    </message>
    <message>
        <source>Open the project page in the browser</source>
        <translation>Die Projektseite im Browser öffnen</translation>
    </message>
    <message>
        <source>Opens the project's web page in your browser (Alt+P)</source>
        <translation>Öffnet die Webseite des Projekts in Ihrem Browser (Alt+P)</translation>
    </message>
    <message>
        <source>No automatic update check</source>
        <translation>Keine automatische Prüfung</translation>
    </message>
    <message>
        <source>No automatic update check (information, not a button)</source>
        <translation>Keine automatische Suche nach Aktualisierungen (Hinweis, kein Knopf)</translation>
    </message>
    <message>
        <source>Orvel does not check for updates by itself</source>
        <translation>Orvel sucht nicht von selbst nach Aktualisierungen</translation>
    </message>
</context>
<context>
    <name>WordDocumentImport</name>
    <message>
        <source>Import Word document</source>
        <translation>Word-Dokument importieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>WordImport</name>
    <message>
        <source>This Word document has no main text part</source>
        <translation>Dieses Word-Dokument hat keinen Haupttext</translation>
    </message>
</context>
<context>
    <name>WordText</name>
    <message>
        <source>the file is larger than 2,147,483,647 bytes and cannot be held in one array (size overflow)</source>
        <translation>die Datei ist größer als 2.147.483.647 Bytes und passt nicht in ein einziges Feld (Größenüberlauf)</translation>
    </message>
    <message>
        <source>Cannot read the Word document '%1': %2</source>
        <translation>Das Word-Dokument „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot clean the text: %1</source>
        <translation>Der Text kann nicht bereinigt werden: %1</translation>
    </message>
</context>
</TS>