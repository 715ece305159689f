#include "help/LDBookLoader.h"

#include "framework/xml/XmlException.h"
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
    document = std::make_shared<fw::XmlDocument>();
    try {
        document->LoadXml(item);
    } catch (const fw::XmlException&) {
        return fail(formatMessage(file), StartError);
    } catch (const std::exception&) {
        // Unreadable, a folder in the file's place, or gone since the test above: the user
        // must see why no help opens.
        return fail(locationMessage(file), StartError);
    }
    return true;
}

} // namespace LDBookLoader
