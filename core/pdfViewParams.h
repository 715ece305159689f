#pragma once
// The view state of one zoomable picture view, copied from one viewer to the others while
// the viewers are synchronised.

#include <QByteArray>
#include <QtGlobal>

namespace modGlobals {

struct pdfViewParams {
    // Length of the byte form.
    static constexpr int kByteLength = 24;

    double scale = 0;      // zoom factor, 1.0 = 100 %
    qint32 hScroll = 0;    // horizontal scroll bar value
    qint32 vScroll = 0;    // vertical scroll bar value
    qint32 hScrollMax = 0; // horizontal scroll bar maximum
    qint32 vScrollMax = 0; // vertical scroll bar maximum

    // The 24-byte form, laid out and ordered as pdfRasterizationParams's.
    QByteArray StringValue(bool littleEndian) const;
    // Exactly 24 bytes, or the value stays as it was and the result is false.
    bool setStringValue(bool littleEndian, const QByteArray& bytes);
    void EndianSwap();

    bool operator==(const pdfViewParams&) const = default;
};

} // namespace modGlobals
