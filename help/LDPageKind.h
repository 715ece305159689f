#pragma once
// How the help window shows a page file, decided by its file name alone. The tests run in
// this order and ignore letter case; an ending counts anywhere in the name:
//   PlainText  ".txt"
//   Picture    ".jpeg", ".jpg", ".gif", ".png"
//   Movie      ".mov", ".mpeg", ".mpg", ".avi", ".swf"
//   Sound      ".mp3", ".mp2", ".aif", ".wav", ".mid"
//   Html       ".htm" (".html" too)
//   NotShown   any other name
// Only Html pages are highlighted by the search.

#include <QString>

enum class LDPageKind { PlainText, Picture, Movie, Sound, Html, NotShown };

LDPageKind pageKindOf(const QString& fileName);
