#include "NamedImages.h"

namespace cocoa::icons {
namespace {

// "...Template" images are drawn as monochrome shapes, as a theme's symbolic icons are: they
// name the symbolic icons first. A name that is missing here has no image: .Mac, MobileMe and
// iChat Theater are services of the original platform with no icon of their own on a free desktop.
constexpr NamedImage kNamedImages[] = {
    {"NSComputer", {"computer"}},
    {"NSApplicationIcon", {"application-x-executable"}},
    {"NSBonjour", {"network-workgroup", "network-wireless"}},
    {"NSCaution", {"dialog-warning"}},
    {"NSColorPanel", {"preferences-desktop-color", "color-select", "applications-graphics"}},
    {"NSEveryone", {"system-users"}},
    {"NSFolder", {"folder"}},
    {"NSFolderBurnable", {"folder-burnable", "media-optical"}},
    {"NSFolderSmart", {"folder-saved-search"}},
    {"NSFontPanel", {"preferences-desktop-font"}},
    {"NSInfo", {"dialog-information"}},
    {"NSMultipleDocuments", {"emblem-documents", "edit-copy"}},
    {"NSNetwork", {"network-server", "network-wired"}},
    {"NSPreferencesGeneral", {"preferences-system"}},
    {"NSQuickLookTemplate", {"view-reveal-symbolic", "view-preview"}},
    {"NSSlideshowTemplate", {"x-office-presentation-symbolic", "media-playback-start-symbolic"}},
    {"NSStatusAvailable", {"user-available"}},
    {"NSStatusNone", {"user-offline", "user-invisible"}},
    {"NSStatusPartiallyAvailable", {"user-away", "user-idle"}},
    {"NSStatusUnavailable", {"user-busy"}},
    {"NSTrashEmpty", {"user-trash"}},
    {"NSTrashFull", {"user-trash-full"}},
    {"NSUser", {"avatar-default", "user-info"}},
    {"NSUserAccounts", {"preferences-desktop-personal", "system-users"}},
    {"NSUserGroup", {"system-users"}},
    {"NSUserGuest", {"user-info", "avatar-default"}},
    {"NSHomeTemplate", {"user-home-symbolic", "go-home-symbolic", "user-home"}},
    {"NSBookmarksTemplate", {"user-bookmarks-symbolic", "bookmark-new-symbolic", "user-bookmarks"}},
    {"NSMenuOnStateTemplate", {"object-select-symbolic", "checkbox-checked-symbolic"}},
    {"NSMenuMixedStateTemplate", {"checkbox-mixed-symbolic", "list-remove-symbolic"}},
    {"NSIconViewTemplate", {"view-grid-symbolic", "view-app-grid-symbolic"}},
    {"NSListViewTemplate", {"view-list-symbolic"}},
    {"NSColumnViewTemplate", {"view-column-symbolic", "view-dual-symbolic"}},
    {"NSFlowViewTemplate", {"view-paged-symbolic"}},
    {"NSBluetoothTemplate", {"bluetooth-symbolic", "bluetooth-active-symbolic"}},
    {"NSActionTemplate", {"emblem-system-symbolic", "applications-system-symbolic"}},
    {"NSSmartBadgeTemplate", {"folder-saved-search-symbolic", "emblem-system-symbolic"}},
    {"NSPathTemplate", {"folder-open-symbolic", "folder-symbolic"}},
    {"NSInvalidDataFreestandingTemplate", {"dialog-error-symbolic", "action-unavailable-symbolic"}},
    {"NSLockLockedTemplate", {"changes-prevent-symbolic", "system-lock-screen-symbolic"}},
    {"NSLockUnlockedTemplate", {"changes-allow-symbolic"}},
    {"NSGoRightTemplate", {"go-next-symbolic"}},
    {"NSGoLeftTemplate", {"go-previous-symbolic"}},
    {"NSRightFacingTriangleTemplate", {"pan-end-symbolic", "media-playback-start-symbolic"}},
    {"NSLeftFacingTriangleTemplate", {"pan-start-symbolic"}},
    {"NSAddTemplate", {"list-add-symbolic"}},
    {"NSRemoveTemplate", {"list-remove-symbolic"}},
    {"NSRevealFreestandingTemplate", {"system-search-symbolic", "edit-find-symbolic"}},
    {"NSFollowLinkFreestandingTemplate", {"go-jump-symbolic", "go-next-symbolic"}},
    {"NSEnterFullScreenTemplate", {"view-fullscreen-symbolic"}},
    {"NSExitFullScreenTemplate", {"view-restore-symbolic"}},
    {"NSStopProgressTemplate", {"process-stop-symbolic"}},
    {"NSStopProgressFreestandingTemplate", {"process-stop-symbolic", "window-close-symbolic"}},
    {"NSRefreshTemplate", {"view-refresh-symbolic"}},
    {"NSRefreshFreestandingTemplate", {"view-refresh-symbolic"}},
    {"NSShareTemplate", {"send-to-symbolic", "emblem-shared-symbolic", "document-send-symbolic"}},
};

}  // namespace

const NamedImage* FindNamedImage(std::string_view name) {
  for (const auto& image : kNamedImages)
    if (image.name == name) return &image;
  return nullptr;
}

}  // namespace cocoa::icons
