/*
 * Keeps two shared file type objects that are null until Initialize builds and registers them, and
 * null again after release.
 */
#include "core/FileTypes.h"

#include "framework/files/FileTypeRegistry.h"

namespace FileTypes {

std::shared_ptr<fw::FileType> pPdf;
std::shared_ptr<fw::FileType> pSpecialAny;

namespace {
std::shared_ptr<fw::FileType> makeType(const char* name, const char* extensions,
                                       const char* macType, const char* macCreator)
{
    auto type = std::make_shared<fw::FileType>();
    type->Name = QString::fromLatin1(name);
    type->Extensions = QString::fromLatin1(extensions);
    type->MacType = QString::fromLatin1(macType);
    type->MacCreator = QString::fromLatin1(macCreator);
    fw::FileTypeRegistry::add(type);
    return type;
}
} // namespace

void Initialize()
{
    pSpecialAny = makeType("special/any", "", "????", "????");
    // The temporary Latin-1 bytes live until the call returns, which is long enough because
    // makeType copies them into QStrings.
    pPdf = makeType(pdfTypeName.toLatin1().constData(), ".pdf", "PDF", "????");
}

void release()
{
    pPdf.reset();
    pSpecialAny.reset();
}

} // namespace FileTypes
