#pragma once
// The program's fixed images: button icons, the controller's banner, the about box's icon,
// the help window's navigation pictures, the Help menu's web-site icon and the updater's
// badge. Each accessor reads its picture from the Resources folder on first use and hands
// out that same object from then on, so a caller that changes it (draws into its mask, sets
// its transparency) changes it for every later caller.
//
// An accessor returns nullptr when there is no Resources folder or its file cannot be read
// as a picture, and tries again on the next call. It raises fw::NilObjectException only when
// the file's item cannot be looked up in an existing Resources folder.
//
// Masks are pictures of their own; no accessor applies one. The comment beside each mask
// says which pictures it belongs to.

#include "framework/graphics/Picture.h"

#include <memory>

namespace ProjectPictures {

using PicturePtr = std::shared_ptr<fw::Picture>;

// Zoom control: the fit buttons in their selected and normal looks.
PicturePtr fitWidthSelected();
PicturePtr fitWidthNormal();
PicturePtr fitPageSelected();
PicturePtr fitPageNormal();
PicturePtr fitHeightSelected();
PicturePtr fitHeightNormal();

// Controller window: the window-size button at each height, and the banner.
PicturePtr Quarter();
PicturePtr Half();
PicturePtr Full();
PicturePtr HalvornBanner();

// Page navigator.
PicturePtr Back();
PicturePtr First();
PicturePtr Forward();
PicturePtr Last();

// Viewer window's synchronise button; ChainMask masks both chains.
PicturePtr ChainLinked();
PicturePtr ChainUnLinked();
PicturePtr ChainMask();

// About box; Icon_3_Shadow masks Icon_3, IconMask masks Icon.
PicturePtr Icon_3();
PicturePtr Icon_3_Shadow();
PicturePtr Icon();
PicturePtr IconMask();

// The Help menu's "go to web site" item.
PicturePtr QuorvexIcon();

// Help window and help engine. Each "…mask" picture masks the pictures of its stem
// (navbackmask: navback and navbackcr); contentsmask masks bookblue on the contents button.
PicturePtr navprint();
PicturePtr navprintmask();
PicturePtr navtslarge();
PicturePtr navtssmall();
PicturePtr navlstdown();
PicturePtr navlstup();
PicturePtr navlstcoll();
PicturePtr navlstexp();
PicturePtr navhistorycr();
PicturePtr navhistory();
PicturePtr navnextcr();
PicturePtr navbackcr();
PicturePtr navnext();
PicturePtr navback();
PicturePtr navbackmask();
PicturePtr navnextmask();
PicturePtr navhistorymask();
PicturePtr navfind();
PicturePtr navindex();
PicturePtr navindexmask();
PicturePtr navsearch();
PicturePtr navsearchmask();
PicturePtr navhomemask();
PicturePtr contentsmask();
PicturePtr navhome();
PicturePtr bookblue();
PicturePtr bookblueopen();
PicturePtr grabber();
PicturePtr docwhite();

// Update-preferences window.
PicturePtr UpdatesBySparkle();

// The picture view's zoom cursors (transparent where they show nothing), hot spot at
// kMagnifierHotSpot.
PicturePtr MagnifyLarger();
PicturePtr MagnifySmaller();
inline constexpr int kMagnifierHotSpot = 13;

} // namespace ProjectPictures
