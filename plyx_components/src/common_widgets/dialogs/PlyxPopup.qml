import QtQuick
import QtQuick.Controls
import Plyx.Components

// The base of the module's dialogs and sheets: modal, made when opened and destroyed once closed (see
// PlyxDialog), so what it shows (a video, a timer) goes with it. Once closing has begun it takes
// no more input: a popup still takes clicks while it fades out, and each action must run at most once.
Popup {
    id: popup

    // The name under which the dialog is reported as opened and closed.
    property string dialogName
    // The content, made inside the popup and destroyed with it. It is made in its own component's context,
    // so a component declared in a file with bound component behaviour may be shown.
    property Component child: null
    // True from the moment closing begins.
    readonly property bool closing: popup.hiding
    // Whether the platform's back gesture closes it; a dialog that only its own buttons may close sets it
    // false, and the gesture then does nothing while it is the newest dialog.
    property bool closesOnBack: true

    property bool hiding: false

    modal: true
    dim: true
    padding: 0
    margins: 0
    enabled: !popup.hiding

    onAboutToHide: popup.hiding = true
}
