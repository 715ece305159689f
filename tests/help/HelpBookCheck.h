#pragma once
// The check of a help book folder: the contents ldtoc.xml and the index ldindex.xml, the
// sources their entries name, and the links and pictures of every page. Each method returns
// the problems it found as readable lines (empty when the book is sound), so a failing test
// names every fault at once, and the same check runs on the shipped book and on small
// broken books that prove it finds what it looks for.
//
// The rules are those the help window relies on: an entry's source is the page's path
// relative to the folder, character for character, so the contents can follow the page
// shown; a page links only to files inside the folder, to in-page anchors, or out through
// https and mailto; nothing runs scripts; every file of the book is reached from the contents.

#include <QDomDocument>
#include <QSet>
#include <QString>
#include <QStringList>

class HelpBookCheck {
public:
    // `folder` is the help book folder; it is read when a check runs.
    explicit HelpBookCheck(const QString& folder);

    // The home page every help window opens on first.
    static QString homePage() { return QStringLiteral("Introduction.html"); }

    // ldtoc.xml: well-formed, root "helpbook", only chapters and pages, every chapter named
    // and not empty, every page with a name, key and desc and a source that is a file of
    // the book written as its relative path; the home page is one of its pages.
    QStringList contentsProblems() const;
    // ldindex.xml: well-formed, root "helpindex", only named topics in sorted order, each
    // source a page of the contents.
    QStringList indexProblems() const;
    // Every HTML page: no scripts; every link and picture inside the book (anchors
    // included), https or mailto outside it, or an anchor of the page itself.
    QStringList pageProblems() const;
    // Every file of the book other than the two lists is reached from a contents page by
    // following links and pictures.
    QStringList reachabilityProblems() const;

    // Every file of the book, as relative paths with "/".
    QStringList files() const;

private:
    struct Link {
        QString target; // as written in the page
        QString page;   // relative path of the page that holds it
    };

    // The root element of the XML file `name`, or a null element with a problem when it
    // cannot be read; a root other than `rootTag` is a problem too.
    QDomElement readRoot(const QString& name, const QString& rootTag, QStringList& problems) const;
    // The relative path of the file a source names, or an empty text with a problem.
    QString resolveSource(const QString& where, const QString& source, QStringList& problems) const;
    // The relative path of an existing file inside the book, or empty when `path` leaves it
    // or names nothing.
    QString insideBook(const QString& path) const;
    QStringList contentsSources() const;
    QList<Link> linksOf(const QString& page) const;
    QSet<QString> anchorsOf(const QString& page) const;
    QString text(const QString& relative) const;

    QString mFolder;
};
