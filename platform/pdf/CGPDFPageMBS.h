#pragma once
// One page of an open PDF document: its five boxes, measured once when the page is taken
// from the document. Boxes follow the PDF rules: CropBox defaults to MediaBox, BleedBox,
// TrimBox and ArtBox default to CropBox, and every box is clipped to the MediaBox. They are
// reported in the displayed orientation relative to the media box's lower-left corner (see
// CGRectMBS), so a page with another media origin or a /Rotate measures like any other.
//
// A page is a small value object; it holds no MuPDF resources and may be used on any thread.

#include "pdf/CGRectMBS.h"

class CGPDFPageMBS {
public:
    CGPDFPageMBS(int number, CGRectMBS media, CGRectMBS crop, CGRectMBS bleed, CGRectMBS trim,
                 CGRectMBS art, int rotation);

    // A new rectangle at every call, which the caller may change.
    CGRectMBS MediaBox() const { return m_media; }
    CGRectMBS CropBox() const { return m_crop; }
    CGRectMBS BleedBox() const { return m_bleed; }
    CGRectMBS TrimBox() const { return m_trim; }
    CGRectMBS ArtBox() const { return m_art; }

    // Page number from 1, and the page's /Rotate normalised to 0, 90, 180 or 270.
    int number() const { return m_number; }
    int rotation() const { return m_rotation; }

private:
    int m_number;
    CGRectMBS m_media, m_crop, m_bleed, m_trim, m_art;
    int m_rotation;
};
