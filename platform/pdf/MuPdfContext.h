#pragma once
// The MuPDF contexts of the process. MuPDF wants one base context whose shared parts (the
// resource store, the glyph cache, FreeType) are guarded by locks we supply, and a context
// of its own for every OS thread that calls it, cloned from the base. Each thread gets its
// clone on first use and frees it when the thread ends; the base lives as long as the
// process, because clones on threads that outlive static destruction still refer to it.
//
// MuPDF reports errors and warnings through callbacks that print to stderr by default; a
// hostile file can produce thousands of them, so they are silenced here and the callers
// read the error of a failed call from fz_caught_message instead.

extern "C" {
#include <mupdf/fitz.h>
}

class MuPdfContext {
public:
    // This OS thread's context; nullptr only when MuPDF cannot get the memory for one.
    static fz_context* forThisThread();

private:
    static fz_context* base();
};
