import QtQuick
import Plyx.Components
import "navigation.js" as Navigation

// Goes back one page, or leaves the module when there is no page under the current one.
RoundedButton {
    id: root
    asset: "assets/icon_arrow_back.svg"
    color: Theme.iconsColor
    hideDropShadow: Theme.hideDropShadow
    onTapped: Navigation.goBackOrLeave(root, function () {
            ModuleNavigation.exitSDK();
        })
}
