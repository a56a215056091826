/*
 * Picks the program's language and keeps it in force for the lifetime of a CTranslations. Its
 * constructor records the choice in g_spoken, sets the default locale and installs a translator;
 * the destructor puts the earlier language and locale back. Instances that overlap must therefore
 * end in reverse order of creation.
 */
#include "language.h"

#include "viewsettings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace {

Language g_spoken = Language::Chinese;

} // namespace

std::optional<Language> LanguageFromCode(const QString& code) {
    if (code == QLatin1String("zh"))
        return Language::Chinese;
    if (code == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

QString LanguageCode(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("zh");
}

Language SystemLanguage() {
    return QLocale::system().language() == QLocale::English ? Language::English : Language::Chinese;
}

Language ChooseLanguage(std::optional<Language> commandLine) {
    if (commandLine)
        return *commandLine;
    return StoredLanguage().value_or(SystemLanguage());
}

Language SpokenLanguage() { return g_spoken; }

// The initialisers save the old language and default locale before the body overwrites both.
CTranslations::CTranslations(Language language) : m_before(g_spoken), m_locale(QLocale()) {
    Q_INIT_RESOURCE(translations);
    g_spoken = language;
    const QLocale locale = language == Language::English
                               ? QLocale(QLocale::English, QLocale::UnitedStates)
                               : QLocale(QLocale::Chinese, QLocale::China);
    // When the languages agree, the system's regional formats are kept: English on an en_GB system
    // stays en_GB, on a zh_CN one it becomes en_US.
    if (QLocale::system().language() != locale.language())
        QLocale::setDefault(locale);
    else
        QLocale::setDefault(QLocale::system());
    if (language == Language::English) {
        // Qt speaks English by itself.
        m_loaded = m_program.load(QStringLiteral(":/i18n/triq_en.qm"));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_program);
    } else if (m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&m_qt);
    }
}

CTranslations::~CTranslations() {
    // At most one of the two was installed; removing the other has no effect.
    QCoreApplication::removeTranslator(&m_program);
    QCoreApplication::removeTranslator(&m_qt);
    QLocale::setDefault(m_locale);
    g_spoken = m_before;
}
