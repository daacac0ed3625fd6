#pragma once
// The program's own pictures, from the bundle's resources. Each accessor opens its file on first
// use and keeps the picture for the life of the process; a file that does not open gives no picture
// and is tried again on the next call.
#include "framework/Picture.h"

fw::PicturePtr WindowBack();
fw::PicturePtr Speaker0();
fw::PicturePtr Speaker1();
fw::PicturePtr Speaker2();
fw::PicturePtr Speaker3();
fw::PicturePtr Actions();
fw::PicturePtr ListBack();
fw::PicturePtr Reread();
fw::PicturePtr Folder();
fw::PicturePtr Monitor();
fw::PicturePtr ScreenSaver();
fw::PicturePtr OpenFolder();
