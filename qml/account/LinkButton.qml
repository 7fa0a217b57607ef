import QtQuick
import Holdem.Ui

// A text-only button that moves between the login container's screens.
ButtonView {
    color: "transparent"
    pressedColor: "#33f3d36b"
    textColor: "#f3d36b"
    font.pixelSize: 26 * TextScale.factor
    font.bold: true
    font.underline: true
    implicitHeight: 60
}
