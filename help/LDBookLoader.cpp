#include "help/LDBookLoader.h"

#include "framework/xml/XmlException.h"
#include "help/LDPagePath.h"
#include "help/LumadocGlobals.h"

namespace LDBookLoader {
namespace {

bool fail(const QString& message, bool& StartError)
{
    LumadocGlobals::LDError(message);
    StartError = true;
    return false;
}

} // namespace

QString fileName(BookFile file)
{
    return file == BookFile::TOC ? QStringLiteral("ldtoc.xml") : QStringLiteral("ldindex.xml");
}

QString locationMessage(BookFile file)
{
    return QStringLiteral("Lumadoc cannot read the %1 file. Please make sure that it is located "
                          "in the help folder and that it is compatible with Lumadoc.")
        .arg(fileName(file));
}

QString formatMessage(BookFile file)
{
    return file == BookFile::TOC
               ? QStringLiteral(
                   "Lumadoc cannot read the ldtoc.xml file. Please make sure that it is a "
                   "valid XML file that is compatible with Lumadoc's TOC format.")
               : QStringLiteral(
                   "Lumadoc cannot read the ldindex.xml file. Please make sure that it "
                   "is a valid XML file that is compatible with Lumadoc's Index format.");
}

bool load(BookFile file, const std::shared_ptr<fw::FolderItem>& helpFolder,
          std::shared_ptr<fw::XmlDocument>& document, bool& StartError)
{
    const auto item = helpFolder ? helpFolder->Child(fileName(file)) : nullptr;
    if (!item || !item->Exists())
        return fail(locationMessage(file), StartError);
    // Read as the help window reads every file of the book: only from inside the help
    // folder, and only an ordinary file of bounded size. A link out of the folder, a device,
    // a folder in the file's place or a file too large for any book is not where a help
    // book's document belongs: the user is told to put it there.
    const fw::HTMLFileGate::Read read =
        LDPagePath::bookGate(helpFolder).read(item->NativePath(), kMaxDocumentBytes);
    if (!read.ok())
        return fail(locationMessage(file), StartError);
    document = std::make_shared<fw::XmlDocument>();
    try {
        document->LoadXml(read.bytes);
    } catch (const fw::XmlException&) {
        // Not well-formed, or nested deeper than any book's chapters.
        return fail(formatMessage(file), StartError);
    } catch (const std::exception&) {
        return fail(locationMessage(file), StartError);
    }
    return true;
}

} // namespace LDBookLoader
