#pragma once
// What a help book's reference names and what following it does. The contents, index and
// search lists classify an entry's `source` with classify(); the page display classifies a
// clicked link with classifyLink(). Plain values, no file system access; any thread.
//
// A source is tested in this order, the first test that holds deciding:
//   1. Ignored: its first character is "#"; nothing opens.
//   2. OutsideAddress: it begins with "http://", "https://" or "mailto:" and holds no blank;
//      handed unchanged to the system's URL opening. Other schemes ("file:", "smb:",
//      "javascript:", a program's own) are never handed out: the desktop would open local
//      files or programs with them.
//   3. ScriptLink: it begins with "LDScript:"; the code is the text up to the next
//      "LDScript:" or the end, decoded by decodeScriptCode.
//   4. PagePath: anything else; a file of the help folder, resolved with LDPagePath.
// The markers ignore letter case. A link in a page skips test 1 (a "#" link is a place in the
// page) and the blank test, and what is neither outside nor a script is the HTML view's to
// follow: only to a place in the page or to a file inside the help folder
// (LDPagePath::liesInside), never to a "file:" address elsewhere or a "data:" address.

#include <QString>

enum class LDSourceForm { Ignored, OutsideAddress, ScriptLink, PagePath };

struct LDSource {
    LDSourceForm form = LDSourceForm::Ignored;
    // OutsideAddress: the address unchanged. ScriptLink: the decoded code. PagePath and
    // Ignored: the source unchanged.
    QString text;

    // An entry's source in the contents, the index or the search list.
    static LDSource classify(const QString& source);
    // The target of a link clicked in a page (the raw href).
    static LDSource classifyLink(const QString& href);

    // A script's code as the book writes it: every "%20" becomes a blank, then every "%26"
    // an ampersand, then every apostrophe a double quote.
    static QString decodeScriptCode(const QString& code);
};
