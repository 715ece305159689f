/*
 * Keeps two texts for each kind of failure, one for the log and one for the user, in a single
 * table that both text methods read. The log text gets the stored detail appended; the user's
 * sentence takes only the file name, so MuPDF's wording stays out of it.
 */
#include "pdf/PdfOpenError.h"

namespace {

// What the log says, and what the user reads with the file's name for %1.
struct Wording {
    const char* log;
    const char* user;
};

Wording wording(PdfOpenError::Kind kind)
{
    using Kind = PdfOpenError::Kind;
    switch (kind) {
    // Success leaves the switch and reaches the pair of empty strings at the end, which makes both
    // texts empty.
    case Kind::None:
        break;
    case Kind::NoFile:
        return {"no file given", "No file was chosen."};
    case Kind::Missing:
        return {"the file does not exist",
                "“%1” could not be found. It may have been moved, renamed or deleted."};
    case Kind::Folder:
        return {"it is a folder", "“%1” is a folder, not a PDF file."};
    case Kind::Unreadable:
        return {"the file cannot be read",
                "“%1” could not be read. You may not have permission to read it."};
    case Kind::Empty:
        return {"the file is empty", "“%1” is empty."};
    case Kind::NotPdf:
        return {"not a PDF document", "“%1” is not a PDF document."};
    case Kind::Damaged:
        return {"a damaged PDF document that cannot be repaired",
                "“%1” is damaged and could not be repaired."};
    case Kind::NeedsPassword:
        return {"the document is protected by a password",
                "“%1” needs a password to open. Documents protected by a password cannot be "
                "compared."};
    case Kind::NoPages:
        return {"the document has no pages", "“%1” has no pages."};
    case Kind::OutOfMemory:
        return {"out of memory", "There is not enough memory to open “%1”."};
    }
    return {"", ""};
}

} // namespace

PdfOpenError::PdfOpenError(Kind kind, QString detail) : m_kind(kind), m_detail(std::move(detail)) {}

QString PdfOpenError::text() const
{
    const QString reason = QString::fromUtf8(wording(m_kind).log);
    // NotPdf with the detail "x" gives "not a PDF document: x"; without a detail no colon is
    // added.
    return m_detail.isEmpty() ? reason : reason + QStringLiteral(": ") + m_detail;
}

QString PdfOpenError::explanation(const QString& fileName) const
{
    const QString sentence = QString::fromUtf8(wording(m_kind).user);
    // The NoFile sentence has no %1, and QString::arg prints a warning when it finds no
    // placeholder to replace.
    return sentence.contains(QLatin1String("%1")) ? sentence.arg(fileName) : sentence;
}
