#pragma once
// Draws a page of a document into a picture: the page's whole media box (in its displayed
// orientation) fills the rectangle `r`, given in the picture's pixels with r.Left, r.Top as
// the column and row of the media box's top-left corner, and r.Width, r.Height its size. So
// for a media box scaled by the raster factor and placed at (0, 0), the page's top edge
// lands on row 0 and its left edge on column 0. Pixels outside `r` are left as they were;
// the page is drawn opaque over white.
//
// Made for worker threads: it may run on several threads at once, also for one document
// (the document is locked only while MuPDF reads it; rasterising runs outside the lock).
// False when the page cannot be drawn (no such page, broken
// content beyond what MuPDF repairs, out of memory); the picture may then be partly drawn.
//
// With `cancel`, cancelling it stops the drawing where it stands: MuPDF checks its abort
// cookie while it interprets and rasterises, and the bands not yet begun are skipped. A
// cancelled drawing returns false.

#include "framework/base/Cancellation.h"
#include "framework/graphics/Graphics.h"
#include "pdf/CGPDFDocumentMBS.h"
#include "pdf/CGRectMBS.h"

bool DrawCGPDFDocumentMBS(fw::Graphics& g, const CGPDFDocumentMBS& pdf, const CGRectMBS& r,
                          int page, fw::Cancellation* cancel = nullptr);
