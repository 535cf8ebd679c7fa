import QtQuick
import Plyx.Components

// A page whose file names a type that does not exist: its component cannot be loaded.
PlyxPage {
    routeName: "unknown-type"

    NoSuchWidget {
    }
}
