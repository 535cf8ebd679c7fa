import QtQuick
import Plyx.Components

// A page that loads, for the route table's tests.
PlyxPage {
    routeName: "plain"
}
