#pragma once
// The two file types the program registers: PDF documents, and the type for any file.
// Open dialogs name the PDF type by its Name, "application/pdf".

#include "framework/files/FileType.h"

#include <QString>
#include <memory>

namespace FileTypes {

// The PDF type's Name: the filter of every dialog that asks for a document.
inline const QString pdfTypeName = QStringLiteral("application/pdf");

extern std::shared_ptr<fw::FileType> pPdf;
extern std::shared_ptr<fw::FileType> pSpecialAny;

// Builds pSpecialAny, then pPdf, and makes them known to the open dialogs.
void Initialize();
// Module finalisation.
void release();

} // namespace FileTypes
