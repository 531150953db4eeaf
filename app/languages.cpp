#include "app/languages.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace app {

namespace {
// The languages the locale asks for, most wanted first, as two-letter names ("pt-BR" and "pt_BR" as "pt").
QStringList languagesOf(const QLocale &locale)
{
    QStringList languages;
    for (const QString &name : locale.uiLanguages()) {
        const QString language = name.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (!language.isEmpty() && !languages.contains(language))
            languages << language;
    }
    return languages;
}
} // namespace

QString installTranslations(QCoreApplication &application, const QLocale &locale)
{
    for (const QString &language : languagesOf(locale)) {
        // English is the language the texts are written in.
        if (language == u"en" || language == u"c")
            return {};
        auto own = std::make_unique<QTranslator>(&application);
        if (!own->load(QStringLiteral(":/translations/quillory_") + language + QStringLiteral(".qm")))
            continue;
        application.installTranslator(own.release());
        // The toolkit's own: its boxes and dialogs, and the web view's menus.
        for (const QString &catalogue : {QStringLiteral("qtbase_"), QStringLiteral("qtwebengine_")}) {
            auto toolkit = std::make_unique<QTranslator>(&application);
            if (toolkit->load(catalogue + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                application.installTranslator(toolkit.release());
        }
        return language;
    }
    return {};
}

QString manualAddress(const QLocale &locale)
{
    for (const QString &language : languagesOf(locale)) {
        if (language == u"en" || language == u"c")
            break;
        const QString name = QStringLiteral(":/help/manual_") + language + QStringLiteral(".html");
        if (QFile::exists(name))
            return QStringLiteral("qrc") + name;
    }
    return QStringLiteral("qrc:/help/manual.html");
}

} // namespace app
