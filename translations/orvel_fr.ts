<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutOrvel2</name>
    <message>
        <source>About Orvel</source>
        <translation>À propos d’Orvel</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Contenu de la page</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Retour au menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu (Esc)</source>
        <translation>Retour au menu principal (Échap)</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>&amp;Mises à jour</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>Where to find new versions of Orvel (Alt+U)</source>
        <translation>Où trouver les nouvelles versions d’Orvel (Alt+M)</translation>
    </message>
    <message>
        <source>About Orvel (this page)</source>
        <translation>À propos d’Orvel (cette page)</translation>
    </message>
    <message>
        <source>You are on this page</source>
        <translation>Vous êtes sur cette page</translation>
    </message>
    <message>
        <source>Orvel logo</source>
        <translation>Logo d’Orvel</translation>
    </message>
    <message>
        <source>Orvel 2.5</source>
        <translation>Orvel 2.5</translation>
    </message>
    <message>
        <source>A small desktop editor for short texts and source files: write, format while you write, and save the plain text as a source file.</source>
        <translation>Un petit éditeur de bureau pour les textes courts et les fichiers source : écrivez, mettez en forme en écrivant, et enregistrez le texte brut comme fichier source.</translation>
    </message>
    <message>
        <source>Orvel keeps no settings and sends nothing anywhere. Files are read and written only when you pick them.</source>
        <translation>Orvel ne conserve aucun paramètre et n’envoie rien nulle part. Les fichiers ne sont lus et écrits que lorsque vous les choisissez.</translation>
    </message>
    <message>
        <source>Built with Qt 6.</source>
        <translation>Conçu avec Qt 6.</translation>
    </message>
    <message>
        <source>Orvel is free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later), and comes with no warranty.</source>
        <translation>Orvel est un logiciel libre distribué sous la licence publique générale GNU, version 3 ou ultérieure (GPL-3.0-or-later), et n’est accompagné d’aucune garantie.</translation>
    </message>
    <message>
        <source>Thank you for using Orvel.</source>
        <translation>Merci d’utiliser Orvel.</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Cannot recover %1: %2</source>
        <translation>Impossible de récupérer %1 : %2</translation>
    </message>
</context>
<context>
    <name>ApplicationIdentity</name>
    <message>
        <source>Other launches of Orvel cannot reach this one: %1</source>
        <translation>Les autres lancements d’Orvel ne peuvent pas joindre celui-ci : %1</translation>
    </message>
</context>
<context>
    <name>CharFormatChange</name>
    <message>
        <source>There is not enough memory to change the format of the whole selection; it was left as it was.</source>
        <translation>La mémoire est insuffisante pour changer la mise en forme de toute la sélection ; elle a été laissée telle quelle.</translation>
    </message>
</context>
<context>
    <name>CloseQuestion</name>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Enregistrer les modifications de %1 ?</translation>
    </message>
    <message>
        <source>If you don't save, your changes will be lost.</source>
        <translation>Si vous n’enregistrez pas, vos modifications seront perdues.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Don't Save</source>
        <translation>Ne pas enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>option '%1' needs a value</source>
        <translation>l’option « %1 » demande une valeur</translation>
    </message>
    <message>
        <source>unknown option '%1'</source>
        <translation>option inconnue « %1 »</translation>
    </message>
    <message>
        <source>Usage: orvel [OPTION]... [FILE]...
</source>
        <translation>Utilisation : orvel [OPTION]… [FICHIER]…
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
        <translation>Écrire des textes courts et des fichiers source, avec gras, italique, souligné et barré.

  FICHIER      ouvrir chaque FICHIER dans un onglet à lui (un fichier déjà ouvert est affiché)
  --prelaunch  démarrer sans afficher de fenêtre ; le démarrage suivant l’affiche aussitôt
  -h, --help   afficher cette aide et quitter
  --version    afficher la version et la licence et quitter

Un démarrage pendant qu’Orvel tourne confie ses fichiers à la fenêtre ouverte au lieu
d’en ouvrir une autre.
Les options standard de Qt (-platform, -display, -style, -session, …) sont aussi acceptées.

Environnement :
  ORVEL_INSTANCE_SOCKET  le socket local par lequel les démarrages joignent l’Orvel en cours

Code de sortie : 0 si Orvel a tourné puis s’est fermé, ou a passé la main à celui en cours ;
1 s’il n’a pas pu démarrer ou écrire ce texte ; 2 pour une option erronée.
</translation>
    </message>
    <message>
        <source>Try 'orvel --help' for more information.
</source>
        <translation>Essayez « orvel --help » pour plus d’informations.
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
        <translation>CR (Mac OS classique)</translation>
    </message>
    <message>
        <source>Reopen with</source>
        <translation>Rouvrir avec</translation>
    </message>
    <message>
        <source>Save with</source>
        <translation>Enregistrer avec</translation>
    </message>
</context>
<context>
    <name>DocumentPrint</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Impossible d’écrire %1 : %2</translation>
    </message>
    <message>
        <source>Could not write %1</source>
        <translation>Impossible d’écrire %1</translation>
    </message>
</context>
<context>
    <name>DocumentRecovery</name>
    <message>
        <source>Your unsaved changes could not be kept for recovery: %1</source>
        <translation>Vos modifications non enregistrées n’ont pas pu être conservées pour une récupération : %1</translation>
    </message>
</context>
<context>
    <name>DocumentSaver</name>
    <message>
        <source>Orvel Text</source>
        <translation>Texte Orvel</translation>
    </message>
    <message>
        <source>%1 is read-only: save it under another name</source>
        <translation>%1 est en lecture seule : enregistrez-le sous un autre nom</translation>
    </message>
    <message>
        <source>%1 has been changed by another program</source>
        <translation>%1 a été modifié par un autre programme</translation>
    </message>
    <message>
        <source>Saving replaces the other program's changes with your text.</source>
        <translation>L’enregistrement remplace les modifications de l’autre programme par votre texte.</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Écraser</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Enregistrer sous…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>DocumentState</name>
    <message>
        <source>%1 (imported)</source>
        <translation>%1 (importé)</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
</context>
<context>
    <name>DocxEngine</name>
    <message>
        <source>the Word engine's module '%1' cannot be loaded: %2</source>
        <translation>le module Word « %1 » ne peut pas être chargé : %2</translation>
    </message>
    <message>
        <source>it is not installed</source>
        <translation>il n’est pas installé</translation>
    </message>
    <message>
        <source>it is not the Word engine's module</source>
        <translation>ce n’est pas le module Word</translation>
    </message>
    <message>
        <source>it belongs to another build of the program</source>
        <translation>il appartient à une autre compilation du programme</translation>
    </message>
</context>
<context>
    <name>EditorMenu</name>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Enregistrer sous…</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Rechercher…</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>Remplacer…</translation>
    </message>
    <message>
        <source>Go to Line…</source>
        <translation>Aller à la ligne…</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Réinitialiser le zoom</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Retour à la ligne automatique</translation>
    </message>
    <message>
        <source>Line Numbers</source>
        <translation>Numéros de ligne</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Imprimer…</translation>
    </message>
    <message>
        <source>Export as PDF…</source>
        <translation>Exporter en PDF…</translation>
    </message>
    <message>
        <source>Move Between Text and Buttons</source>
        <translation>Passer du texte aux boutons</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Menu: saving, finding, going to a line, zoom, printing (F10)</source>
        <translation>Menu : enregistrer, rechercher, aller à une ligne, zoom, imprimer (F10)</translation>
    </message>
    <message>
        <source>Editor menu</source>
        <translation>Menu de l’éditeur</translation>
    </message>
</context>
<context>
    <name>EncodingQuestion</name>
    <message>
        <source>%1 cannot hold this text</source>
        <translation>%1 ne peut pas contenir ce texte</translation>
    </message>
    <message>
        <source>%1. Nothing has been written yet.</source>
        <translation>%1. Rien n’a encore été écrit.</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>Enregistrer en UTF-8</translation>
    </message>
    <message>
        <source>Choose Encoding…</source>
        <translation>Choisir l’encodage…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save with Encoding</source>
        <translation>Enregistrer avec l’encodage</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Encodage :</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>system error %1</source>
        <translation>erreur système %1</translation>
    </message>
    <message>
        <source>a directory</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a regular file</source>
        <translation>un fichier ordinaire</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>un lien symbolique</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>un tube nommé</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un périphérique</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>un fichier spécial</translation>
    </message>
</context>
<context>
    <name>FileChangeBar</name>
    <message>
        <source>File changed</source>
        <translation>Fichier modifié</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Recharger</translation>
    </message>
    <message>
        <source>&amp;Keep mine</source>
        <translation>&amp;Garder la mienne</translation>
    </message>
    <message>
        <source>The file has been changed by another program — Reload / Keep mine</source>
        <translation>Le fichier a été modifié par un autre programme — Recharger / Garder la mienne</translation>
    </message>
    <message>
        <source>The file has been deleted or moved by another program. Your text is kept; saving creates the file again.</source>
        <translation>Le fichier a été supprimé ou déplacé par un autre programme. Votre texte est conservé ; l’enregistrer recrée le fichier.</translation>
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
        <translation>Impossible d’ouvrir « %1 » : la mémoire est insuffisante</translation>
    </message>
    <message>
        <source>the system gave no reason</source>
        <translation>le système n’a donné aucune raison</translation>
    </message>
    <message>
        <source>Cannot open '%1': %2</source>
        <translation>Impossible d’ouvrir « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot open '%1': it is %2, not a regular file</source>
        <translation>Impossible d’ouvrir « %1 » : c’est %2, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>Cannot open '%1': it is %2, and holding it takes about %3 of memory, where %4 is available</source>
        <translation>Impossible d’ouvrir « %1 » : il fait %2 et demande environ %3 de mémoire, alors que %4 sont disponibles</translation>
    </message>
    <message>
        <source>Cannot open '%1': at %2 it is too large to read</source>
        <translation>Impossible d’ouvrir « %1 » : avec %2, il est trop grand pour être lu</translation>
    </message>
    <message>
        <source>Cannot open '%1': there is not enough memory to read its %2</source>
        <translation>Impossible d’ouvrir « %1 » : la mémoire est insuffisante pour en lire %2</translation>
    </message>
    <message>
        <source>Cannot read '%1': %2</source>
        <translation>Impossible de lire « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot read '%1': it changed size while it was being read (it was %2 when opened). Open it again once nothing is writing to it.</source>
        <translation>Impossible de lire « %1 » : sa taille a changé pendant la lecture (il faisait %2 à l’ouverture). Ouvrez-le de nouveau quand plus rien n’y écrit.</translation>
    </message>
    <message>
        <source>Cannot open '%1': it is not %2 text (its byte-order mark says it is, but the bytes after it are not valid in that encoding).</source>
        <translation>Impossible d’ouvrir « %1 » : ce n’est pas du texte %2 (sa marque d’ordre des octets l’indique, mais les octets qui suivent ne sont pas valides dans cet encodage).</translation>
    </message>
    <message>
        <source>Cannot open '%1': it contains NUL bytes, so it looks like a binary file, not text (nor UTF-16 or UTF-32 text).</source>
        <translation>Impossible d’ouvrir « %1 » : il contient des octets NUL, il ressemble donc à un fichier binaire et non à du texte (ni à du texte UTF-16 ou UTF-32).</translation>
    </message>
    <message>
        <source>Cannot open '%1': it contains NUL characters, so it is not a text file.</source>
        <translation>Impossible d’ouvrir « %1 » : il contient des caractères NUL, ce n’est donc pas un fichier texte.</translation>
    </message>
    <message>
        <source>Cannot open '%1' as %2: this system cannot convert that encoding</source>
        <translation>Impossible d’ouvrir « %1 » en %2 : ce système ne sait pas convertir cet encodage</translation>
    </message>
    <message>
        <source>Cannot open '%1' as %2: its bytes are not valid %2 text, and reading them so would change them when saved. The document is left as it was.</source>
        <translation>Impossible d’ouvrir « %1 » en %2 : ses octets ne sont pas du texte %2 valide, et les lire ainsi les modifierait à l’enregistrement. Le document reste tel qu’il était.</translation>
    </message>
    <message>
        <source>Cannot save '%1': %2</source>
        <translation>Impossible d’enregistrer « %1 » : %2</translation>
    </message>
    <message>
        <source>%1. The file may be incomplete; its old contents are kept in '%2'</source>
        <translation>%1. Le fichier est peut-être incomplet ; son ancien contenu est conservé dans « %2 »</translation>
    </message>
    <message>
        <source>Cannot make the folder '%1'</source>
        <translation>Impossible de créer le dossier « %1 »</translation>
    </message>
    <message>
        <source>Cannot use the folder '%1': %2</source>
        <translation>Impossible d’utiliser le dossier « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot use the folder '%1': it is not a folder of this user's own</source>
        <translation>Impossible d’utiliser le dossier « %1 » : il n’appartient pas à cet utilisateur</translation>
    </message>
    <message>
        <source>Cannot make the folder '%1' private: %2</source>
        <translation>Impossible de rendre le dossier « %1 » privé : %2</translation>
    </message>
    <message>
        <source>Cannot sync the folder '%1': %2</source>
        <translation>Impossible de synchroniser le dossier « %1 » : %2</translation>
    </message>
</context>
<context>
    <name>FileOpenPicker</name>
    <message>
        <source>Supported files (%1)</source>
        <translation>Fichiers pris en charge (%1)</translation>
    </message>
    <message>
        <source>%1 files (%2)</source>
        <translation>Fichiers %1 (%2)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
</context>
<context>
    <name>FileSavePicker</name>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Résultat précédent</translation>
    </message>
    <message>
        <source>Previous match (Shift+Enter)</source>
        <translation>Résultat précédent (Maj+Entrée)</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Résultat suivant</translation>
    </message>
    <message>
        <source>Next match (Enter)</source>
        <translation>Résultat suivant (Entrée)</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>Mots entiers</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Expression régulière</translation>
    </message>
    <message>
        <source>Perl's syntax; \1 in the replacement stands for the first group</source>
        <translation>Syntaxe de Perl ; \1 dans le remplacement désigne le premier groupe</translation>
    </message>
    <message>
        <source>Close find</source>
        <translation>Fermer la recherche</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Fermer (Échap)</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Remplacer par</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Tout remplacer</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Aucun résultat</translation>
    </message>
    <message numerus="yes">
        <source>%n matches…</source>
        <translation><numerusform>%n résultat…</numerusform><numerusform>%n résultats…</numerusform></translation>
    </message>
    <message>
        <source>1 match</source>
        <translation>1 résultat</translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation><numerusform>%n résultat</numerusform><numerusform>%n résultats</numerusform></translation>
    </message>
</context>
<context>
    <name>GoToLineBar</name>
    <message>
        <source>Go to line</source>
        <translation>Aller à la ligne</translation>
    </message>
    <message>
        <source>Go to line:</source>
        <translation>Aller à la ligne :</translation>
    </message>
    <message>
        <source>Line, or line:column</source>
        <translation>Ligne, ou ligne:colonne</translation>
    </message>
    <message>
        <source>Close go to line</source>
        <translation>Fermer « Aller à la ligne »</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Fermer (Échap)</translation>
    </message>
    <message>
        <source>line or line:column</source>
        <translation>ligne ou ligne:colonne</translation>
    </message>
    <message>
        <source>1 to %1</source>
        <translation>1 à %1</translation>
    </message>
</context>
<context>
    <name>InPlaceBackup</name>
    <message>
        <source>Cannot keep a copy of '%1' before saving it: %2</source>
        <translation>Impossible de garder une copie de « %1 » avant de l’enregistrer : %2</translation>
    </message>
    <message>
        <source>Cannot sync '%1': %2</source>
        <translation>Impossible de synchroniser « %1 » : %2</translation>
    </message>
    <message>
        <source>'%1' is not a copy kept while saving</source>
        <translation>« %1 » n’est pas une copie gardée pendant un enregistrement</translation>
    </message>
</context>
<context>
    <name>LineNumberGutter</name>
    <message>
        <source>Line numbers</source>
        <translation>Numéros de ligne</translation>
    </message>
</context>
<context>
    <name>LineTarget</name>
    <message>
        <source>Type a line number from 1, or line:column</source>
        <translation>Saisissez un numéro de ligne à partir de 1, ou ligne:colonne</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Contenu de la page</translation>
    </message>
    <message>
        <source>Orvel logo</source>
        <translation>Logo d’Orvel</translation>
    </message>
    <message>
        <source>Orvel 2.5</source>
        <translation>Orvel 2.5</translation>
    </message>
    <message>
        <source>A small editor for short texts and source files.</source>
        <translation>Un petit éditeur pour les textes courts et les fichiers source.</translation>
    </message>
    <message>
        <source>Orvel works on this computer only. There is no account, no password and nothing to sign in to: press Skip to start writing.</source>
        <translation>Orvel fonctionne uniquement sur cet ordinateur. Il n’y a ni compte, ni mot de passe, ni connexion : appuyez sur Passer pour commencer à écrire.</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Passer</translation>
    </message>
    <message>
        <source>Skip to the main menu</source>
        <translation>Passer au menu principal</translation>
    </message>
    <message>
        <source>Go to the main menu (Enter)</source>
        <translation>Aller au menu principal (Entrée)</translation>
    </message>
    <message>
        <source>No account needed</source>
        <translation>Aucun compte nécessaire</translation>
    </message>
    <message>
        <source>No account needed (information, not a button)</source>
        <translation>Aucun compte nécessaire (information, pas un bouton)</translation>
    </message>
    <message>
        <source>Orvel has no accounts, so there is nothing to sign in to</source>
        <translation>Orvel n’a pas de comptes : il n’y a rien à quoi se connecter</translation>
    </message>
</context>
<context>
    <name>MainOrv1Menu</name>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Contenu de la page</translation>
    </message>
    <message>
        <source>Orvel logo</source>
        <translation>Logo d’Orvel</translation>
    </message>
    <message>
        <source>Orvel 2.5</source>
        <translation>Orvel 2.5</translation>
    </message>
    <message>
        <source>Write a short text or a source file, or open one you already have.</source>
        <translation>Écrivez un texte court ou un fichier source, ou ouvrez un fichier que vous avez déjà.</translation>
    </message>
    <message>
        <source>New file</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Start an empty document (Ctrl+N)</source>
        <translation>Commencer un document vide (Ctrl+N)</translation>
    </message>
    <message>
        <source>Open file…</source>
        <translation>Ouvrir…</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Open a source or text file (Ctrl+O)</source>
        <translation>Ouvrir un fichier source ou texte (Ctrl+O)</translation>
    </message>
    <message>
        <source>Import Word document…</source>
        <translation>Importer de Word…</translation>
    </message>
    <message>
        <source>Import Word document</source>
        <translation>Importer un document Word</translation>
    </message>
    <message>
        <source>Open the text of a Word document (.docx) with its bold, italic, underline and strikethrough (Ctrl+Shift+O)</source>
        <translation>Ouvrir le texte d’un document Word (.docx) avec son gras, son italique, son souligné et son barré (Ctrl+Maj+O)</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Settings, updates and information about Orvel (Ctrl+,)</source>
        <translation>Paramètres, mises à jour et informations sur Orvel (Ctrl+,)</translation>
    </message>
    <message>
        <source>New in release 2.5</source>
        <translation>Nouveautés de la version 2.5</translation>
    </message>
    <message>
        <source>&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Write with &lt;b&gt;bold&lt;/b&gt;, &lt;i&gt;italic&lt;/i&gt;, &lt;u&gt;underline&lt;/u&gt; and &lt;s&gt;strikethrough&lt;/s&gt;: the buttons above the text, or Ctrl+B, Ctrl+I and Ctrl+U.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Save the plain text as Python, web page, JavaScript, style sheet, C#, C, C++, Java or PHP.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Open a source or text file in a new editor: Python, web pages, JSON, JavaScript, C, C++, C#, Java, Rust, plain text, PHP and VBScript.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:0px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Import a Word document into a new editor with its bold, italic, underline and strikethrough, or copy its text out with the &lt;code&gt;orvel-docx2txt&lt;/code&gt; command.&lt;/p&gt;</source>
        <translation>&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Écrivez en &lt;b&gt;gras&lt;/b&gt;, en &lt;i&gt;italique&lt;/i&gt;, &lt;u&gt;souligné&lt;/u&gt; et &lt;s&gt;barré&lt;/s&gt; : avec les boutons au-dessus du texte, ou Ctrl+B, Ctrl+I et Ctrl+U.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Enregistrez le texte brut en Python, page web, JavaScript, feuille de style, C#, C, C++, Java ou PHP.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Ouvrez un fichier source ou texte dans un nouvel éditeur : Python, pages web, JSON, JavaScript, C, C++, C#, Java, Rust, texte brut, PHP et VBScript.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:0px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Importez un document Word dans un nouvel éditeur avec son gras, son italique, son souligné et son barré, ou extrayez son texte avec la commande &lt;code&gt;orvel-docx2txt&lt;/code&gt;.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>MainSettings1Menu</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Contenu de la page</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Retour au menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu (Esc)</source>
        <translation>Retour au menu principal (Échap)</translation>
    </message>
    <message>
        <source>Orvel keeps no settings: every document starts the same way, and nothing is stored between runs.</source>
        <translation>Orvel ne conserve aucun paramètre : chaque document commence de la même façon, et rien n’est gardé d’une exécution à l’autre.</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>&amp;Mises à jour</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>Where to find new versions of Orvel (Alt+U)</source>
        <translation>Où trouver les nouvelles versions d’Orvel (Alt+M)</translation>
    </message>
    <message>
        <source>&amp;About Orvel</source>
        <translation>À pr&amp;opos d’Orvel</translation>
    </message>
    <message>
        <source>About Orvel</source>
        <translation>À propos d’Orvel</translation>
    </message>
    <message>
        <source>Version and information (Alt+A)</source>
        <translation>Version et informations (Alt+O)</translation>
    </message>
    <message>
        <source>Version 2.5</source>
        <translation>Version 2.5</translation>
    </message>
    <message>
        <source>Orvel is a small editor for short texts and source files. It needs no account, keeps no settings and never goes online by itself.</source>
        <translation>Orvel est un petit éditeur pour les textes courts et les fichiers source. Il ne demande aucun compte, ne conserve aucun paramètre et ne se connecte jamais à Internet de lui-même.</translation>
    </message>
</context>
<context>
    <name>OpenDocument</name>
    <message>
        <source>%1 is not a text file</source>
        <translation>%1 n’est pas un fichier texte</translation>
    </message>
    <message>
        <source>Open Anyway</source>
        <translation>Ouvrir quand même</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1

It can be shown anyway, each byte as one Latin-1 character, read-only.</source>
        <translation>%1

Il peut quand même être affiché, en lecture seule, chaque octet comme un caractère Latin-1.</translation>
    </message>
</context>
<context>
    <name>OutsideChanges</name>
    <message>
        <source>Reloaded %1: another program changed it</source>
        <translation>%1 rechargé : un autre programme l’a modifié</translation>
    </message>
</context>
<context>
    <name>PlainTextLoader</name>
    <message>
        <source>There is not enough memory to paste a text of %1 characters; nothing was pasted.</source>
        <translation>La mémoire est insuffisante pour coller un texte de %1 caractères ; rien n’a été collé.</translation>
    </message>
    <message>
        <source>There is not enough memory to show a text of %1 characters; the editor was left empty rather than show only part of it.</source>
        <translation>La mémoire est insuffisante pour afficher un texte de %1 caractères ; l’éditeur a été laissé vide plutôt que d’en montrer une partie seulement.</translation>
    </message>
</context>
<context>
    <name>PrintCommands</name>
    <message>
        <source>PDF document</source>
        <translation>Document PDF</translation>
    </message>
    <message>
        <source>Printing is unavailable: %1</source>
        <translation>L’impression n’est pas disponible : %1</translation>
    </message>
    <message>
        <source>Exporting as PDF is unavailable: %1</source>
        <translation>L’export en PDF n’est pas disponible : %1</translation>
    </message>
</context>
<context>
    <name>PrintEngine</name>
    <message>
        <source>the print module '%1' cannot be loaded: %2</source>
        <translation>le module d’impression « %1 » ne peut pas être chargé : %2</translation>
    </message>
    <message>
        <source>it is not installed</source>
        <translation>il n’est pas installé</translation>
    </message>
    <message>
        <source>it is not the print module</source>
        <translation>ce n’est pas le module d’impression</translation>
    </message>
    <message>
        <source>it belongs to another build of the program</source>
        <translation>il appartient à une autre compilation du programme</translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Recover unsaved documents</source>
        <translation>Récupérer les documents non enregistrés</translation>
    </message>
    <message>
        <source>The last run did not end properly. These documents had changes that were not saved:</source>
        <translation>La dernière exécution ne s’est pas terminée correctement. Ces documents avaient des modifications non enregistrées :</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Récupérer</translation>
    </message>
    <message>
        <source>Recover %1</source>
        <translation>Récupérer %1</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Discard %1</source>
        <translation>Abandonner %1</translation>
    </message>
    <message>
        <source>Recover All</source>
        <translation>Tout récupérer</translation>
    </message>
    <message>
        <source>Decide Later</source>
        <translation>Décider plus tard</translation>
    </message>
    <message>
        <source>a new document, never saved</source>
        <translation>un nouveau document, jamais enregistré</translation>
    </message>
    <message>
        <source>the text before a save that did not finish</source>
        <translation>le texte d’avant un enregistrement inachevé</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>Cannot use the recovery folder '%1': %2</source>
        <translation>Impossible d’utiliser le dossier de récupération « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot use the recovery folder '%1': no lock of its own could be made</source>
        <translation>Impossible d’utiliser le dossier de récupération « %1 » : aucun verrou propre n’a pu être créé</translation>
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
        <translation>Page web</translation>
    </message>
    <message>
        <source>JavaScript</source>
        <translation>JavaScript</translation>
    </message>
    <message>
        <source>Web Interface</source>
        <translation>Interface web</translation>
    </message>
    <message>
        <source>C# file</source>
        <translation>Fichier C#</translation>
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
        <translation>Texte Orvel</translation>
    </message>
</context>
<context>
    <name>Snapshot</name>
    <message>
        <source>The recovery snapshot is damaged: %1</source>
        <translation>L’instantané de récupération est endommagé : %1</translation>
    </message>
    <message>
        <source>The recovery snapshot was written by a newer version of this program (layout %1)</source>
        <translation>L’instantané de récupération a été écrit par une version plus récente de ce programme (format %1)</translation>
    </message>
    <message>
        <source>it does not start as a snapshot does</source>
        <translation>il ne commence pas comme un instantané</translation>
    </message>
    <message>
        <source>its version line is unreadable</source>
        <translation>sa ligne de version est illisible</translation>
    </message>
    <message>
        <source>its header is cut off</source>
        <translation>son en-tête est tronqué</translation>
    </message>
    <message>
        <source>its header is not readable (%1)</source>
        <translation>son en-tête n’est pas lisible (%1)</translation>
    </message>
    <message>
        <source>its text is %1 bytes where the header says %2</source>
        <translation>son texte fait %1 octets alors que l’en-tête en annonce %2</translation>
    </message>
    <message>
        <source>its text is not the text it was written with</source>
        <translation>son texte n’est pas celui avec lequel il a été écrit</translation>
    </message>
    <message>
        <source>its formats are incomplete</source>
        <translation>ses mises en forme sont incomplètes</translation>
    </message>
    <message>
        <source>its formats do not fit its text</source>
        <translation>ses mises en forme ne correspondent pas à son texte</translation>
    </message>
    <message>
        <source>its formats do not cover its text</source>
        <translation>ses mises en forme ne couvrent pas son texte</translation>
    </message>
</context>
<context>
    <name>SnapshotWriter</name>
    <message>
        <source>Cannot write the recovery snapshot '%1': %2</source>
        <translation>Impossible d’écrire l’instantané de récupération « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot sync the recovery snapshot '%1': %2</source>
        <translation>Impossible de synchroniser l’instantané de récupération « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot remove the recovery snapshot '%1': %2</source>
        <translation>Impossible de supprimer l’instantané de récupération « %1 » : %2</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Encoding: reopen the file in another, or save in another</source>
        <translation>Encodage : rouvrir le fichier dans un autre, ou l’enregistrer dans un autre</translation>
    </message>
    <message>
        <source>Line end</source>
        <translation>Fin de ligne</translation>
    </message>
    <message>
        <source>Line %1, Column %2</source>
        <translation>Ligne %1, colonne %2</translation>
    </message>
    <message>
        <source>Encoding: %1</source>
        <translation>Encodage : %1</translation>
    </message>
    <message>
        <source>Line end: %1</source>
        <translation>Fin de ligne : %1</translation>
    </message>
</context>
<context>
    <name>TabCloseButton</name>
    <message>
        <source>Close tab</source>
        <translation>Fermer l’onglet</translation>
    </message>
    <message>
        <source>Close tab (Ctrl+W)</source>
        <translation>Fermer l’onglet (Ctrl+W)</translation>
    </message>
</context>
<context>
    <name>TabView</name>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
</context>
<context>
    <name>TextSearch</name>
    <message>
        <source>Not a valid regular expression: %1 at character %2</source>
        <translation>Expression régulière non valide : %1 au caractère %2</translation>
    </message>
</context>
<context>
    <name>TypePage</name>
    <message>
        <source>Editor</source>
        <translation>Éditeur</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Retour au menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu (the text is not saved)</source>
        <translation>Retour au menu principal (le texte n’est pas enregistré)</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Bold (Ctrl+B)</source>
        <translation>Gras (Ctrl+B)</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Italic (Ctrl+I)</source>
        <translation>Italique (Ctrl+I)</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>Underline (Ctrl+U)</source>
        <translation>Souligné (Ctrl+U)</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Barré</translation>
    </message>
    <message>
        <source>Only the text is saved</source>
        <translation>Seul le texte est enregistré</translation>
    </message>
    <message>
        <source>Only the text is saved, without formatting (information, not a button)</source>
        <translation>Seul le texte est enregistré, sans mise en forme (information, pas un bouton)</translation>
    </message>
    <message>
        <source>Bold, italic, underline and strikethrough stay in the editor; the saved file holds the characters alone</source>
        <translation>Le gras, l’italique, le souligné et le barré restent dans l’éditeur ; le fichier enregistré ne contient que les caractères</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save the text as a file</source>
        <translation>Enregistrer le texte dans un fichier</translation>
    </message>
    <message>
        <source>Document text</source>
        <translation>Texte du document</translation>
    </message>
    <message>
        <source>Type your text here</source>
        <translation>Saisissez votre texte ici</translation>
    </message>
    <message>
        <source>Replaced 1 match</source>
        <translation>1 résultat remplacé</translation>
    </message>
    <message numerus="yes">
        <source>Replaced %n matches</source>
        <translation><numerusform>%n résultat remplacé</numerusform><numerusform>%n résultats remplacés</numerusform></translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Enregistré dans %1</translation>
    </message>
    <message>
        <source>Zoom %1%</source>
        <translation>Zoom %1 %</translation>
    </message>
    <message>
        <source>%1 — the file holds the text alone: bold, italic, underline and strikethrough were not written</source>
        <translation>%1 — le fichier ne contient que le texte : le gras, l’italique, le souligné et le barré n’ont pas été écrits</translation>
    </message>
    <message>
        <source>Reopen %1 as %2?</source>
        <translation>Rouvrir %1 en %2 ?</translation>
    </message>
    <message>
        <source>The file is read again from the disk: the changes made since it was last saved are lost.</source>
        <translation>Le fichier est relu depuis le disque : les modifications faites depuis le dernier enregistrement sont perdues.</translation>
    </message>
    <message>
        <source>Reopen</source>
        <translation>Rouvrir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The editor was opened with a value of type %1 where it takes a text; it starts empty</source>
        <translation>L’éditeur a été ouvert avec une valeur de type %1 alors qu’il attend un texte ; il démarre vide</translation>
    </message>
    <message>
        <source>%1 (before an unfinished save)</source>
        <translation>%1 (avant un enregistrement inachevé)</translation>
    </message>
    <message>
        <source>%1 (recovered)</source>
        <translation>%1 (récupéré)</translation>
    </message>
    <message>
        <source>Recovered the unsaved changes of %1, as they were at %2</source>
        <translation>Les modifications non enregistrées de %1 ont été récupérées, telles qu’elles étaient à %2</translation>
    </message>
    <message>
        <source>Recovered the text %1 held before a save that did not finish; it is a separate document</source>
        <translation>Le texte que contenait %1 avant un enregistrement inachevé a été récupéré ; c’est un document distinct</translation>
    </message>
    <message>
        <source>Recovered an unsaved document, as it was at %1</source>
        <translation>Un document non enregistré a été récupéré, tel qu’il était à %1</translation>
    </message>
    <message>
        <source>Recovered %1 as a separate document: the file has changed on disk since %2</source>
        <translation>%1 a été récupéré comme document distinct : le fichier a changé sur le disque depuis %2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Modifications will not be saved.</source>
        <translation>Les modifications ne seront pas enregistrées.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Exporté vers %1</translation>
    </message>
    <message>
        <source>Loading… %1 % — the text can be changed once it is all in</source>
        <translation>Chargement… %1 % — le texte pourra être modifié une fois entièrement chargé</translation>
    </message>
</context>
<context>
    <name>UnsavedDocumentsDialog</name>
    <message numerus="yes">
        <source>Save the changes to %n documents before closing?</source>
        <translation><numerusform>Enregistrer les modifications de %n document avant de fermer ?</numerusform><numerusform>Enregistrer les modifications de %n documents avant de fermer ?</numerusform></translation>
    </message>
    <message>
        <source>Choose the documents to save. If you don't save, their changes will be lost.</source>
        <translation>Choisissez les documents à enregistrer. Si vous ne les enregistrez pas, leurs modifications seront perdues.</translation>
    </message>
    <message>
        <source>Save selected</source>
        <translation>Enregistrer la sélection</translation>
    </message>
    <message>
        <source>Close without saving</source>
        <translation>Fermer sans enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Update1MenuBase</name>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Contenu de la page</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Retour au menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu (Esc)</source>
        <translation>Retour au menu principal (Échap)</translation>
    </message>
    <message>
        <source>&amp;About Orvel</source>
        <translation>À pr&amp;opos d’Orvel</translation>
    </message>
    <message>
        <source>About Orvel</source>
        <translation>À propos d’Orvel</translation>
    </message>
    <message>
        <source>Version and information (Alt+A)</source>
        <translation>Version et informations (Alt+O)</translation>
    </message>
    <message>
        <source>This is Orvel 2.5. Orvel does not check for updates by itself and never goes online on its own: new versions, the source code and the release notes are published on the project's web page.</source>
        <translation>Vous utilisez Orvel 2.5. Orvel ne recherche pas de mises à jour de lui-même et ne se connecte jamais à Internet seul : les nouvelles versions, le code source et les notes de version sont publiés sur la page web du projet.</translation>
    </message>
    <message>
        <source>Open the &amp;project page</source>
        <translation>Ouvrir la page du &amp;projet</translation>
    </message>
    <message>
        <source>Open the project page in the browser</source>
        <translation>Ouvrir la page du projet dans le navigateur</translation>
    </message>
    <message>
        <source>Opens the project's web page in your browser (Alt+P)</source>
        <translation>Ouvre la page web du projet dans votre navigateur (Alt+P)</translation>
    </message>
    <message>
        <source>No automatic update check</source>
        <translation>Pas de vérification automatique</translation>
    </message>
    <message>
        <source>No automatic update check (information, not a button)</source>
        <translation>Pas de recherche automatique de mises à jour (information, pas un bouton)</translation>
    </message>
    <message>
        <source>Orvel does not check for updates by itself</source>
        <translation>Orvel ne recherche pas de mises à jour de lui-même</translation>
    </message>
</context>
<context>
    <name>WordDocumentImport</name>
    <message>
        <source>Import Word document</source>
        <translation>Importer un document Word</translation>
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
        <translation>Ce document Word n’a pas de partie de texte principale</translation>
    </message>
</context>
<context>
    <name>WordText</name>
    <message>
        <source>the file is larger than 2,147,483,647 bytes and cannot be held in one array (size overflow)</source>
        <translation>le fichier dépasse 2 147 483 647 octets et ne tient pas dans un seul tableau (dépassement de taille)</translation>
    </message>
    <message>
        <source>Cannot read the Word document '%1': %2</source>
        <translation>Impossible de lire le document Word « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot clean the text: %1</source>
        <translation>Impossible de nettoyer le texte : %1</translation>
    </message>
</context>
</TS>