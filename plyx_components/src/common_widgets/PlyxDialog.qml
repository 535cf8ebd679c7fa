pragma Singleton
import QtQuick
import QtQuick.Controls

// Opens the module's modal dialog on the window's overlay, above every page:
//   PlyxDialog.show(anyItemOfThePage, contentComponentOrItem, optionalOnClose)
// `optionalOnClose` is a function the close button calls instead of closing. Returns the dialog (a
// PlyxDialogPopup); its `closed` signal tells when it is gone. It is destroyed after closing.
QtObject {
    // Made on first use, by address: a singleton of this module cannot name the module's other types.
    property Component popupComponent: null

    function show(context, child, onClose) {
        if (!popupComponent)
            popupComponent = Qt.createComponent(Qt.resolvedUrl("PlyxDialogPopup.qml"));
        var popup = popupComponent.createObject(context.Overlay.overlay, {
                "child": child === undefined ? null : child,
                "closeAction": typeof onClose === "function" ? onClose : null
            });
        popup.closed.connect(function () {
                popup.destroy();
            });
        popup.open();
        return popup;
    }
}
