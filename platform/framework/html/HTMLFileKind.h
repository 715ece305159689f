#pragma once
// How the HTML view shows a local file, decided by the ending of its name alone (without
// regard to case), so a page names its files the way a web server would type them: HTML
// pages, plain texts and pictures are shown; movies and sounds get a page that names the
// file, since the view plays neither; anything else gets a page saying it cannot be shown.

#include <QString>

namespace fw {

class HTMLFileKind {
public:
    enum Kind { Page, Text, Picture, Movie, Sound, Other };

    // The kind of a file name or path; a name without an ending is Other.
    static Kind of(const QString& fileName);
};

} // namespace fw
