/*
 * Binds each picture accessor to one file name of the Resources folder. An accessor hands its
 * literal to fromResources, which asks the shared ProjectPictureCache; the cache returns the
 * object it already holds under that name or opens the file. No picture is held here and none is
 * loaded at program start, so the accessors need no set-up and may be called in any order. The
 * full file name, extension included, is also the cache key, so two accessors naming the same file
 * would share one object.
 */
#include "core/ProjectPictures.h"

#include "core/ProjectPictureCache.h"

namespace ProjectPictures {
namespace {

// Passes the cache's answer on unchanged, a null pointer as well as a raised
// fw::NilObjectException, so what a caller of any accessor has to handle is decided in the cache.
PicturePtr fromResources(const char* fileName)
{
    // fromLatin1 turns each byte into one character, so the names below must stay within Latin-1:
    // an accented letter in a UTF-8 source would become two characters and the lookup would miss
    // the file.
    return ProjectPictureCache::shared().picture(QString::fromLatin1(fileName));
}

} // namespace

// clang-format off
PicturePtr fitWidthSelected() { return fromResources("fitWidthSelected.pct"); }
// The first successful call stores the picture under "fitWidthNormal.pct"; the second finds that
// key and returns the same pointer without touching the disk.
PicturePtr fitWidthNormal() { return fromResources("fitWidthNormal.pct"); }
PicturePtr fitPageSelected() { return fromResources("fitPageSelected.pct"); }
PicturePtr fitPageNormal() { return fromResources("fitPageNormal.pct"); }
PicturePtr fitHeightSelected() { return fromResources("fitHeightSelected.pct"); }
PicturePtr fitHeightNormal() { return fromResources("fitHeightNormal.pct"); }
PicturePtr Quarter() { return fromResources("Quarter.pct"); }
PicturePtr Half() { return fromResources("Half.pct"); }
PicturePtr Full() { return fromResources("Full.pct"); }
PicturePtr HalvornBanner() { return fromResources("HalvornBanner.pct"); }
// Renaming a delivered file, even just from .bmp to .png, needs the same change in its literal
// here.
PicturePtr Back() { return fromResources("Back.bmp"); }
PicturePtr First() { return fromResources("First.bmp"); }
PicturePtr Forward() { return fromResources("Forward.bmp"); }
PicturePtr Last() { return fromResources("Last.bmp"); }
PicturePtr ChainLinked() { return fromResources("ChainLinked.pct"); }
PicturePtr ChainUnLinked() { return fromResources("ChainUnLinked.pct"); }
PicturePtr ChainMask() { return fromResources("ChainMask.pct"); }
PicturePtr Icon_3() { return fromResources("Icon_3.pct"); }
PicturePtr Icon_3_Shadow() { return fromResources("Icon_3_Shadow.pct"); }
PicturePtr Icon() { return fromResources("Icon.pct"); }
PicturePtr IconMask() { return fromResources("IconMask.pct"); }
PicturePtr QuorvexIcon() { return fromResources("QuorvexIcon.png"); }
PicturePtr navprint() { return fromResources("navprint.bmp"); }
PicturePtr navprintmask() { return fromResources("navprintmask.bmp"); }
PicturePtr navtslarge() { return fromResources("navtslarge.bmp"); }
PicturePtr navtssmall() { return fromResources("navtssmall.bmp"); }
PicturePtr navlstdown() { return fromResources("navlstdown.bmp"); }
PicturePtr navlstup() { return fromResources("navlstup.bmp"); }
PicturePtr navlstcoll() { return fromResources("navlstcoll.bmp"); }
PicturePtr navlstexp() { return fromResources("navlstexp.bmp"); }
PicturePtr navhistorycr() { return fromResources("navhistorycr.bmp"); }
PicturePtr navhistory() { return fromResources("navhistory.bmp"); }
PicturePtr navnextcr() { return fromResources("navnextcr.bmp"); }
PicturePtr navbackcr() { return fromResources("navbackcr.bmp"); }
PicturePtr navnext() { return fromResources("navnext.bmp"); }
PicturePtr navback() { return fromResources("navback.bmp"); }
PicturePtr navbackmask() { return fromResources("navbackmask.bmp"); }
PicturePtr navnextmask() { return fromResources("navnextmask.bmp"); }
PicturePtr navhistorymask() { return fromResources("navhistorymask.bmp"); }
PicturePtr navfind() { return fromResources("navfind.bmp"); }
PicturePtr navindex() { return fromResources("navindex.bmp"); }
PicturePtr navindexmask() { return fromResources("navindexmask.bmp"); }
PicturePtr navsearch() { return fromResources("navsearch.bmp"); }
PicturePtr navsearchmask() { return fromResources("navsearchmask.bmp"); }
PicturePtr navhomemask() { return fromResources("navhomemask.bmp"); }
PicturePtr contentsmask() { return fromResources("contentsmask.bmp"); }
PicturePtr navhome() { return fromResources("navhome.bmp"); }
PicturePtr bookblue() { return fromResources("bookblue.bmp"); }
PicturePtr bookblueopen() { return fromResources("bookblueopen.bmp"); }
PicturePtr grabber() { return fromResources("grabber.bmp"); }
PicturePtr docwhite() { return fromResources("docwhite.bmp"); }
// The one accessor whose name differs from its file's stem: hyphens cannot stand in a C++
// identifier.
PicturePtr UpdatesBySparkle() { return fromResources("Updates-By-Sparkle.png"); }
// Both cursors use the single kMagnifierHotSpot, so a replacement for either file has to keep its
// active point there.
PicturePtr MagnifyLarger() { return fromResources("MagnifyLarger.png"); }
PicturePtr MagnifySmaller() { return fromResources("MagnifySmaller.png"); }
// clang-format on

} // namespace ProjectPictures
