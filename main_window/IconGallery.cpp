// The icon gallery: the named system image chosen in the icon popup, drawn into the 32 by 32 icon
// canvas by way of the platform's image catalogue and Core Graphics.
#include "MW.h"

#include "cocoa/CoreGraphics.h"
#include "framework/MsgBox.h"
#include "framework/SoftDeclare.h"

using fw::String;

namespace {

// The 61 image names, in the popup's order; two of them stand twice.
const String kImageNames =
    "NSComputer,NSApplicationIcon,NSBonjour,NSCaution,NSColorPanel,NSDotMac,NSEveryone,NSFolder,"
    "NSFolderBurnable,NSFolderSmart,NSFontPanel,NSInfo,NSMobileMe,NSMultipleDocuments,NSNetwork,"
    "NSPreferencesGeneral,NSQuickLookTemplate,NSSlideshowTemplate,NSStatusAvailable,NSStatusNone,"
    "NSStatusPartiallyAvailable,NSStatusUnavailable,NSTrashEmpty,NSTrashFull,NSUser,NSUserAccounts,"
    "NSUserGroup,NSUserGuest,NSHomeTemplate,NSBookmarksTemplate,NSMenuOnStateTemplate,"
    "NSMenuMixedStateTemplate,NSIconViewTemplate,NSListViewTemplate,NSColumnViewTemplate,"
    "NSFlowViewTemplate,NSQuickLookTemplate,NSBluetoothTemplate,NSIChatTheaterTemplate,"
    "NSSlideshowTemplate,NSActionTemplate,NSSmartBadgeTemplate,NSPathTemplate,"
    "NSInvalidDataFreestandingTemplate,NSLockLockedTemplate,NSLockUnlockedTemplate,NSGoRightTemplate,"
    "NSGoLeftTemplate,NSRightFacingTriangleTemplate,NSLeftFacingTriangleTemplate,NSAddTemplate,"
    "NSRemoveTemplate,NSRevealFreestandingTemplate,NSFollowLinkFreestandingTemplate,"
    "NSEnterFullScreenTemplate,NSExitFullScreenTemplate,NSStopProgressTemplate,"
    "NSStopProgressFreestandingTemplate,NSRefreshTemplate,NSRefreshFreestandingTemplate,NSShareTemplate";

}  // namespace

void MW::IcomnPopupMenu_Open(fw::PopupMenu& popup) {
  popup.AddRows(fw::Split(kImageNames, ","));
  popup.SetListIndex(0);  // reaches IcomnPopupMenu_Change as a choice of the user would
}

void MW::IcomnPopupMenu_Change(fw::PopupMenu& popup) {
  fw::Canvas& canvas = IconCanvas();
  const fw::PicturePtr picture = GetNSImage(popup.Text(), canvas.Width(), canvas.Height());
  canvas.SetBackdrop(picture);
}

void MW::IconCanvas_Open(fw::Canvas&) {}

fw::PicturePtr MW::GetNSImage(const String& name, std::int64_t width, std::int64_t height) {
  const cocoa::SEL imageNamed = cocoa::sel_registerName("imageNamed:");
  const cocoa::id imageClass = cocoa::NSClassFromString(String("NSImage").ToCFString());

  cocoa::CFStringRef cfName = name.ToCFString();
  const cocoa::id image = cocoa::AsObject(cocoa::objc_msgSend(imageClass, imageNamed, {cfName}));
  cfName.reset();

  if (!image) {
    fw::MsgBox("Error");
    return nullptr;
  }

  auto picture = std::make_shared<fw::Picture>(int(width), int(height));
  const auto context = static_cast<cocoa::CGContextRef>(picture->Graphics().Handle(5));

  cocoa::CGRect rect{0.0, 0.0, double(width), double(height)};

  const cocoa::SEL cgImageForRect = cocoa::sel_registerName("CGImageForProposedRect:context:hints:");
  const cocoa::CGImageRef cgImage =
      cocoa::AsObject(cocoa::objc_msgSend(image, cgImageForRect, {&rect, cocoa::id{}, cocoa::id{}}));

  const auto drawImage = fw::SoftDeclare<cocoa::CGContextDrawImageFunction>("Cocoa", "CGContextDrawImage");
  drawImage(context, rect, cgImage);

  return picture;
}
