// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-docx2txt in the user's language: the locale chooses it as for any program (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG), a locale the tool has no catalogue for gives today's English.

#include "ProcessRunner.h"
#include "ToolFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orvel::docx::fixtures;

// What the tool says in one language; English is the source text itself.
struct Language {
    std::string help;          // the first line of --help
    std::string unknownOption; // the whole line for --frob
    std::string noOperand;     // the whole line for no document at all
    std::string cannotOpen;    // the tool's own words for a document it cannot open
};

const Language english{"Usage: orvel-docx2txt [OPTION...] FILE [OUT]",
                       "orvel-docx2txt: unknown option '--frob' (try --help)\n",
                       "orvel-docx2txt: usage: orvel-docx2txt FILE [OUT] (try --help)\n", "cannot open"};
const Language german{"Aufruf: orvel-docx2txt [OPTION…] DATEI [AUSGABE]",
                      "orvel-docx2txt: unbekannte Option „--frob“ (siehe --help)\n",
                      "orvel-docx2txt: Aufruf: orvel-docx2txt DATEI [AUSGABE] (siehe --help)\n",
                      "kann nicht geöffnet werden"};
const Language french{"Utilisation : orvel-docx2txt [OPTION…] FICHIER [SORTIE]",
                      "orvel-docx2txt: option inconnue «\u00a0--frob\u00a0» (voir --help)\n",
                      "orvel-docx2txt: utilisation : orvel-docx2txt FICHIER [SORTIE] (voir --help)\n",
                      "impossible d’ouvrir"};
const Language spanish{"Uso: orvel-docx2txt [OPCIÓN…] ARCHIVO [SALIDA]",
                       "orvel-docx2txt: opción desconocida «--frob» (pruebe --help)\n",
                       "orvel-docx2txt: uso: orvel-docx2txt ARCHIVO [SALIDA] (pruebe --help)\n", "no se puede abrir"};
const Language brazilian{"Uso: orvel-docx2txt [OPÇÃO…] ARQUIVO [SAÍDA]",
                         "orvel-docx2txt: opção desconhecida “--frob” (tente --help)\n",
                         "orvel-docx2txt: uso: orvel-docx2txt ARQUIVO [SAÍDA] (tente --help)\n",
                         "não é possível abrir"};

// Where the locales come from: the ones the build made (LOCPATH), the machine's own, or nowhere
// (only C and POSIX, which every program has).
enum class Locales { Built, Machine, None };

// The English help, byte for byte as the tool has always written it.
const char* const englishHelp = R"help(Usage: orvel-docx2txt [OPTION...] FILE [OUT]
       orvel-docx2txt [OPTION...] -d DIR FILE...
Write the text of the Word document FILE (.docx) as UTF-8 to OUT, or to standard output
when OUT is '-' or absent. FILE '-' reads the document from standard input.

The text is readable: paragraphs end with a line feed, tabs and breaks inside runs become
tabs and line feeds, and each text box is read once. List paragraphs start with their
number or bullet and a tab, indented two spaces a level; a table row is one line of its
cells separated by tabs. Tracked changes are shown accepted. Characters XML does not allow
are removed.

  -d, --output-dir DIR  convert every FILE to DIR/NAME.txt, NAME being FILE's name without
                        .docx; several documents at once on all processors, going on past
                        failures; a progress line on a terminal
      --joined          write the text of every w:t element joined with nothing in between
                        (no line breaks), as the editor's Word routine gives it
      --headers         write the headers before the text and the footers after it
      --notes           write the footnotes and endnotes after the text, each after its
                        number, and mark them in the text as [1] (endnotes [i])
      --comments        write the comments after the text as [comment N, AUTHOR] text,
                        and mark them in the text as [N]
      --changes=VIEW    show tracked changes accepted (VIEW 'accept', the default) or as
                        before them ('reject')
      --json            write one JSON object per document: metadata, paragraphs with
                        style, heading level, list label and runs, tables as rows of
                        cells; with -d, DIR/NAME.json. Without word/document.xml
                        the object's "missingMainPart" holds the text of exit
                        status 3
      --force           replace OUT even when it is not a text file this tool could have
                        written (a Word document, a binary file) or is a device
  -h, --help            show this help and exit
      --version         show the version and exit

OUT is never changed in place: the text goes to a new file in OUT's folder, which then
replaces OUT (through symbolic links, at the file they point to). OUT is refused when it
is FILE itself, a folder, or (without --force) not a text file.

The text is written as it is read, in the same memory whatever the document's size.
Standard output gets nothing before a first megabyte of text or the document's end.

Exit status: 0 with the text; 3 when the document has no word/document.xml, in which case
the text "Impossible de lire le document (document.xml introuvable)." is written instead;
1 on any error, reported in one line on standard error, with nothing written (but for the
start of a large text on standard output, which the line then says is incomplete); 2 for a
wrong command line. With -d, the worst status of all the documents. A part asked for that
is missing or damaged is skipped with a warning on standard error; the text is still
written.
)help";

struct Case {
    const char* name;
    std::vector<std::string> environment; // set over LANG=C.UTF-8 and nothing else
    const Language* language;
    Locales locales = Locales::Built;
};

const Case cases[] = {
    {"germanDesktop", {"LANG=de_DE.UTF-8"}, &german},
    {"austrianDesktopGetsGerman", {"LANG=de_AT.UTF-8"}, &german},
    {"frenchDesktop", {"LANG=fr_FR.UTF-8"}, &french},
    {"spanishDesktop", {"LANG=es_ES.UTF-8"}, &spanish},
    {"brazilianDesktop", {"LANG=pt_BR.UTF-8"}, &brazilian},
    {"lcAllOverLang", {"LANG=de_DE.UTF-8", "LC_ALL=fr_FR.UTF-8"}, &french},
    {"lcMessagesOverLang", {"LANG=de_DE.UTF-8", "LC_MESSAGES=es_ES.UTF-8"}, &spanish},
    {"languageListsTheFirstShippedLanguage", {"LANG=de_DE.UTF-8", "LANGUAGE=ja:pt_BR:fr"}, &brazilian},
    {"languageListingEnglishFirst", {"LANG=de_DE.UTF-8", "LANGUAGE=en:de"}, &english},
    {"portugalIsNotBrazil", {"LANG=pt_PT.UTF-8"}, &english},
    {"unshippedLanguage", {"LANG=ja_JP.UTF-8"}, &english},
    {"americanEnglish", {"LANG=en_US.UTF-8"}, &english},
    {"cLocale", {"LANG=C"}, &english, Locales::None},
    {"posixLocale", {"LANG=POSIX"}, &english, Locales::None},
    {"cUtf8", {"LANG=C.UTF-8"}, &english, Locales::Machine},
    // POSIX fixes the C locale's messages: LANGUAGE does not change them.
    {"languageIgnoredUnderC", {"LC_ALL=C", "LANGUAGE=de"}, &english, Locales::None},
    // A locale that is not there is the C locale, as for every program.
    {"missingLocale", {"LANG=de_DE.UTF-8"}, &english, Locales::None},
};

// The row's name in the test's listing.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class ToolLanguage : public ToolFolder, public ::testing::WithParamInterface<Case> {
protected:
    ProcessResult run(const std::vector<std::string>& args) const
    {
        const Case& c = GetParam();
        // An empty LOCPATH is the machine's locales; a folder without any, none but C and POSIX.
        const std::string locales = c.locales == Locales::Built   ? ORVEL_TEST_LOCALES
                                    : c.locales == Locales::None ? dir.string()
                                                                 : "";
        std::vector<std::string> environment = {"LANG=C.UTF-8", "LC_ALL=", "LC_MESSAGES=", "LANGUAGE=",
                                                "LOCPATH=" + locales};
        for (const std::string& set : c.environment) {
            const std::string name = set.substr(0, set.find('='));
            std::erase_if(environment, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
            environment.push_back(set);
        }
        return runProcess(toolPath, args, 60, "/dev/null", environment);
    }

    void SetUp() override
    {
        ToolFolder::SetUp();
        if (GetParam().locales == Locales::Built && !fs::exists(fs::path(ORVEL_TEST_LOCALES) / "de_DE.UTF-8" / "LC_CTYPE"))
            GTEST_SKIP() << "the build made no locales (localedef and the package locales are needed)";
    }
};

TEST_P(ToolLanguage, helpIsInTheLocalesLanguageWithEveryOption)
{
    const Language& language = *GetParam().language;
    const ProcessResult r = run({"--help"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), language.help);
    if (&language == &english) {
        // Byte for byte the English the tool has always written.
        EXPECT_EQ(r.out, englishHelp);
        return;
    }
    for (const char* item : {"-d, --output-dir", "--joined", "--headers", "--notes", "--comments", "--changes=",
                             "--json", "--force", "-h, --help", "--version", "'accept'", "'reject'", "missingMainPart",
                             "[comment N, AUTHOR]", "Impossible de lire le document (document.xml introuvable)."}) {
        // The translations quote 'accept' and 'reject' in their own marks.
        const std::string wanted = item[0] == '\'' ? std::string(item + 1, std::strlen(item) - 2) : item;
        EXPECT_NE(r.out.find(wanted), std::string::npos) << wanted;
    }
    EXPECT_EQ(r.out.find("Write the text"), std::string::npos) << "English left in the help";
}

TEST_P(ToolLanguage, usageErrorsAreInTheLocalesLanguage)
{
    const Language& language = *GetParam().language;
    ProcessResult r = run({"--frob", path("a.docx")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, language.unknownOption);

    r = run({});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, language.noOperand);
}

TEST_P(ToolLanguage, failureLineNamesTheFileInTheLocalesLanguage)
{
    const Language& language = *GetParam().language;
    const ProcessResult r = run({path("absent.docx")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    // The system's own reason follows (strerror, in the system's language where it has one).
    const std::string prefix = "orvel-docx2txt: " + path("absent.docx") + ": " + language.cannotOpen + ": ";
    EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Locales, ToolLanguage, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
