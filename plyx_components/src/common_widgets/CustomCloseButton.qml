import QtQuick
import Plyx.Components

// Leaves the module, whatever page is open.
RoundedButton {
    asset: "assets/icon_close.svg"
    color: Theme.iconsColor
    hideDropShadow: Theme.hideDropShadow
    onTapped: ModuleNavigation.exitSDK()
}
