#pragma once
// Why a file could not be opened as a PDF document: the kind of failure, which is what a user
// can act on, and MuPDF's own words where it gave any, which only the diagnostics log needs.
// A plain value; the default one means the open succeeded.

#include <QString>

class PdfOpenError {
public:
    enum class Kind {
        None,          // opened
        NoFile,        // no file was given
        Missing,       // nothing at that path
        Folder,        // a folder, not a file
        Unreadable,    // no permission, or not a regular file
        Empty,         // a file of zero bytes
        NotPdf,        // no PDF header: some other kind of file
        Damaged,       // has a PDF header, but MuPDF could not read or repair it
        NeedsPassword, // encrypted with a user password
        NoPages,       // opens, but its page tree holds no page
        OutOfMemory,
    };

    PdfOpenError() = default;
    explicit PdfOpenError(Kind kind, QString detail = QString());

    Kind kind() const { return m_kind; }
    bool failed() const { return m_kind != Kind::None; }
    // MuPDF's message, when the failure came from MuPDF; else empty.
    const QString& detail() const { return m_detail; }

    // For the diagnostics log: the reason in a few words, with MuPDF's message after a colon.
    // Empty for success.
    QString text() const;

    // For the user: plain sentences that name the file (`fileName`, shown as given) and say
    // what is wrong with it, e.g. “bash.pdf” needs a password to open. Empty for success.
    QString explanation(const QString& fileName) const;

private:
    Kind m_kind = Kind::None;
    QString m_detail;
};
