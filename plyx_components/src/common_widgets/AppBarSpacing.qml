import QtQuick

// Empty space as high as an app bar. (1 wide only so that Column and Row do not skip it.)
Item {
    implicitWidth: 1
    implicitHeight: 91
}
