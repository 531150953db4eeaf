#include "exchange/exportnotes.h"

#include "base/colors.h"
#include "base/notetext.h"
#include "store/textarena.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <map>
#include <optional>
#include <set>

namespace exchange {

namespace {

// Progress is told every so many notes: a dialog that repaints at each of 100 000 would take longer than the work.
constexpr qsizetype progressStep = 256;

bool tell(const Progress &progress, qsizetype done, qsizetype total)
{
    return !progress || (done % progressStep != 0 && done != total) || progress(done, total);
}

// Writes the bytes whole, or says it failed: the flush is checked, so a full disk is no silent short file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size() && file.flush() &&
           file.error() == QFile::NoError;
}

bool isHtml(const QByteArray &text)
{
    // The first line decides; no need to decode a big note whole.
    return base::noteKind(QByteArrayView(text)) == base::NoteKind::Html;
}

} // namespace

std::vector<store::NewNote> notesOf(store::Notebook &notebook, int root)
{
    const OutlineModel &model = notebook.model();
    const int count = notebook.count();
    int first = 0;
    int end = count;
    int top = 0;
    if (root >= 0 && root < count) {
        first = root;
        top = model.level(root);
        for (end = root + 1; end < count && model.level(end) > top;)
            ++end;
    }
    const auto stamps = notebook.stamps();
    std::vector<store::NewNote> notes;
    notes.reserve(size_t(end - first));
    for (int p = first; p < end; ++p) {
        const NoteRecord &record = notebook.note(p);
        store::NewNote note{model.text(p),       model.level(p) - top, record.Full_Text,   record.Color_Title,
                            record.Icon_Number, record.Color_FG,      record.Color_BG};
        if (const auto stamp = stamps.find(record.ID); record.hasRow && stamp != stamps.end())
            std::tie(note.created, note.modified) = stamp->second;
        note.expanded = model.isExpanded(p);
        notes.push_back(std::move(note));
    }
    return notes;
}

QString safeName(const QString &title)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    name.reserve(title.size());
    for (const QChar c : title)
        name += c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c) ? QChar(u'_') : c;
    constexpr qsizetype longest = 80;
    if (name.size() > longest)
        name.truncate(name.at(longest - 1).isHighSurrogate() ? longest - 1 : longest);
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    return name;
}

Written exportToFolders(const std::vector<store::NewNote> &notes, const QString &target, const Progress &progress,
                        QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return Written::Failed;
    };
    const QFileInfo info(target);
    if (info.exists() &&
        !(info.isDir() && QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)))
        return fail(QCoreApplication::translate("Export", "The folder exists and is not empty: %1").arg(target));
    QTemporaryDir partial(info.absoluteDir().filePath(info.fileName() + QStringLiteral(".partial-XXXXXX")));
    if (!partial.isValid())
        return fail(QCoreApplication::translate("Export", "Can't make a folder beside %1").arg(target));

    // Each note's parent (-1: the top), its number among its siblings and how many siblings there are.
    const qsizetype n = qsizetype(notes.size());
    std::vector<qsizetype> parent(size_t(n), -1);
    std::vector<int> number(size_t(n), 0);
    std::vector<int> children(size_t(n) + 1, 0); // [0] counts the top notes
    std::vector<qsizetype> open;
    for (qsizetype k = 0; k < n; ++k) {
        while (!open.empty() && notes[size_t(open.back())].depth >= notes[size_t(k)].depth)
            open.pop_back();
        parent[size_t(k)] = open.empty() ? -1 : open.back();
        number[size_t(k)] = ++children[size_t(parent[size_t(k)] + 1)];
        open.push_back(k);
    }
    // Where each note's sub-notes go, as a path below the tree's folder.
    std::vector<QString> folder(static_cast<size_t>(n));
    const QDir root(partial.path());
    // The index is written an entry at a time (one a line), so its size never adds to the memory.
    QFile index(root.filePath(indexFileName));
    const auto indexFailed = [&] {
        return fail(QCoreApplication::translate("Export", "Can't write %1").arg(QDir(target).filePath(indexFileName)));
    };
    if (!index.open(QIODevice::WriteOnly | QIODevice::NewOnly) || index.write("{\"format\": 1, \"notes\": [\n") < 0)
        return indexFailed();
    for (qsizetype k = 0; k < n; ++k) {
        const store::NewNote &note = notes[size_t(k)];
        const qsizetype up = parent[size_t(k)];
        const int siblings = children[size_t(up + 1)];
        const int width = std::max(3, int(QString::number(siblings).size()));
        const QString title = safeName(note.title);
        const QString base = QStringLiteral("%1").arg(number[size_t(k)], width, 10, QChar(u'0')) +
                             (title.isEmpty() ? QString() : u' ' + title);
        const QString where = up < 0 ? QString() : folder[size_t(up)] + u'/';
        const QString file = where + base + (isHtml(note.text) ? QStringLiteral(".html") : QStringLiteral(".md"));
        if (!writeFile(root.filePath(file), note.text))
            return fail(QCoreApplication::translate("Export", "Can't write %1").arg(QDir(target).filePath(file)));
        if (k + 1 < n && notes[size_t(k) + 1].depth > note.depth) {
            folder[size_t(k)] = where + base;
            if (!root.mkdir(folder[size_t(k)]))
                return fail(QCoreApplication::translate("Export", "Can't make %1")
                                .arg(QDir(target).filePath(folder[size_t(k)])));
        }
        QJsonObject entry{{QStringLiteral("file"), file},
                          {QStringLiteral("title"), note.title},
                          {QStringLiteral("depth"), note.depth}};
        for (const IndexLook &look : indexLooks) {
            if (const std::optional<int> value = note.*look.value)
                entry.insert(QLatin1String(look.name), *value);
        }
        for (const auto &[name, stamp] : {std::pair(QStringLiteral("created"), note.created),
                                          std::pair(QStringLiteral("modified"), note.modified)}) {
            if (!stamp.isEmpty())
                entry.insert(name, stamp);
        }
        if (note.expanded)
            entry.insert(QStringLiteral("expanded"), true);
        const QByteArray line =
            QJsonDocument(entry).toJson(QJsonDocument::Compact) + (k + 1 < n ? QByteArrayLiteral(",\n") : "\n");
        if (index.write(line) != line.size())
            return indexFailed();
        if (!tell(progress, k + 1, n))
            return Written::Cancelled;
    }
    if (index.write("]}\n") < 0 || !index.flush() || index.error() != QFile::NoError)
        return indexFailed();
    index.close();
    // An empty folder of the target's name gives way to the finished tree.
    if (info.exists() && !QDir().rmdir(target))
        return fail(QCoreApplication::translate("Export", "Can't replace %1").arg(target));
    if (!QDir().rename(partial.path(), target))
        return fail(QCoreApplication::translate("Export", "Can't name the folder %1").arg(target));
    partial.setAutoRemove(false);
    return Written::Done;
}

namespace {

QString pageTitle(const QString &heading)
{
    return heading.isEmpty() ? QStringLiteral("Notes") : heading;
}

// The icon number a note's picture is found by: its icon, or 0 for the default note image.
int iconNumberOf(const store::NewNote &note)
{
    return std::max(0, note.icon.value_or(0));
}

// A title as the outline shows it: in its colour, after its picture (how the picture is drawn is the caller's:
// a class of the page's style sheet, or an image of the document).
QString titleMarkup(const store::NewNote &note, const QString &picture)
{
    const int colour = note.titleColor.value_or(0);
    const QString title = note.title.toHtmlEscaped();
    return picture + (colour == 0 ? title
                                  : QStringLiteral("<span style=\"color:") + base::colorFromValue(colour).name() +
                                        QStringLiteral("\">") + title + QStringLiteral("</span>"));
}

// The page's pictures: one rule of its style sheet for each icon its notes use, the picture inlined once.
struct PagePictures
{
    QString style;
    bool shown = false;

    PagePictures(const std::vector<store::NewNote> &notes, const NoteIcons &icons)
    {
        if (!icons)
            return;
        std::set<int> used;
        for (const store::NewNote &note : notes)
            used.insert(iconNumberOf(note));
        style = QStringLiteral(".icon{display:inline-block;width:16px;height:16px;vertical-align:middle;"
                               "margin-right:4px;background-repeat:no-repeat}");
        for (const int number : used) {
            const QImage picture = icons(number);
            if (picture.isNull())
                continue;
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            style += QStringLiteral(".i%1{background-image:url(data:image/png;base64,").arg(number) +
                     QString::fromLatin1(png.toBase64()) + QStringLiteral(")}");
        }
        shown = true;
    }

    QString of(const store::NewNote &note) const
    {
        return shown ? QStringLiteral("<span class=\"icon i%1\"></span>").arg(iconNumberOf(note)) : QString();
    }
};

// The contents' lines, nested as the outline: each title a link to its note. Handed to put a part at a time
// (a part of some 64 K characters), so the contents of any number of notes pass through little memory.
bool putContents(const std::vector<store::NewNote> &notes, const PagePictures &pictures,
                 const std::function<bool(const QByteArray &)> &put)
{
    constexpr qsizetype partSize = 64 * 1024;
    QString piece = QStringLiteral("<nav><ul>\n");
    int depth = 0;
    for (size_t k = 0; k < notes.size(); ++k) {
        const int d = std::max(0, notes[k].depth);
        if (k > 0 && d > depth) {
            for (int i = depth; i < d; ++i)
                piece += QStringLiteral("<ul>");
        } else if (k > 0) {
            piece += QStringLiteral("</li>");
            for (int i = d; i < depth; ++i)
                piece += QStringLiteral("</ul></li>");
        }
        piece += QStringLiteral("\n<li><a href=\"#note-%1\">").arg(k) + titleMarkup(notes[k], pictures.of(notes[k])) +
                 QStringLiteral("</a>");
        depth = d;
        if (piece.size() >= partSize) {
            if (!put(piece.toUtf8()))
                return false;
            piece.clear();
        }
    }
    if (!notes.empty())
        piece += QStringLiteral("</li>");
    for (int i = 0; i < depth; ++i)
        piece += QStringLiteral("</ul></li>");
    return put((piece + QStringLiteral("\n</ul></nav>\n")).toUtf8());
}

// Where a note starts: its place, indented by its depth, and its title as a heading of that depth.
QString noteOpening(const store::NewNote &note, size_t k, const QString &picture)
{
    const int d = std::max(0, note.depth);
    const int level = std::min(2 + d, 6);
    return QStringLiteral("<div class=\"note\" id=\"note-%1\" style=\"margin-left:%2em\"><h%3>")
               .arg(k)
               .arg(d * 1.5)
               .arg(level) +
           titleMarkup(note, picture) + QStringLiteral("</h%1>\n").arg(level);
}

// A note's text as a page of inline notes shows it below the title: plain text as it is, an HTML note's body in
// the page. (A framed note's text goes out a slice at a time: putEscaped.)
QString inlineBody(const QString &text, bool html)
{
    if (!html)
        return QStringLiteral("<pre>") + text.toHtmlEscaped() + QStringLiteral("</pre>");
    // The body alone, when the note has one: the page has its own.
    const qsizetype open = text.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive);
    const qsizetype start = open < 0 ? text.indexOf(u'\n') + 1 : text.indexOf(u'>', open) + 1;
    const qsizetype close = text.lastIndexOf(QStringLiteral("</body"), -1, Qt::CaseInsensitive);
    return QStringLiteral("<div>") + text.mid(start, close > start ? close - start : -1) + QStringLiteral("</div>");
}

// The toolkit's layout reads line breaks of one kind only.
QString withNewlines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// A note's stored text (UTF-8) escaped for the page, handed to put a slice at a time; newlines: every line
// break made a newline. Slices end before a character's first byte (and never between a CR and its LF), so
// each decodes as it would in the whole text.
bool putEscaped(const QByteArray &text, bool newlines, const std::function<bool(const QByteArray &)> &put)
{
    constexpr qsizetype sliceSize = 256 * 1024;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = std::min(text.size(), from + sliceSize);
        while (to < text.size() && to > from + 1 &&
               ((uchar(text[to]) & 0xC0) == 0x80 || (text[to] == '\n' && text[to - 1] == '\r')))
            --to;
        QString slice = store::textFromUtf8(QByteArrayView(text).sliced(from, to - from));
        if (newlines)
            slice = withNewlines(std::move(slice));
        if (!put(slice.toHtmlEscaped().toUtf8()))
            return false;
        from = to;
    }
    return true;
}

// The page, handed to put a note at a time, so a page of any size passes through little memory; put says
// whether its part was taken.
Written writePage(const std::vector<store::NewNote> &notes, const QString &heading, HtmlNotes html,
                  const Progress &progress, const NoteIcons &icons, const std::function<bool(const QByteArray &)> &put)
{
    const QString title = pageTitle(heading);
    const PagePictures pictures(notes, icons);
    const QByteArray start =
        (QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + title.toHtmlEscaped() +
         QStringLiteral("</title>\n<style>body{font-family:sans-serif;margin:2em}pre{white-space:pre-wrap}"
                        "iframe{width:100%;height:24em;border:1px solid #bbb}div.note{margin-top:1.5em}") +
         pictures.style + QStringLiteral("</style></head>\n<body>\n<h1>") + title.toHtmlEscaped() +
         QStringLiteral("</h1>\n"))
            .toUtf8();
    if (!put(start) || !putContents(notes, pictures, put))
        return Written::Failed;
    for (size_t k = 0; k < notes.size(); ++k) {
        const store::NewNote &note = notes[k];
        const bool htmlNote = isHtml(note.text);
        bool whole = true;
        if (html == HtmlNotes::Inline && htmlNote) {
            // The body is found in the whole text.
            whole = put((noteOpening(note, k, pictures.of(note)) +
                         inlineBody(withNewlines(store::textFromUtf8(note.text)), true) + QStringLiteral("</div>\n"))
                            .toUtf8());
        } else {
            // A plain note, or an HTML note framed, escaped a slice at a time: a big note is never held
            // decoded and escaped whole.
            const QString opening = noteOpening(note, k, pictures.of(note));
            whole = put((opening + (htmlNote ? QStringLiteral("<iframe sandbox=\"\" srcdoc=\"")
                                            : QStringLiteral("<pre>")))
                            .toUtf8()) &&
                    putEscaped(note.text, html == HtmlNotes::Inline, put) &&
                    put(htmlNote ? "\"></iframe></div>\n" : "</pre></div>\n");
        }
        if (!whole)
            return Written::Failed;
        if (!tell(progress, qsizetype(k) + 1, qsizetype(notes.size())))
            return Written::Cancelled;
    }
    return put("</body></html>\n") ? Written::Done : Written::Failed;
}

// Writes the file whole or not at all.
bool saveWhole(QSaveFile &file)
{
    return file.flush() && file.error() == QFile::NoError && file.commit();
}

} // namespace

QByteArray htmlPage(const std::vector<store::NewNote> &notes, const QString &heading, HtmlNotes html,
                    const Progress &progress, const NoteIcons &icons)
{
    QByteArray page;
    const Written written = writePage(notes, heading, html, progress, icons, [&page](const QByteArray &part) {
        page += part;
        return true;
    });
    return written == Written::Done ? page : QByteArray();
}

Written exportToHtml(const std::vector<store::NewNote> &notes, const QString &heading, const QString &path,
                     const Progress &progress, const NoteIcons &icons)
{
    // Straight into the file, which takes the name only when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Written::Failed;
    const Written written = writePage(notes, heading, HtmlNotes::Framed, progress, icons,
                                      [&file](const QByteArray &part) { return file.write(part) == part.size(); });
    if (written != Written::Done)
        return written;
    return saveWhole(file) ? Written::Done : Written::Failed;
}

namespace {

// Lays documents one below another onto the pages of a PDF, each page filled before the next begins, a page break
// between two lines rather than through one. One document at a time is in memory, whatever the number of notes.
class PdfPages
{
public:
    explicit PdfPages(QPdfWriter &writer) : m_writer(writer)
    {
        // CSS pixels as a browser has them, so a picture's width in an HTML note means what it means there.
        m_writer.setResolution(96);
        m_writer.setPageSize(QPageSize(QPageSize::A4));
        m_writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        const QRect page = m_writer.pageLayout().paintRectPixels(m_writer.resolution());
        m_width = page.width();
        m_height = page.height();
        m_ok = m_painter.begin(&m_writer);
    }
    PdfPages(const PdfPages &) = delete;
    PdfPages &operator=(const PdfPages &) = delete;

    // A document for the page's width, laid out with the PDF's measures, with the note pictures it shows.
    std::unique_ptr<QTextDocument> document(const QString &html, const std::map<int, QImage> &pictures) const
    {
        auto document = std::make_unique<QTextDocument>();
        for (const auto &[number, picture] : pictures)
            document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("icon:%1").arg(number)), picture);
        document->documentLayout()->setPaintDevice(&m_writer);
        document->setUseDesignMetrics(true);
        document->setDocumentMargin(0);
        document->setDefaultStyleSheet(QStringLiteral("pre{white-space:pre-wrap}"));
        document->setTextWidth(m_width);
        document->setHtml(html);
        return document;
    }

    // The document below what the pages hold; false when the writer failed.
    bool add(QTextDocument &document)
    {
        const qreal end = document.size().height();
        std::vector<qreal> breaks = lineTops(document);
        qreal from = 0;
        while (m_ok && from < end) {
            const qreal room = m_height - m_y;
            qreal to = end;
            if (end - from > room) {
                // The last line that starts low enough to end on this page breaks it.
                const auto after = std::upper_bound(breaks.begin(), breaks.end(), from + room);
                to = after == breaks.begin() ? from : *(after - 1);
                if (to <= from) {
                    if (m_y > 0) { // the next page has room for more
                        nextPage();
                        continue;
                    }
                    to = from + room; // a line taller than a page is cut
                }
            }
            m_painter.save();
            m_painter.translate(0, m_y - from);
            // Lines that only touch the slice's edges belong to the pages before and after.
            document.drawContents(&m_painter, QRectF(0, from + edge, m_width, std::max<qreal>(to - from - 2 * edge, 0)));
            m_painter.restore();
            m_y += to - from;
            from = to;
            if (from < end)
                nextPage();
        }
        return m_ok;
    }

    void space(qreal height)
    {
        m_y = std::min(m_y + height, m_height);
    }

    bool finish()
    {
        return m_painter.end() && m_ok;
    }

private:
    void nextPage()
    {
        m_ok = m_ok && m_writer.newPage();
        m_y = 0;
    }

    // The top of every line of the document, sorted: the places a page may break.
    static std::vector<qreal> lineTops(QTextDocument &document)
    {
        std::vector<qreal> tops;
        QAbstractTextDocumentLayout *layout = document.documentLayout();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout *lines = block.layout();
            if (!lines)
                continue;
            const qreal top = layout->blockBoundingRect(block).top();
            for (int i = 0; i < lines->lineCount(); ++i)
                tops.push_back(top + lines->lineAt(i).y());
        }
        std::sort(tops.begin(), tops.end());
        return tops;
    }

    static constexpr qreal edge = 0.25;

    QPdfWriter &m_writer;
    QPainter m_painter;
    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_y = 0;
    bool m_ok = false;
};

// A plain note is laid out so many lines at a time: a huge note is many small documents, never one past the
// layout's measures.
constexpr qsizetype pdfLinesAtOnce = 1000;
// Titles of the contents laid out at once.
constexpr size_t pdfTitlesAtOnce = 500;

} // namespace

Written exportToPdf(const std::vector<store::NewNote> &notes, const QString &heading, const QString &path,
                    const Progress &progress, QString *error, const NoteIcons &icons)
{
    const auto fail = [&] {
        if (error)
            *error = QCoreApplication::translate("Export", "Can't write %1").arg(QDir::toNativeSeparators(path));
        return Written::Failed;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    QPdfWriter writer(&file);
    writer.setTitle(pageTitle(heading));
    writer.setCreator(QCoreApplication::applicationName());
    PdfPages pages(writer);
    const qsizetype total = 2 * qsizetype(notes.size());
    // The note pictures, made once; each document gets the ones it shows.
    std::map<int, QImage> pictures;
    if (icons) {
        for (const store::NewNote &note : notes) {
            const int number = iconNumberOf(note);
            if (!pictures.count(number))
                pictures.emplace(number, icons(number));
        }
    }
    std::map<int, QImage> shown;
    const auto picture = [&](const store::NewNote &note) {
        const auto found = pictures.find(iconNumberOf(note));
        if (found == pictures.end() || found->second.isNull())
            return QString();
        shown.insert(*found);
        return QStringLiteral("<img src=\"icon:%1\" width=\"16\" height=\"16\"> ").arg(found->first);
    };
    const auto lay = [&](const QString &html) {
        const bool laid = pages.add(*pages.document(html, shown));
        shown.clear();
        return laid;
    };

    // The contents: every title, indented by its depth.
    QString piece = QStringLiteral("<h1>") + pageTitle(heading).toHtmlEscaped() + QStringLiteral("</h1>");
    for (size_t k = 0; k < notes.size(); ++k) {
        piece += QStringLiteral("<p style=\"margin:0 0 0 %1em\">").arg(std::max(0, notes[k].depth) * 1.5) +
                 titleMarkup(notes[k], picture(notes[k])) + QStringLiteral("</p>");
        if ((k + 1) % pdfTitlesAtOnce == 0 || k + 1 == notes.size()) {
            if (!lay(piece))
                return fail();
            piece.clear();
        }
        if (!tell(progress, qsizetype(k) + 1, total))
            return Written::Cancelled;
    }
    if (!piece.isEmpty() && !lay(piece))
        return fail();

    for (size_t k = 0; k < notes.size(); ++k) {
        const store::NewNote &note = notes[k];
        const QString opening = noteOpening(note, k, picture(note));
        const QString text = withNewlines(store::textFromUtf8(note.text));
        pages.space(12);
        if (isHtml(note.text)) {
            if (!lay(opening + inlineBody(text, true) + QStringLiteral("</div>")))
                return fail();
        } else {
            // The opening with the first lines, then the rest in parts, each part indented as the note.
            qsizetype from = 0;
            QString part = opening;
            do {
                // The part ends before its last line's break; the next part begins after it.
                qsizetype to = text.size();
                qsizetype next = text.size();
                for (qsizetype n = 0, at = from; n < pdfLinesAtOnce; ++n) {
                    const qsizetype nl = text.indexOf(u'\n', at);
                    if (nl < 0) { // the rest of the text
                        to = next = text.size();
                        break;
                    }
                    to = nl;
                    next = at = nl + 1;
                }
                part += inlineBody(text.mid(from, to - from), false) + QStringLiteral("</div>");
                if (!lay(part))
                    return fail();
                from = next;
                part = QStringLiteral("<div style=\"margin-left:%1em\">").arg(std::max(0, note.depth) * 1.5);
            } while (from < text.size());
        }
        if (!tell(progress, qsizetype(notes.size() + k) + 1, total))
            return Written::Cancelled;
    }
    if (!pages.finish())
        return fail();
    return saveWhole(file) ? Written::Done : fail();
}

} // namespace exchange
