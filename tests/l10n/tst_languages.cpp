// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's language chooses the translation: each shipped language loads, with Qt's own,
// from the languages a locale prefers; English, or a language Orvel does not have, keeps the
// program's English.
#include "support/QtTestMain.h"

#include "platform/shell/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

namespace {

QString save() { return QCoreApplication::translate("EditorMenu", "Save"); }
// A standard button of Qt's own dialogs, from qtbase's catalogue.
QString qtCancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

} // namespace

class LanguagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { platform::Translations::uninstall(); }

    void theLocaleChoosesTheTranslation_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("saveIn");
        QTest::addColumn<QString>("cancelIn");
        QTest::newRow("German") << "de_DE" << "de" << QString::fromUtf8("Speichern") << "Abbrechen";
        QTest::newRow("Austrian German") << "de_AT" << "de" << QString::fromUtf8("Speichern") << "Abbrechen";
        QTest::newRow("French") << "fr_FR" << "fr" << QString::fromUtf8("Enregistrer") << "Annuler";
        QTest::newRow("Canadian French") << "fr_CA" << "fr" << QString::fromUtf8("Enregistrer") << "Annuler";
        QTest::newRow("Spanish") << "es_ES" << "es" << QString::fromUtf8("Guardar") << "Cancelar";
        QTest::newRow("Mexican Spanish") << "es_MX" << "es" << QString::fromUtf8("Guardar") << "Cancelar";
        QTest::newRow("Brazilian Portuguese") << "pt_BR" << "pt_BR" << QString::fromUtf8("Salvar") << "Cancelar";
        QTest::newRow("English") << "en_US" << "" << "Save" << "Cancel";
        QTest::newRow("British English") << "en_GB" << "" << "Save" << "Cancel";
        QTest::newRow("C") << "C" << "" << "Save" << "Cancel";
        QTest::newRow("Japanese, not shipped") << "ja_JP" << "" << "Save" << "Cancel";
        // European Portuguese is not Brazilian: it stays English rather than take the other's words.
        QTest::newRow("European Portuguese, not shipped") << "pt_PT" << "" << "Save" << "Cancel";
    }
    void theLocaleChoosesTheTranslation()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QFETCH(QString, saveIn);
        QFETCH(QString, cancelIn);
        QCOMPARE(platform::Translations::install(QStringLiteral("orvel"), QLocale(locale).uiLanguages()), language);
        QCOMPARE(save(), saveIn);
        QCOMPARE(qtCancel(), cancelIn);
    }

    // The desktop's list is read in order: the first language Orvel has wins, and English before
    // it means English.
    void theFirstLanguageOrvelHasWins_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("language");
        QTest::newRow("unknown, then French") << QStringList { QStringLiteral("ja"), QStringLiteral("fr-FR"), QStringLiteral("de") } << "fr";
        QTest::newRow("English, then German") << QStringList { QStringLiteral("en-US"), QStringLiteral("de-DE") } << "";
        QTest::newRow("nothing") << QStringList {} << "";
    }
    void theFirstLanguageOrvelHasWins()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, language);
        QCOMPARE(platform::Translations::install(QStringLiteral("orvel"), languages), language);
    }

    // Plural forms go through %n, in each language's own rule.
    void pluralsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << "en" << 5 << "5 matches";
        QTest::newRow("German") << "de" << 5 << "5 Treffer";
        QTest::newRow("French") << "fr" << 5 << QString::fromUtf8("5 résultats");
        QTest::newRow("Spanish") << "es" << 5 << "5 coincidencias";
        QTest::newRow("Portuguese") << "pt_BR" << 5 << QString::fromUtf8("5 correspondências");
    }
    void pluralsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, text);
        platform::Translations::install(QStringLiteral("orvel"), { language });
        QCOMPARE(QCoreApplication::translate("FindBar", "%n matches", nullptr, count), text);
    }

    // Uninstalling gives the English back.
    void uninstallingGivesTheEnglishBack()
    {
        QCOMPARE(platform::Translations::install(QStringLiteral("orvel"), { QStringLiteral("de") }), QStringLiteral("de"));
        QVERIFY(save() != QStringLiteral("Save"));
        platform::Translations::uninstall();
        QCOMPARE(save(), QStringLiteral("Save"));
        QCOMPARE(qtCancel(), QStringLiteral("Cancel"));
    }

    // The program's start reads the desktop's locale (LANG, LC_ALL, LANGUAGE) through
    // QLocale::system(); ctest runs this once per shipped language with that language's LANG.
    void theDesktopsLocaleChoosesTheLanguage()
    {
        const QString expected = qEnvironmentVariable("ORVEL_EXPECTED_LANGUAGE");
        QCOMPARE(platform::Translations::install(QStringLiteral("orvel"), QLocale::system().uiLanguages()), expected);
    }
};

ORVEL_TEST_MAIN(LanguagesTest)
#include "tst_languages.moc"
