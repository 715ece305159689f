#pragma once
// Writes a Dictionary as an XML text file and reads such a file back. Two forms of the same
// data: the property-list form (root `plist`, version "1.0", one `dict` inside), which the
// settings file uses, and the xmldict form (root `xmldict`, version "1.1", entries directly
// in the root). The reader takes either.
//
// Values: Integer, Double, Boolean, String, Date, Dictionary, Collection (as an array, item 1
// first) and FolderItem (its save information in Base64) in both forms; Color and Nil only in
// the xmldict form. What a form cannot express is written as `false` (plist) or `null`
// (xmldict). Keys are written as texts and read back as Strings. A container met a second
// time in one export (a cycle, or one container stored twice) is written empty, so an export
// always ends.
//
// Doubles keep fifteen decimal places, written with a point whatever the user's locale.
// Characters that XML 1.0 cannot carry (most control characters) are left out of strings.
//
// The reader loads no DTD and no external entity, and refuses (false, dictionary untouched)
// text that is not well-formed, a newer version, a `plist` without its `dict`, elements
// nested deeper than kMaxNestingDepth and files larger than kMaxFileBytes. Within an accepted
// file, unknown elements, values without a key and a second key in a row are skipped.
// Entries read replace those of the same key; a `dict` merges into a Dictionary already
// stored under its key, an `array` always replaces.
//
// Sources: rcXMLDictionaryWriter.cpp SaveXML and ExportXMLString; rcXMLDictionaryReader.cpp
// LoadXML.

#include "framework/files/FolderItem.h"
#include "framework/values/Dictionary.h"

#include <QByteArray>
#include <memory>

namespace rcXMLDictionary {

// Settings files are a few kilobytes; anything near these limits is not one of ours.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
constexpr int kMaxNestingDepth = 256;

// Writes the dictionary to the file in the chosen form, replacing the file in one step (see
// fw::writeFileAtomically). False when the file could not be written; the old file, if any,
// is then as it was.
bool SaveXML(const fw::Dictionary& dict, const std::shared_ptr<fw::FolderItem>& file, bool plist);

// The complete file text in UTF-8: declaration, DOCTYPE line, root, one tab per depth.
QByteArray ExportXMLString(const fw::Dictionary& dict, bool plist);

// Reads a file into the dictionary. False when it cannot be opened, is too large or is
// refused as described above.
bool LoadXML(fw::Dictionary& dict, const std::shared_ptr<fw::FolderItem>& file);

// Reads XML text (bytes, in the encoding its declaration names; UTF-8 without one) into the
// dictionary. False for an empty text or one refused as described above.
bool LoadXML(fw::Dictionary& dict, const QByteArray& text);

} // namespace rcXMLDictionary
