import QtQuick
import Plyx.Components

// Goes back one page, or leaves the module when there is no page under the current one. The choice is made
// at the tap, from the stack as it is then.
RoundedButton {
    id: root
    objectName: "customBackButton"
    asset: "assets/icon_arrow_back.svg"
    color: Theme.iconsColor
    hideDropShadow: Theme.hideDropShadow
    onTapped: ModuleNavigation.popOrLeave()
}
