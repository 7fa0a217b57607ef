import QtQuick
import Holdem.Ui

// The heading of a screen of the login container.
Text {
    color: "#f3d36b"
    font.pixelSize: 40 * TextScale.factor
    font.bold: true
}
