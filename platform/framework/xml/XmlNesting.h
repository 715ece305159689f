#pragma once
// The depth guard of the XML readers: a scan of a text that finds the first element nested
// deeper than a limit before anything recurses over it or builds a tree of it, so a hostile
// file can neither exhaust the stack nor take minutes and gigabytes. The scan keeps no memory
// of its own beyond the reader's. Any thread; the reader is the caller's.

class QXmlStreamReader;

namespace fw {

// Reads `reader` on until the end of its text, its first error, or the first element nested
// more than `maxDepth` deep (the root element being the first level). True when it stopped at
// such an element: the reader then stands on it, so its line and column are the element's.
// After false, the reader's error tells whether the text is well-formed.
bool nestsDeeperThan(QXmlStreamReader& reader, int maxDepth);

} // namespace fw
