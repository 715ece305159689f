/*
 * Reads a help book folder and turns departures from its rules into lines of text. Three private
 * steps carry the checks: readRoot parses a list file, insideBook maps a path on disk to its
 * canonical relative path in the folder, and linksOf pulls link targets out of a page's text. The
 * contents and index checks pass the source of each page or topic through resolveSource, while the
 * page and reachability checks follow links. The object holds just the folder path and keeps no
 * file content between calls, so the checks may run in any order and see the files as they are
 * then.
 */
#include "HelpBookCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

namespace {

// These serve as file names, as prefixes of the messages and as files that reachabilityProblems
// counts as reached from the start, since its walk begins at the sources the contents name and not
// at the lists.
const QString kContents = QStringLiteral("ldtoc.xml");
const QString kIndex = QStringLiteral("ldindex.xml");

// Goes by the ending alone, letter case aside, so "PAGE.HTM" counts; the content is not read.
bool isPage(const QString& path)
{
    return path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
           || path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

// Style sheets are searched for links like pages, because the pictures they name belong to the
// book too, but they cannot hold the anchor a link names.
bool isStyleSheet(const QString& path)
{
    return path.endsWith(QLatin1String(".css"), Qt::CaseInsensitive);
}

// The element children of `parent`, in document order.
QList<QDomElement> elementsOf(const QDomNode& parent)
{
    // Text and comments between the tags are passed over, so a chapter holding nothing but blanks
    // counts as empty.
    QList<QDomElement> elements;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        elements.append(e);
    return elements;
}

// A source or link path is written plainly: pieces of letters, digits, "-", "_" and ".",
// joined by "/". Nothing needs decoding then, and the text that names a file is the same
// for the help window, the contents look-up and the HTML view.
bool isPlainPath(const QString& path)
{
    // ":", "%", "#" and blanks are outside the set, and each "/" needs a piece on both sides:
    // "compare/open.html" matches, "/open.html", "a//b" and "compare/" do not. The pieces "." and
    // ".." do match, so callers deal with those themselves.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*$"));
    return plain.match(path).hasMatch();
}

} // namespace

// Made absolute at once, so a later change of the working directory does not move the book.
HelpBookCheck::HelpBookCheck(const QString& folder) : mFolder(QDir(folder).absolutePath()) {}

QStringList HelpBookCheck::files() const
{
    QStringList found;
    const QDir root(mFolder);
    // Hidden files are asked for as well, so a stray dot file in the folder is listed and shows up
    // as not reached.
    QDirIterator it(mFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(root.relativeFilePath(it.next()));
    // The iterator promises no order; sorting lets two lists be compared directly and keeps the
    // problem lines in a steady order.
    found.sort();
    return found;
}

QString HelpBookCheck::text(const QString& relative) const
{
    QFile file(QDir(mFolder).filePath(relative));
    // A file that cannot be opened reads as an empty text and so yields no links and no anchors.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QDomElement HelpBookCheck::readRoot(const QString& name, const QString& rootTag,
                                    QStringList& problems) const
{
    QDomDocument document;
    QFile file(QDir(mFolder).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        problems.append(name + QStringLiteral(": missing or unreadable"));
        return {};
    }
    QString message;
    int line = 0;
    if (!document.setContent(&file, &message, &line)) {
        problems.append(
            name + QStringLiteral(": not well-formed XML at line %1: %2").arg(line).arg(message));
        return {};
    }
    // The element keeps its document alive.
    const QDomElement root = document.documentElement();
    // A wrong root tag is reported, but the element is still returned and its entries are checked.
    // "<book/>" as contents thus gives this line and, from contentsProblems, the one about the
    // home page not being listed.
    if (root.tagName() != rootTag)
        problems.append(name + QStringLiteral(": root is <") + root.tagName()
                        + QStringLiteral(">, not <") + rootTag + QStringLiteral(">"));
    return root;
}

QString HelpBookCheck::insideBook(const QString& path) const
{
    // A missing file has no canonical path, and a folder is no target for a source or link. Both
    // end here with the empty text that callers take for "not in the book", as does a symbolic
    // link that points nowhere.
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {};
    // Symbolic links resolved on both sides: a link that leads out of the book is outside.
    const QString root = QFileInfo(mFolder).canonicalFilePath() + QLatin1Char('/');
    const QString canonical = info.canonicalFilePath();
    // The slash at the end of root keeps a neighbouring folder "Help2" from passing as part of
    // "Help". With root "/t/Help/", the file "/t/Help/compare/open.html" gives
    // "compare/open.html".
    if (!canonical.startsWith(root))
        return {};
    return canonical.mid(root.size());
}

QString HelpBookCheck::resolveSource(const QString& where, const QString& source,
                                     QStringList& problems) const
{
    // The tests go from the spelling to the disk, and the first of these four that fails ends the
    // look-up with its one message and an empty result.
    if (!isPlainPath(source)) {
        problems.append(where + QStringLiteral(": source \"") + source
                        + QStringLiteral("\" is not a plain relative path"));
        return {};
    }
    const QStringList pieces = source.split(QLatin1Char('/'));
    // "compare/../Introduction.html" is plainly written and leads to a real file, so only its
    // pieces give it away. Whole pieces are compared, which leaves a name such as "a..b.html"
    // allowed.
    if (pieces.contains(QStringLiteral(".")) || pieces.contains(QStringLiteral(".."))) {
        problems.append(where + QStringLiteral(": source \"") + source
                        + QStringLiteral("\" steps with \".\" or \"..\""));
        return {};
    }
    const QString relative = insideBook(QDir(mFolder).filePath(source));
    if (relative.isEmpty()) {
        problems.append(where + QStringLiteral(": source \"") + source
                        + QStringLiteral("\" names no file inside the book"));
        return {};
    }
    // Reached, for example, when the source is a symbolic link to another file of the book: the
    // file is inside, but its canonical path is not the text of the entry.
    if (relative != source) {
        problems.append(where + QStringLiteral(": source \"") + source
                        + QStringLiteral("\" is not the file's relative path \"") + relative
                        + QStringLiteral("\""));
        return {};
    }
    // Reported, yet the path is still returned because the file exists. For "pic.png" in the
    // index, indexProblems therefore goes on to report that it is not a page of the contents.
    if (!isPage(relative))
        problems.append(where + QStringLiteral(": source \"") + source
                        + QStringLiteral("\" is not an HTML page"));
    return relative;
}

QStringList HelpBookCheck::contentsProblems() const
{
    QStringList problems;
    const QDomElement root = readRoot(kContents, QStringLiteral("helpbook"), problems);
    // Without a root there are no entries to walk, and the home page tests below are skipped as
    // well.
    if (root.isNull())
        return problems;

    bool homeListed = false;
    // Walk the chapters depth first; `path` names the entry for the messages.
    std::function<void(const QDomElement&, const QString&)> walk;
    // The lambda calls itself, so it needs a named std::function declared beforehand. It captures
    // by reference and runs only within this method. A page two chapters deep gets a path such as
    // "Comparing > Settings > " before its name.
    walk = [&](const QDomElement& parent, const QString& path) {
        for (const QDomElement& e : elementsOf(parent)) {
            const QString name = e.attribute(QStringLiteral("name"));
            const QString where = kContents + QStringLiteral(": ") + path + name;
            // With no name to show, the tag takes its place: "ldtoc.xml: Comparing > <page>
            // without a name". The entry's other tests still run.
            if (name.trimmed().isEmpty())
                problems.append(where + QStringLiteral("<") + e.tagName()
                                + QStringLiteral("> without a name"));
            if (e.tagName() == QLatin1String("chapter")) {
                if (elementsOf(e).isEmpty())
                    problems.append(where + QStringLiteral(": chapter without entries"));
                walk(e, path + name + QStringLiteral(" > "));
            } else if (e.tagName() == QLatin1String("page")) {
                // An absent attribute reads as an empty text, so absent and blank ones are
                // reported alike.
                for (const char* attribute : {"key", "desc"})
                    if (e.attribute(QLatin1String(attribute)).trimmed().isEmpty())
                        problems.append(where + QStringLiteral(": page without ")
                                        + QLatin1String(attribute));
                // A page without a source arrives here as an empty text, which fails the plain
                // path test and is reported that way.
                const QString source =
                    resolveSource(where, e.attribute(QStringLiteral("source")), problems);
                // A failed look-up gives an empty text, which never equals the home page, so an
                // entry with a faulty source does not count as listing it. The flag stays set
                // across chapters: the home page may stand at any depth.
                homeListed = homeListed || source == homePage();
            } else {
                // The children of such an element are not walked.
                problems.append(where + QStringLiteral(": <") + e.tagName()
                                + QStringLiteral("> is neither a chapter nor a page"));
            }
        }
    };
    walk(root, QString());

    // A missing home page also leaves homeListed false, because its entry cannot resolve. Testing
    // for the file first gives one message for that cause, not two.
    if (!QFileInfo(QDir(mFolder).filePath(homePage())).isFile())
        problems.append(QStringLiteral("the home page ") + homePage()
                        + QStringLiteral(" is missing"));
    else if (!homeListed)
        problems.append(kContents + QStringLiteral(": the home page ") + homePage()
                        + QStringLiteral(" is not one of its pages"));
    return problems;
}

// Gives the sources as written, from pages at any depth. The problems met on the way are dropped
// here because contentsProblems reports them.
QStringList HelpBookCheck::contentsSources() const
{
    QStringList ignored;
    const QDomElement root = readRoot(kContents, QStringLiteral("helpbook"), ignored);
    QStringList sources;
    const QDomNodeList pages = root.elementsByTagName(QStringLiteral("page"));
    for (int i = 0; i < pages.size(); ++i)
        sources.append(pages.at(i).toElement().attribute(QStringLiteral("source")));
    return sources;
}

QStringList HelpBookCheck::indexProblems() const
{
    QStringList problems;
    const QDomElement root = readRoot(kIndex, QStringLiteral("helpindex"), problems);
    if (root.isNull())
        return problems;

    const QStringList contentsPages = contentsSources();
    // Null until a topic has been seen, so the first one has nothing to be out of order with.
    QString previous;
    for (const QDomElement& topic : elementsOf(root)) {
        const QString name = topic.attribute(QStringLiteral("name"));
        const QString where = kIndex + QStringLiteral(": ") + name;
        if (topic.tagName() != QLatin1String("topic")) {
            problems.append(where + QStringLiteral(": <") + topic.tagName()
                            + QStringLiteral("> is not a topic"));
            // Leaves before previous is set, so a stray element does not take part in the order.
            continue;
        }
        if (name.trimmed().isEmpty())
            problems.append(where + QStringLiteral("topic without a name"));
        if (!elementsOf(topic).isEmpty())
            problems.append(where + QStringLiteral(": topic with nested elements"));
        // The list shows the topics as written and its type-ahead takes the first from the
        // top, so the book keeps them in alphabetical order, letter case aside.
        if (!previous.isNull() && QString::compare(previous, name, Qt::CaseInsensitive) > 0)
            problems.append(where + QStringLiteral(": out of order after \"") + previous
                            + QStringLiteral("\""));
        // Set even after an order problem, so each topic is compared with the topic just above it:
        // "b", "a", "c" gives one problem, for "a". Equal names compare as 0 and pass.
        previous = name;
        const QString source =
            resolveSource(where, topic.attribute(QStringLiteral("source")), problems);
        // An empty source already has its message from resolveSource. The look-up compares exact
        // text, letter case included.
        if (!source.isEmpty() && !contentsPages.contains(source))
            problems.append(where + QStringLiteral(": source \"") + source
                            + QStringLiteral("\" is not a page of the contents"));
    }
    if (elementsOf(root).isEmpty())
        problems.append(kIndex + QStringLiteral(": no topics"));
    return problems;
}

// Searches the raw text with patterns, so a page need not be well-formed XML. Targets of
// attributes come first, then those of styles, and repeated ones stay in the list.
QList<HelpBookCheck::Link> HelpBookCheck::linksOf(const QString& page) const
{
    // Every attribute that makes the view load or follow something, however it is quoted,
    // and the pictures of style sheets.
    static const QRegularExpression attribute(
        QStringLiteral("\\b(?:href|src|background)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    // Takes the text up to a closing quote or parenthesis, so url(back.png) and url('back.png')
    // both give "back.png".
    static const QRegularExpression styleUrl(QStringLiteral("url\\(\\s*['\"]?([^'\")]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QList<Link> links;
    const QString content = text(page);
    // Both patterns run on pages and style sheets alike, which covers styles written inside a
    // page.
    for (const auto& pattern : {attribute, styleUrl}) {
        auto it = pattern.globalMatch(content);
        while (it.hasNext()) {
            const auto match = it.next();
            QString target;
            // The attribute pattern has one group per way of quoting, and the groups that took no
            // part start at -1: for src='a.png' group 2 holds the target. An empty href="" does
            // have a start, so it is kept as an empty target for pageProblems to report.
            for (int group = 1; group <= match.lastCapturedIndex(); ++group)
                if (match.capturedStart(group) >= 0)
                    target = match.captured(group);
            links.append({target, page});
        }
    }
    return links;
}

QSet<QString> HelpBookCheck::anchorsOf(const QString& page) const
{
    static const QRegularExpression anchor(QStringLiteral("\\b(?:name|id)\\s*=\\s*\"([^\"]*)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    QSet<QString> anchors;
    auto it = anchor.globalMatch(text(page));
    while (it.hasNext())
        anchors.insert(it.next().captured(1));
    return anchors;
}

QStringList HelpBookCheck::pageProblems() const
{
    // The last branch finds event attributes such as onload="...". It asks for the opening quote,
    // so prose like "one = two" does not match.
    static const QRegularExpression script(
        QStringLiteral("<script|javascript:|LDScript:|\\bon[a-z]+\\s*=\\s*[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList problems;
    for (const QString& page : files()) {
        if (!isPage(page) && !isStyleSheet(page))
            continue;
        // Gives one line per file however many scripts it holds, and the links are still checked
        // afterwards.
        if (script.match(text(page)).hasMatch())
            problems.append(page + QStringLiteral(": runs a script"));
        for (const Link& link : linksOf(page)) {
            const QString where =
                page + QStringLiteral(": link \"") + link.target + QStringLiteral("\"");
            const QString target = link.target;
            if (target.startsWith(QLatin1String("https://")))
                continue;
            if (target.startsWith(QLatin1String("mailto:"))) {
                // "mailto:" is 7 characters long, so a target of that size has nothing after it.
                if (target.size() <= 7 || !target.contains(QLatin1Char('@')))
                    problems.append(where + QStringLiteral(" has no address"));
                continue;
            }
            // "compare/open.html#how" splits into that path and the fragment "how"; "#top" has an
            // empty path and so means the page itself.
            const qsizetype hash = target.indexOf(QLatin1Char('#'));
            const QString path = hash < 0 ? target : target.left(hash);
            const QString fragment = hash < 0 ? QString() : target.mid(hash + 1);
            if (path.isEmpty() && fragment.isEmpty()) {
                problems.append(where + QStringLiteral(" is empty"));
                continue;
            }
            QString file = page;
            if (!path.isEmpty()) {
                // Relative links only, plainly written; ".." may climb back to the top of
                // the book but the file reached must lie inside it.
                if (path.contains(QLatin1Char(':')) || path.startsWith(QLatin1Char('/'))
                    || !isPlainPath(path)) {
                    problems.append(where + QStringLiteral(" is not a plain relative link"));
                    continue;
                }
                // A link counts from the folder of its own page, not from the top of the book:
                // "../Introduction.html" in compare/open.html reaches Introduction.html.
                const QString pageFolder = QFileInfo(QDir(mFolder).filePath(page)).path();
                file = insideBook(QDir(pageFolder).filePath(path));
                if (file.isEmpty()) {
                    problems.append(where + QStringLiteral(" names no file inside the book"));
                    continue;
                }
            }
            // file is the resolved path by now, so the anchor is looked up in the file the link
            // really reaches.
            if (!fragment.isEmpty() && (!isPage(file) || !anchorsOf(file).contains(fragment)))
                problems.append(where + QStringLiteral(" names no anchor of ") + file);
        }
    }
    return problems;
}

QStringList HelpBookCheck::reachabilityProblems() const
{
    QSet<QString> reached{kContents, kIndex};
    QStringList pending;
    // A source that does not resolve to its own text is not followed; contentsProblems names it.
    for (const QString& source : contentsSources())
        if (insideBook(QDir(mFolder).filePath(source)) == source)
            pending.append(source);
    while (!pending.isEmpty()) {
        const QString file = pending.takeFirst();
        // A file may wait in pending several times, since links repeat and point back. This test
        // ends circles such as Introduction.html to compare/open.html and back.
        if (reached.contains(file))
            continue;
        reached.insert(file);
        // A picture counts as reached but leads nowhere further.
        if (!isPage(file) && !isStyleSheet(file))
            continue;
        const QString fileFolder = QFileInfo(QDir(mFolder).filePath(file)).path();
        for (const Link& link : linksOf(file)) {
            const QString path = link.target.section(QLatin1Char('#'), 0, 0);
            // An empty path is an anchor of the same page, and a colon marks a link out, such as
            // https or mailto.
            if (path.isEmpty() || path.contains(QLatin1Char(':')))
                continue;
            // Resolving removes the ".." steps, so the result can be compared with the names from
            // files(). A target that is not in the book is dropped here and reported by
            // pageProblems.
            const QString target = insideBook(QDir(fileFolder).filePath(path));
            if (!target.isEmpty())
                pending.append(target);
        }
    }
    QStringList problems;
    for (const QString& file : files())
        if (!reached.contains(file))
            problems.append(file + QStringLiteral(": not reached from the contents"));
    return problems;
}
