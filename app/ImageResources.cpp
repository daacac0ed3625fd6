#include "ImageResources.h"

namespace {

fw::PicturePtr Cached(fw::PicturePtr& pic, const char* file) {
  if (!pic) pic = fw::Picture::_OpenFromApp(file);
  return pic;
}

}  // namespace

// clang-format off
fw::PicturePtr WindowBack()  { static fw::PicturePtr pic; return Cached(pic, "WindowBack.png"); }
fw::PicturePtr Speaker0()    { static fw::PicturePtr pic; return Cached(pic, "Speaker0.png"); }
fw::PicturePtr Speaker1()    { static fw::PicturePtr pic; return Cached(pic, "Speaker1.png"); }
fw::PicturePtr Speaker2()    { static fw::PicturePtr pic; return Cached(pic, "Speaker2.png"); }
fw::PicturePtr Speaker3()    { static fw::PicturePtr pic; return Cached(pic, "Speaker3.png"); }
fw::PicturePtr Actions()     { static fw::PicturePtr pic; return Cached(pic, "Actions.png"); }
fw::PicturePtr ListBack()    { static fw::PicturePtr pic; return Cached(pic, "ListBack.png"); }
fw::PicturePtr Reread()      { static fw::PicturePtr pic; return Cached(pic, "Reread.png"); }
fw::PicturePtr Folder()      { static fw::PicturePtr pic; return Cached(pic, "Folder.png"); }
fw::PicturePtr Monitor()     { static fw::PicturePtr pic; return Cached(pic, "Monitor.png"); }
fw::PicturePtr ScreenSaver() { static fw::PicturePtr pic; return Cached(pic, "ScreenSaver.png"); }
fw::PicturePtr OpenFolder()  { static fw::PicturePtr pic; return Cached(pic, "OpenFolder.png"); }
// clang-format on
