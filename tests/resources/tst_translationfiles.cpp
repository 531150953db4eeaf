#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// The translations as the build takes them: every text translated, and each translation keeps what the program
// puts into it or reads out of it.
class tst_TranslationFiles : public QObject
{
    Q_OBJECT

private slots:
    void everyTextTranslatedAndTrue_data();
    void everyTextTranslatedAndTrue();
    void everyTextOfTheSourcesIsInTheFiles();
};

namespace {
struct Message
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "obsolete", "vanished" or nothing
};

// An element's text, with the characters the files keep as <byte value="xd"/> (a carriage return) put back.
QString readText(QXmlStreamReader &xml)
{
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == u"byte")
            text += QChar(xml.attributes().value(QStringLiteral("value")).mid(1).toUInt(nullptr, 16));
        else if (xml.isEndElement() && xml.name() != u"byte")
            break;
    }
    return text;
}

std::vector<Message> readMessages(const QString &path, QString *language)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"TS") {
            *language = xml.attributes().value(QStringLiteral("language")).toString();
        } else if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.push_back({context, {}, {}, {}});
        } else if (xml.name() == u"source" && !messages.empty()) {
            messages.back().source = readText(xml);
        } else if (xml.name() == u"translation" && !messages.empty()) {
            messages.back().type = xml.attributes().value(QStringLiteral("type")).toString();
            messages.back().translation = readText(xml);
        }
    }
    return xml.hasError() ? std::vector<Message>{} : messages;
}

// %1 to %9 as a set: a translation may put them in its own order.
QSet<QString> placeholders(const QString &text)
{
    QSet<QString> found;
    static const QRegularExpression number(QStringLiteral("%[1-9]"));
    for (const QRegularExpressionMatch &match : number.globalMatch(text))
        found.insert(match.captured());
    return found;
}

int accessKeys(QString text)
{
    return int(text.replace(QStringLiteral("&&"), QString()).count(u'&'));
}

// A file chooser's filter: "name|patterns|name|patterns"; the patterns as they are.
QStringList patterns(const QString &text)
{
    const QStringList parts = text.split(u'|');
    QStringList result;
    for (qsizetype k = 1; k < parts.size(); k += 2)
        result << parts[k];
    return result;
}
} // namespace

void tst_TranslationFiles::everyTextTranslatedAndTrue_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(QUILLORY_TRANSLATIONS));
    for (const char *name : {"quillory_de.ts", "quillory_es.ts", "quillory_fr.ts", "quillory_it.ts"})
        QTest::newRow(name) << folder.filePath(QString::fromLatin1(name));
}

void tst_TranslationFiles::everyTextTranslatedAndTrue()
{
    QFETCH(QString, path);
    QString language;
    const std::vector<Message> messages = readMessages(path, &language);
    QVERIFY2(!messages.empty(), qPrintable(path));
    QCOMPARE(language, QFileInfo(path).completeBaseName().section(u'_', 1));
    for (const Message &message : messages) {
        const QByteArray where = (message.context + u'|' + message.source).toUtf8();
        QVERIFY2(message.type.isEmpty(), QByteArray(where + " is " + message.type.toUtf8()).constData());
        QVERIFY2(!message.translation.isEmpty(), where);
        QVERIFY2(placeholders(message.translation) == placeholders(message.source), where);
        QVERIFY2(accessKeys(message.translation) == accessKeys(message.source), where);
        // The keys shown after a menu item's tab, the line breaks of a box and a filter's patterns stay.
        QVERIFY2(message.translation.section(u'\t', 1) == message.source.section(u'\t', 1), where);
        QVERIFY2(message.translation.count(u'\n') == message.source.count(u'\n'), where);
        QVERIFY2(message.translation.count(u'\r') == message.source.count(u'\r'), where);
        QVERIFY2(patterns(message.translation) == patterns(message.source), where);
        QVERIFY2(message.translation.endsWith(u' ') == message.source.endsWith(u' '), where);
    }
}

// A text added to the program or changed in it and not yet in the translations would show in English.
void tst_TranslationFiles::everyTextOfTheSourcesIsInTheFiles()
{
    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("now.ts"));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(QUILLORY_SOURCE_DIR));
    lupdate.start(QStringLiteral(QUILLORY_LUPDATE),
                  {"-silent", "-locations", "none", "-I", ".", "app", "base", "exchange", "online", "outline", "page",
                   "search", "store", "-ts", made});
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);
    QString language;
    QSet<QString> now;
    for (const Message &message : readMessages(made, &language))
        now.insert(message.context + u'|' + message.source);
    QVERIFY(!now.isEmpty());
    const QDir folder(QStringLiteral(QUILLORY_TRANSLATIONS));
    for (const char *name : {"quillory_de.ts", "quillory_es.ts", "quillory_fr.ts", "quillory_it.ts"}) {
        QSet<QString> kept;
        for (const Message &message : readMessages(folder.filePath(QString::fromLatin1(name)), &language))
            kept.insert(message.context + u'|' + message.source);
        // Run scripts/update-translations, then translate what it marks unfinished.
        QVERIFY2(now - kept == QSet<QString>(), qPrintable(QStringList((now - kept).values()).join(u'\n')));
        QVERIFY2(kept - now == QSet<QString>(), qPrintable(QStringList((kept - now).values()).join(u'\n')));
    }
}

QTEST_APPLESS_MAIN(tst_TranslationFiles)
#include "tst_translationfiles.moc"
