// The language the program speaks: English on a system whose locale is English, Chinese on any
// other, unless `--lang zh|en` or the choice of 查看 → 语言 (kept in the settings) says
// otherwise. Chinese is the texts' own language; English comes from the translation compiled
// into the program (i18n/triq_en.ts), and Qt's own dialogs follow with Qt's translations.
// The batch mode, the file formats and the text form speak Chinese in every language.
#pragma once

#include "commands/language.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <optional>

// "zh" or "en", the names --lang and the settings use; nothing for any other.
std::optional<Language> LanguageFromCode(const QString& code);
QString LanguageCode(Language language);

// English when the system's locale is English, else Chinese.
Language SystemLanguage();
// The language given on the command line, else the one chosen in the menu, else the system's.
Language ChooseLanguage(std::optional<Language> commandLine);
// The language the program speaks since its translations were installed (Chinese before).
Language SpokenLanguage();

// The program's and Qt's translations for one language, installed into the application while
// this lives (there must be a QCoreApplication). The default locale follows the language where
// the system's speaks another, so that dates and Qt's dialogs match.
class CTranslations {
public:
    explicit CTranslations(Language language);
    ~CTranslations();
    CTranslations(const CTranslations&) = delete;
    CTranslations& operator=(const CTranslations&) = delete;

    // True when the program's English translation was there to load (it is compiled in).
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_program;
    QTranslator m_qt;
    bool m_loaded = true;
    Language m_before; // what was spoken, and the default locale, before
    QLocale m_locale;
};
