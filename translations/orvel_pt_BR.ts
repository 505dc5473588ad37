<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AboutOrvel2</name>
    <message>
        <source>About Orvel</source>
        <translation>Sobre o Orvel</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Conteúdo da página</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Voltar ao menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu (Esc)</source>
        <translation>Voltar ao menu principal (Esc)</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>&amp;Atualizações</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Atualizações</translation>
    </message>
    <message>
        <source>Where to find new versions of Orvel (Alt+U)</source>
        <translation>Onde encontrar novas versões do Orvel (Alt+A)</translation>
    </message>
    <message>
        <source>About Orvel (this page)</source>
        <translation>Sobre o Orvel (esta página)</translation>
    </message>
    <message>
        <source>You are on this page</source>
        <translation>Você está nesta página</translation>
    </message>
    <message>
        <source>Orvel logo</source>
        <translation>Logotipo do Orvel</translation>
    </message>
    <message>
        <source>Orvel 2.5</source>
        <translation>Orvel 2.5</translation>
    </message>
    <message>
        <source>A small desktop editor for short texts and source files: write, format while you write, and save the plain text as a source file.</source>
        <translation>Um pequeno editor de desktop para textos curtos e arquivos de código-fonte: escreva, formate enquanto escreve e salve o texto puro como arquivo de código-fonte.</translation>
    </message>
    <message>
        <source>Orvel keeps no settings and sends nothing anywhere. Files are read and written only when you pick them.</source>
        <translation>O Orvel não guarda configurações e não envia nada para lugar nenhum. Os arquivos só são lidos e gravados quando você os escolhe.</translation>
    </message>
    <message>
        <source>Built with Qt 6.</source>
        <translation>Feito com Qt 6.</translation>
    </message>
    <message>
        <source>Orvel is free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later), and comes with no warranty.</source>
        <translation>O Orvel é software livre sob a Licença Pública Geral GNU, versão 3 ou posterior (GPL-3.0-or-later), e não tem nenhuma garantia.</translation>
    </message>
    <message>
        <source>Thank you for using Orvel.</source>
        <translation>Obrigado por usar o Orvel.</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Cannot recover %1: %2</source>
        <translation>Não é possível recuperar %1: %2</translation>
    </message>
</context>
<context>
    <name>ApplicationIdentity</name>
    <message>
        <source>Other launches of Orvel cannot reach this one: %1</source>
        <translation>Outras execuções do Orvel não conseguem alcançar esta: %1</translation>
    </message>
</context>
<context>
    <name>CharFormatChange</name>
    <message>
        <source>There is not enough memory to change the format of the whole selection; it was left as it was.</source>
        <translation>Não há memória suficiente para mudar a formatação de toda a seleção; ela foi deixada como estava.</translation>
    </message>
</context>
<context>
    <name>CloseQuestion</name>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Salvar as alterações em %1?</translation>
    </message>
    <message>
        <source>If you don't save, your changes will be lost.</source>
        <translation>Se você não salvar, suas alterações serão perdidas.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Don't Save</source>
        <translation>Não salvar</translation>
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
        <translation>a opção “%1” precisa de um valor</translation>
    </message>
    <message>
        <source>unknown option '%1'</source>
        <translation>opção desconhecida “%1”</translation>
    </message>
    <message>
        <source>Usage: orvel [OPTION]... [FILE]...
</source>
        <translation>Uso: orvel [OPÇÃO]… [ARQUIVO]…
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
        <translation>Escrever textos curtos e arquivos de código-fonte, com negrito, itálico, sublinhado e tachado.

  ARQUIVO      abrir cada ARQUIVO em uma aba própria (um arquivo já aberto é mostrado)
  --prelaunch  iniciar sem mostrar janela; a próxima inicialização a mostra na hora
  -h, --help   mostrar esta ajuda e sair
  --version    mostrar a versão e a licença e sair

Uma inicialização enquanto o Orvel está em execução entrega os arquivos à janela aberta em vez
de abrir outra.
As opções padrão do Qt (-platform, -display, -style, -session, …) também são aceitas.

Ambiente:
  ORVEL_INSTANCE_SOCKET  o socket local pelo qual as inicializações chegam ao Orvel em execução

Status de saída: 0 quando o Orvel foi executado e fechado, ou passou os arquivos ao que já estava aberto;
1 quando não pôde iniciar ou gravar este texto; 2 para uma opção errada.
</translation>
    </message>
    <message>
        <source>Try 'orvel --help' for more information.
</source>
        <translation>Tente “orvel --help” para mais informações.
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
        <translation>CR (Mac OS clássico)</translation>
    </message>
    <message>
        <source>Reopen with</source>
        <translation>Reabrir com</translation>
    </message>
    <message>
        <source>Save with</source>
        <translation>Salvar com</translation>
    </message>
</context>
<context>
    <name>DocumentPrint</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
    <message>
        <source>Could not write %1</source>
        <translation>Não foi possível gravar %1</translation>
    </message>
</context>
<context>
    <name>DocumentRecovery</name>
    <message>
        <source>Your unsaved changes could not be kept for recovery: %1</source>
        <translation>Suas alterações não salvas não puderam ser guardadas para recuperação: %1</translation>
    </message>
</context>
<context>
    <name>DocumentSaver</name>
    <message>
        <source>Orvel Text</source>
        <translation>Texto do Orvel</translation>
    </message>
    <message>
        <source>%1 is read-only: save it under another name</source>
        <translation>%1 é somente leitura: salve-o com outro nome</translation>
    </message>
    <message>
        <source>%1 has been changed by another program</source>
        <translation>%1 foi alterado por outro programa</translation>
    </message>
    <message>
        <source>Saving replaces the other program's changes with your text.</source>
        <translation>Salvar substitui as alterações do outro programa pelo seu texto.</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Sobrescrever</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Salvar como…</translation>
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
        <translation>Sem título</translation>
    </message>
</context>
<context>
    <name>DocxEngine</name>
    <message>
        <source>the Word engine's module '%1' cannot be loaded: %2</source>
        <translation>o módulo do Word “%1” não pode ser carregado: %2</translation>
    </message>
    <message>
        <source>it is not installed</source>
        <translation>ele não está instalado</translation>
    </message>
    <message>
        <source>it is not the Word engine's module</source>
        <translation>ele não é o módulo do Word</translation>
    </message>
    <message>
        <source>it belongs to another build of the program</source>
        <translation>ele pertence a outra compilação do programa</translation>
    </message>
</context>
<context>
    <name>EditorMenu</name>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Salvar como…</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Localizar…</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>Substituir…</translation>
    </message>
    <message>
        <source>Go to Line…</source>
        <translation>Ir para a linha…</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Restaurar o zoom</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Quebra de linha</translation>
    </message>
    <message>
        <source>Line Numbers</source>
        <translation>Números de linha</translation>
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
        <translation>Alternar entre o texto e os botões</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Menu: saving, finding, going to a line, zoom, printing (F10)</source>
        <translation>Menu: salvar, localizar, ir para uma linha, zoom, imprimir (F10)</translation>
    </message>
    <message>
        <source>Editor menu</source>
        <translation>Menu do editor</translation>
    </message>
</context>
<context>
    <name>EncodingQuestion</name>
    <message>
        <source>%1 cannot hold this text</source>
        <translation>%1 não pode conter este texto</translation>
    </message>
    <message>
        <source>%1. Nothing has been written yet.</source>
        <translation>%1. Nada foi gravado ainda.</translation>
    </message>
    <message>
        <source>Save as UTF-8</source>
        <translation>Salvar como UTF-8</translation>
    </message>
    <message>
        <source>Choose Encoding…</source>
        <translation>Escolher codificação…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save with Encoding</source>
        <translation>Salvar com a codificação</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Codificação:</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>system error %1</source>
        <translation>erro do sistema %1</translation>
    </message>
    <message>
        <source>a directory</source>
        <translation>uma pasta</translation>
    </message>
    <message>
        <source>a regular file</source>
        <translation>um arquivo comum</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>um link simbólico</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>um pipe nomeado</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>um socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>um dispositivo</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>um arquivo especial</translation>
    </message>
</context>
<context>
    <name>FileChangeBar</name>
    <message>
        <source>File changed</source>
        <translation>Arquivo alterado</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Recarregar</translation>
    </message>
    <message>
        <source>&amp;Keep mine</source>
        <translation>&amp;Manter a minha</translation>
    </message>
    <message>
        <source>The file has been changed by another program — Reload / Keep mine</source>
        <translation>O arquivo foi alterado por outro programa — Recarregar / Manter a minha</translation>
    </message>
    <message>
        <source>The file has been deleted or moved by another program. Your text is kept; saving creates the file again.</source>
        <translation>O arquivo foi excluído ou movido por outro programa. Seu texto é mantido; salvar cria o arquivo novamente.</translation>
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
        <translation>Não é possível abrir “%1”: não há memória suficiente</translation>
    </message>
    <message>
        <source>the system gave no reason</source>
        <translation>o sistema não deu nenhum motivo</translation>
    </message>
    <message>
        <source>Cannot open '%1': %2</source>
        <translation>Não é possível abrir “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot open '%1': it is %2, not a regular file</source>
        <translation>Não é possível abrir “%1”: é %2, não um arquivo comum</translation>
    </message>
    <message>
        <source>Cannot open '%1': it is %2, and holding it takes about %3 of memory, where %4 is available</source>
        <translation>Não é possível abrir “%1”: ele tem %2 e precisa de cerca de %3 de memória, mas há %4 disponíveis</translation>
    </message>
    <message>
        <source>Cannot open '%1': at %2 it is too large to read</source>
        <translation>Não é possível abrir “%1”: com %2, ele é grande demais para ser lido</translation>
    </message>
    <message>
        <source>Cannot open '%1': there is not enough memory to read its %2</source>
        <translation>Não é possível abrir “%1”: não há memória suficiente para ler seus %2</translation>
    </message>
    <message>
        <source>Cannot read '%1': %2</source>
        <translation>Não é possível ler “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot read '%1': it changed size while it was being read (it was %2 when opened). Open it again once nothing is writing to it.</source>
        <translation>Não é possível ler “%1”: o tamanho mudou durante a leitura (tinha %2 ao ser aberto). Abra-o novamente quando nada estiver gravando nele.</translation>
    </message>
    <message>
        <source>Cannot open '%1': it is not %2 text (its byte-order mark says it is, but the bytes after it are not valid in that encoding).</source>
        <translation>Não é possível abrir “%1”: não é texto %2 (a marca de ordem de bytes diz que é, mas os bytes seguintes não são válidos nessa codificação).</translation>
    </message>
    <message>
        <source>Cannot open '%1': it contains NUL bytes, so it looks like a binary file, not text (nor UTF-16 or UTF-32 text).</source>
        <translation>Não é possível abrir “%1”: ele contém bytes NUL, então parece um arquivo binário, não texto (nem texto UTF-16 ou UTF-32).</translation>
    </message>
    <message>
        <source>Cannot open '%1': it contains NUL characters, so it is not a text file.</source>
        <translation>Não é possível abrir “%1”: ele contém caracteres NUL, então não é um arquivo de texto.</translation>
    </message>
    <message>
        <source>Cannot open '%1' as %2: this system cannot convert that encoding</source>
        <translation>Não é possível abrir “%1” como %2: este sistema não consegue converter essa codificação</translation>
    </message>
    <message>
        <source>Cannot open '%1' as %2: its bytes are not valid %2 text, and reading them so would change them when saved. The document is left as it was.</source>
        <translation>Não é possível abrir “%1” como %2: os bytes não são texto %2 válido, e lê-los assim os alteraria ao salvar. O documento fica como estava.</translation>
    </message>
    <message>
        <source>Cannot save '%1': %2</source>
        <translation>Não é possível salvar “%1”: %2</translation>
    </message>
    <message>
        <source>%1. The file may be incomplete; its old contents are kept in '%2'</source>
        <translation>%1. O arquivo pode estar incompleto; o conteúdo antigo está guardado em “%2”</translation>
    </message>
    <message>
        <source>Cannot make the folder '%1'</source>
        <translation>Não é possível criar a pasta “%1”</translation>
    </message>
    <message>
        <source>Cannot use the folder '%1': %2</source>
        <translation>Não é possível usar a pasta “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot use the folder '%1': it is not a folder of this user's own</source>
        <translation>Não é possível usar a pasta “%1”: ela não pertence a este usuário</translation>
    </message>
    <message>
        <source>Cannot make the folder '%1' private: %2</source>
        <translation>Não é possível tornar a pasta “%1” privada: %2</translation>
    </message>
    <message>
        <source>Cannot sync the folder '%1': %2</source>
        <translation>Não é possível sincronizar a pasta “%1”: %2</translation>
    </message>
</context>
<context>
    <name>FileOpenPicker</name>
    <message>
        <source>Supported files (%1)</source>
        <translation>Arquivos suportados (%1)</translation>
    </message>
    <message>
        <source>%1 files (%2)</source>
        <translation>Arquivos %1 (%2)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos os arquivos (*)</translation>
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
        <translation>Salvar</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find</source>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Correspondência anterior</translation>
    </message>
    <message>
        <source>Previous match (Shift+Enter)</source>
        <translation>Correspondência anterior (Shift+Enter)</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Próxima correspondência</translation>
    </message>
    <message>
        <source>Next match (Enter)</source>
        <translation>Próxima correspondência (Enter)</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Diferenciar maiúsculas</translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>Palavras inteiras</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Expressão regular</translation>
    </message>
    <message>
        <source>Perl's syntax; \1 in the replacement stands for the first group</source>
        <translation>Sintaxe do Perl; \1 na substituição representa o primeiro grupo</translation>
    </message>
    <message>
        <source>Close find</source>
        <translation>Fechar a localização</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Fechar (Esc)</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Substituir por</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Substituir</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Substituir tudo</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Nenhuma correspondência</translation>
    </message>
    <message numerus="yes">
        <source>%n matches…</source>
        <translation><numerusform>%n correspondência…</numerusform><numerusform>%n correspondências…</numerusform></translation>
    </message>
    <message>
        <source>1 match</source>
        <translation>1 correspondência</translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation><numerusform>%n correspondência</numerusform><numerusform>%n correspondências</numerusform></translation>
    </message>
</context>
<context>
    <name>GoToLineBar</name>
    <message>
        <source>Go to line</source>
        <translation>Ir para a linha</translation>
    </message>
    <message>
        <source>Go to line:</source>
        <translation>Ir para a linha:</translation>
    </message>
    <message>
        <source>Line, or line:column</source>
        <translation>Linha, ou linha:coluna</translation>
    </message>
    <message>
        <source>Close go to line</source>
        <translation>Fechar “Ir para a linha”</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Fechar (Esc)</translation>
    </message>
    <message>
        <source>line or line:column</source>
        <translation>linha ou linha:coluna</translation>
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
        <translation>Não é possível manter uma cópia de “%1” antes de salvá-lo: %2</translation>
    </message>
    <message>
        <source>Cannot sync '%1': %2</source>
        <translation>Não é possível sincronizar “%1”: %2</translation>
    </message>
    <message>
        <source>'%1' is not a copy kept while saving</source>
        <translation>“%1” não é uma cópia mantida durante um salvamento</translation>
    </message>
</context>
<context>
    <name>LineNumberGutter</name>
    <message>
        <source>Line numbers</source>
        <translation>Números de linha</translation>
    </message>
</context>
<context>
    <name>LineTarget</name>
    <message>
        <source>Type a line number from 1, or line:column</source>
        <translation>Digite um número de linha a partir de 1, ou linha:coluna</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Welcome</source>
        <translation>Boas-vindas</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Conteúdo da página</translation>
    </message>
    <message>
        <source>Orvel logo</source>
        <translation>Logotipo do Orvel</translation>
    </message>
    <message>
        <source>Orvel 2.5</source>
        <translation>Orvel 2.5</translation>
    </message>
    <message>
        <source>A small editor for short texts and source files.</source>
        <translation>Um pequeno editor para textos curtos e arquivos de código-fonte.</translation>
    </message>
    <message>
        <source>Orvel works on this computer only. There is no account, no password and nothing to sign in to: press Skip to start writing.</source>
        <translation>O Orvel funciona somente neste computador. Não há conta, nem senha, nem nada em que entrar: pressione Pular para começar a escrever.</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Pular</translation>
    </message>
    <message>
        <source>Skip to the main menu</source>
        <translation>Pular para o menu principal</translation>
    </message>
    <message>
        <source>Go to the main menu (Enter)</source>
        <translation>Ir para o menu principal (Enter)</translation>
    </message>
    <message>
        <source>No account needed</source>
        <translation>Nenhuma conta necessária</translation>
    </message>
    <message>
        <source>No account needed (information, not a button)</source>
        <translation>Nenhuma conta necessária (informação, não é um botão)</translation>
    </message>
    <message>
        <source>Orvel has no accounts, so there is nothing to sign in to</source>
        <translation>O Orvel não tem contas, então não há nada em que entrar</translation>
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
        <translation>Conteúdo da página</translation>
    </message>
    <message>
        <source>Orvel logo</source>
        <translation>Logotipo do Orvel</translation>
    </message>
    <message>
        <source>Orvel 2.5</source>
        <translation>Orvel 2.5</translation>
    </message>
    <message>
        <source>Write a short text or a source file, or open one you already have.</source>
        <translation>Escreva um texto curto ou um arquivo de código-fonte, ou abra um que você já tenha.</translation>
    </message>
    <message>
        <source>New file</source>
        <translation>Novo</translation>
    </message>
    <message>
        <source>Start an empty document (Ctrl+N)</source>
        <translation>Começar um documento vazio (Ctrl+N)</translation>
    </message>
    <message>
        <source>Open file…</source>
        <translation>Abrir…</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Abrir arquivo</translation>
    </message>
    <message>
        <source>Open a source or text file (Ctrl+O)</source>
        <translation>Abrir um arquivo de código-fonte ou de texto (Ctrl+O)</translation>
    </message>
    <message>
        <source>Import Word document…</source>
        <translation>Importar do Word…</translation>
    </message>
    <message>
        <source>Import Word document</source>
        <translation>Importar documento do Word</translation>
    </message>
    <message>
        <source>Open the text of a Word document (.docx) with its bold, italic, underline and strikethrough (Ctrl+Shift+O)</source>
        <translation>Abrir o texto de um documento do Word (.docx) com negrito, itálico, sublinhado e tachado (Ctrl+Shift+O)</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Settings, updates and information about Orvel (Ctrl+,)</source>
        <translation>Configurações, atualizações e informações sobre o Orvel (Ctrl+,)</translation>
    </message>
    <message>
        <source>New in release 2.5</source>
        <translation>Novidades da versão 2.5</translation>
    </message>
    <message>
        <source>&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Write with &lt;b&gt;bold&lt;/b&gt;, &lt;i&gt;italic&lt;/i&gt;, &lt;u&gt;underline&lt;/u&gt; and &lt;s&gt;strikethrough&lt;/s&gt;: the buttons above the text, or Ctrl+B, Ctrl+I and Ctrl+U.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Save the plain text as Python, web page, JavaScript, style sheet, C#, C, C++, Java or PHP.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Open a source or text file in a new editor: Python, web pages, JSON, JavaScript, C, C++, C#, Java, Rust, plain text, PHP and VBScript.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:0px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Import a Word document into a new editor with its bold, italic, underline and strikethrough, or copy its text out with the &lt;code&gt;orvel-docx2txt&lt;/code&gt; command.&lt;/p&gt;</source>
        <translation>&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Escreva com &lt;b&gt;negrito&lt;/b&gt;, &lt;i&gt;itálico&lt;/i&gt;, &lt;u&gt;sublinhado&lt;/u&gt; e &lt;s&gt;tachado&lt;/s&gt;: com os botões acima do texto ou com Ctrl+B, Ctrl+I e Ctrl+U.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Salve o texto puro como Python, página web, JavaScript, folha de estilo, C#, C, C++, Java ou PHP.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:8px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Abra um arquivo de código-fonte ou de texto em um novo editor: Python, páginas web, JSON, JavaScript, C, C++, C#, Java, Rust, texto puro, PHP e VBScript.&lt;/p&gt;&lt;p style="margin-top:0px; margin-bottom:0px; margin-left:18px; text-indent:-18px;"&gt;•&amp;#160;&amp;#160;Importe um documento do Word para um novo editor com negrito, itálico, sublinhado e tachado, ou copie o texto dele com o comando &lt;code&gt;orvel-docx2txt&lt;/code&gt;.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>MainSettings1Menu</name>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Conteúdo da página</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Voltar ao menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu (Esc)</source>
        <translation>Voltar ao menu principal (Esc)</translation>
    </message>
    <message>
        <source>Orvel keeps no settings: every document starts the same way, and nothing is stored between runs.</source>
        <translation>O Orvel não guarda configurações: todo documento começa do mesmo jeito, e nada é armazenado entre uma execução e outra.</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>&amp;Atualizações</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Atualizações</translation>
    </message>
    <message>
        <source>Where to find new versions of Orvel (Alt+U)</source>
        <translation>Onde encontrar novas versões do Orvel (Alt+A)</translation>
    </message>
    <message>
        <source>&amp;About Orvel</source>
        <translation>&amp;Sobre o Orvel</translation>
    </message>
    <message>
        <source>About Orvel</source>
        <translation>Sobre o Orvel</translation>
    </message>
    <message>
        <source>Version and information (Alt+A)</source>
        <translation>Versão e informações (Alt+S)</translation>
    </message>
    <message>
        <source>Version 2.5</source>
        <translation>Versão 2.5</translation>
    </message>
    <message>
        <source>Orvel is a small editor for short texts and source files. It needs no account, keeps no settings and never goes online by itself.</source>
        <translation>O Orvel é um pequeno editor para textos curtos e arquivos de código-fonte. Ele não precisa de conta, não guarda configurações e nunca se conecta à internet por conta própria.</translation>
    </message>
</context>
<context>
    <name>OpenDocument</name>
    <message>
        <source>%1 is not a text file</source>
        <translation>%1 não é um arquivo de texto</translation>
    </message>
    <message>
        <source>Open Anyway</source>
        <translation>Abrir mesmo assim</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1

It can be shown anyway, each byte as one Latin-1 character, read-only.</source>
        <translation>%1

Ele pode ser mostrado mesmo assim, somente leitura, cada byte como um caractere Latin-1.</translation>
    </message>
</context>
<context>
    <name>OutsideChanges</name>
    <message>
        <source>Reloaded %1: another program changed it</source>
        <translation>%1 recarregado: outro programa o alterou</translation>
    </message>
</context>
<context>
    <name>PlainTextLoader</name>
    <message>
        <source>There is not enough memory to paste a text of %1 characters; nothing was pasted.</source>
        <translation>Não há memória suficiente para colar um texto de %1 caracteres; nada foi colado.</translation>
    </message>
    <message>
        <source>There is not enough memory to show a text of %1 characters; the editor was left empty rather than show only part of it.</source>
        <translation>Não há memória suficiente para mostrar um texto de %1 caracteres; o editor foi deixado vazio em vez de mostrar só uma parte.</translation>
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
        <translation>A impressão não está disponível: %1</translation>
    </message>
    <message>
        <source>Exporting as PDF is unavailable: %1</source>
        <translation>A exportação para PDF não está disponível: %1</translation>
    </message>
</context>
<context>
    <name>PrintEngine</name>
    <message>
        <source>the print module '%1' cannot be loaded: %2</source>
        <translation>o módulo de impressão “%1” não pode ser carregado: %2</translation>
    </message>
    <message>
        <source>it is not installed</source>
        <translation>ele não está instalado</translation>
    </message>
    <message>
        <source>it is not the print module</source>
        <translation>ele não é o módulo de impressão</translation>
    </message>
    <message>
        <source>it belongs to another build of the program</source>
        <translation>ele pertence a outra compilação do programa</translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Untitled</source>
        <translation>Sem título</translation>
    </message>
    <message>
        <source>Recover unsaved documents</source>
        <translation>Recuperar documentos não salvos</translation>
    </message>
    <message>
        <source>The last run did not end properly. These documents had changes that were not saved:</source>
        <translation>A última execução não terminou corretamente. Estes documentos tinham alterações não salvas:</translation>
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
        <translation>Recuperar tudo</translation>
    </message>
    <message>
        <source>Decide Later</source>
        <translation>Decidir depois</translation>
    </message>
    <message>
        <source>a new document, never saved</source>
        <translation>um documento novo, nunca salvo</translation>
    </message>
    <message>
        <source>the text before a save that did not finish</source>
        <translation>o texto de antes de um salvamento não concluído</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>Cannot use the recovery folder '%1': %2</source>
        <translation>Não é possível usar a pasta de recuperação “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot use the recovery folder '%1': no lock of its own could be made</source>
        <translation>Não é possível usar a pasta de recuperação “%1”: não foi possível criar uma trava própria</translation>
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
        <translation>Interface web</translation>
    </message>
    <message>
        <source>C# file</source>
        <translation>Arquivo C#</translation>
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
        <translation>Texto do Orvel</translation>
    </message>
</context>
<context>
    <name>Snapshot</name>
    <message>
        <source>The recovery snapshot is damaged: %1</source>
        <translation>O instantâneo de recuperação está danificado: %1</translation>
    </message>
    <message>
        <source>The recovery snapshot was written by a newer version of this program (layout %1)</source>
        <translation>O instantâneo de recuperação foi gravado por uma versão mais nova deste programa (formato %1)</translation>
    </message>
    <message>
        <source>it does not start as a snapshot does</source>
        <translation>ele não começa como um instantâneo</translation>
    </message>
    <message>
        <source>its version line is unreadable</source>
        <translation>a linha de versão está ilegível</translation>
    </message>
    <message>
        <source>its header is cut off</source>
        <translation>o cabeçalho está cortado</translation>
    </message>
    <message>
        <source>its header is not readable (%1)</source>
        <translation>o cabeçalho não está legível (%1)</translation>
    </message>
    <message>
        <source>its text is %1 bytes where the header says %2</source>
        <translation>o texto tem %1 bytes, mas o cabeçalho diz %2</translation>
    </message>
    <message>
        <source>its text is not the text it was written with</source>
        <translation>o texto não é o mesmo com que ele foi gravado</translation>
    </message>
    <message>
        <source>its formats are incomplete</source>
        <translation>as formatações estão incompletas</translation>
    </message>
    <message>
        <source>its formats do not fit its text</source>
        <translation>as formatações não correspondem ao texto</translation>
    </message>
    <message>
        <source>its formats do not cover its text</source>
        <translation>as formatações não cobrem o texto</translation>
    </message>
</context>
<context>
    <name>SnapshotWriter</name>
    <message>
        <source>Cannot write the recovery snapshot '%1': %2</source>
        <translation>Não é possível gravar o instantâneo de recuperação “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot sync the recovery snapshot '%1': %2</source>
        <translation>Não é possível sincronizar o instantâneo de recuperação “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot remove the recovery snapshot '%1': %2</source>
        <translation>Não é possível remover o instantâneo de recuperação “%1”: %2</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Encoding: reopen the file in another, or save in another</source>
        <translation>Codificação: reabrir o arquivo em outra, ou salvar em outra</translation>
    </message>
    <message>
        <source>Line end</source>
        <translation>Fim de linha</translation>
    </message>
    <message>
        <source>Line %1, Column %2</source>
        <translation>Linha %1, coluna %2</translation>
    </message>
    <message>
        <source>Encoding: %1</source>
        <translation>Codificação: %1</translation>
    </message>
    <message>
        <source>Line end: %1</source>
        <translation>Fim de linha: %1</translation>
    </message>
</context>
<context>
    <name>TabCloseButton</name>
    <message>
        <source>Close tab</source>
        <translation>Fechar a aba</translation>
    </message>
    <message>
        <source>Close tab (Ctrl+W)</source>
        <translation>Fechar a aba (Ctrl+W)</translation>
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
        <translation>Não é uma expressão regular válida: %1 no caractere %2</translation>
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
        <translation>Voltar ao menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu (the text is not saved)</source>
        <translation>Voltar ao menu principal (o texto não é salvo)</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrito</translation>
    </message>
    <message>
        <source>Bold (Ctrl+B)</source>
        <translation>Negrito (Ctrl+B)</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Itálico</translation>
    </message>
    <message>
        <source>Italic (Ctrl+I)</source>
        <translation>Itálico (Ctrl+I)</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Sublinhado</translation>
    </message>
    <message>
        <source>Underline (Ctrl+U)</source>
        <translation>Sublinhado (Ctrl+U)</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Tachado</translation>
    </message>
    <message>
        <source>Only the text is saved</source>
        <translation>Só o texto é salvo</translation>
    </message>
    <message>
        <source>Only the text is saved, without formatting (information, not a button)</source>
        <translation>Só o texto é salvo, sem formatação (informação, não é um botão)</translation>
    </message>
    <message>
        <source>Bold, italic, underline and strikethrough stay in the editor; the saved file holds the characters alone</source>
        <translation>Negrito, itálico, sublinhado e tachado ficam no editor; o arquivo salvo contém só os caracteres</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Save the text as a file</source>
        <translation>Salvar o texto como arquivo</translation>
    </message>
    <message>
        <source>Document text</source>
        <translation>Texto do documento</translation>
    </message>
    <message>
        <source>Type your text here</source>
        <translation>Digite seu texto aqui</translation>
    </message>
    <message>
        <source>Replaced 1 match</source>
        <translation>1 correspondência substituída</translation>
    </message>
    <message numerus="yes">
        <source>Replaced %n matches</source>
        <translation><numerusform>%n correspondência substituída</numerusform><numerusform>%n correspondências substituídas</numerusform></translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Salvo em %1</translation>
    </message>
    <message>
        <source>Zoom %1%</source>
        <translation>Zoom %1%</translation>
    </message>
    <message>
        <source>%1 — the file holds the text alone: bold, italic, underline and strikethrough were not written</source>
        <translation>%1 — o arquivo contém só o texto: negrito, itálico, sublinhado e tachado não foram gravados</translation>
    </message>
    <message>
        <source>Reopen %1 as %2?</source>
        <translation>Reabrir %1 como %2?</translation>
    </message>
    <message>
        <source>The file is read again from the disk: the changes made since it was last saved are lost.</source>
        <translation>O arquivo é lido novamente do disco: as alterações feitas desde a última vez que foi salvo são perdidas.</translation>
    </message>
    <message>
        <source>Reopen</source>
        <translation>Reabrir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The editor was opened with a value of type %1 where it takes a text; it starts empty</source>
        <translation>O editor foi aberto com um valor do tipo %1, mas espera um texto; ele começa vazio</translation>
    </message>
    <message>
        <source>%1 (before an unfinished save)</source>
        <translation>%1 (antes de um salvamento não concluído)</translation>
    </message>
    <message>
        <source>%1 (recovered)</source>
        <translation>%1 (recuperado)</translation>
    </message>
    <message>
        <source>Recovered the unsaved changes of %1, as they were at %2</source>
        <translation>As alterações não salvas de %1 foram recuperadas, como estavam às %2</translation>
    </message>
    <message>
        <source>Recovered the text %1 held before a save that did not finish; it is a separate document</source>
        <translation>O texto que %1 tinha antes de um salvamento não concluído foi recuperado; ele é um documento separado</translation>
    </message>
    <message>
        <source>Recovered an unsaved document, as it was at %1</source>
        <translation>Um documento não salvo foi recuperado, como estava às %1</translation>
    </message>
    <message>
        <source>Recovered %1 as a separate document: the file has changed on disk since %2</source>
        <translation>%1 foi recuperado como documento separado: o arquivo mudou no disco desde %2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Modifications will not be saved.</source>
        <translation>As modificações não serão salvas.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>Exportado para %1</translation>
    </message>
    <message>
        <source>Loading… %1 % — the text can be changed once it is all in</source>
        <translation>Carregando… %1% — o texto poderá ser alterado quando estiver todo carregado</translation>
    </message>
</context>
<context>
    <name>UnsavedDocumentsDialog</name>
    <message numerus="yes">
        <source>Save the changes to %n documents before closing?</source>
        <translation><numerusform>Salvar as alterações em %n documento antes de fechar?</numerusform><numerusform>Salvar as alterações em %n documentos antes de fechar?</numerusform></translation>
    </message>
    <message>
        <source>Choose the documents to save. If you don't save, their changes will be lost.</source>
        <translation>Escolha os documentos a salvar. Se você não salvar, as alterações deles serão perdidas.</translation>
    </message>
    <message>
        <source>Save selected</source>
        <translation>Salvar os selecionados</translation>
    </message>
    <message>
        <source>Close without saving</source>
        <translation>Fechar sem salvar</translation>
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
        <translation>Atualizações</translation>
    </message>
    <message>
        <source>Page content</source>
        <translation>Conteúdo da página</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu</source>
        <translation>Voltar ao menu principal</translation>
    </message>
    <message>
        <source>Back to the main menu (Esc)</source>
        <translation>Voltar ao menu principal (Esc)</translation>
    </message>
    <message>
        <source>&amp;About Orvel</source>
        <translation>&amp;Sobre o Orvel</translation>
    </message>
    <message>
        <source>About Orvel</source>
        <translation>Sobre o Orvel</translation>
    </message>
    <message>
        <source>Version and information (Alt+A)</source>
        <translation>Versão e informações (Alt+S)</translation>
    </message>
    <message>
        <source>This is Orvel 2.5. Orvel does not check for updates by itself and never goes online on its own: new versions, the source code and the release notes are published on the project's web page.</source>
        <translation>Este é o Orvel 2.5. O Orvel não procura atualizações sozinho e nunca se conecta à internet por conta própria: as novas versões, o código-fonte e as notas de lançamento são publicados na página web do projeto.</translation>
    </message>
    <message>
        <source>Open the &amp;project page</source>
        <translation>Abrir a página do &amp;projeto</translation>
    </message>
    <message>
        <source>Open the project page in the browser</source>
        <translation>Abrir a página do projeto no navegador</translation>
    </message>
    <message>
        <source>Opens the project's web page in your browser (Alt+P)</source>
        <translation>Abre a página web do projeto no seu navegador (Alt+P)</translation>
    </message>
    <message>
        <source>No automatic update check</source>
        <translation>Sem verificação automática</translation>
    </message>
    <message>
        <source>No automatic update check (information, not a button)</source>
        <translation>Sem verificação automática de atualizações (informação, não é um botão)</translation>
    </message>
    <message>
        <source>Orvel does not check for updates by itself</source>
        <translation>O Orvel não procura atualizações sozinho</translation>
    </message>
</context>
<context>
    <name>WordDocumentImport</name>
    <message>
        <source>Import Word document</source>
        <translation>Importar documento do Word</translation>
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
        <translation>Este documento do Word não tem parte de texto principal</translation>
    </message>
</context>
<context>
    <name>WordText</name>
    <message>
        <source>the file is larger than 2,147,483,647 bytes and cannot be held in one array (size overflow)</source>
        <translation>o arquivo tem mais de 2.147.483.647 bytes e não cabe em um único vetor (estouro de tamanho)</translation>
    </message>
    <message>
        <source>Cannot read the Word document '%1': %2</source>
        <translation>Não é possível ler o documento do Word “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot clean the text: %1</source>
        <translation>Não é possível limpar o texto: %1</translation>
    </message>
</context>
</TS>