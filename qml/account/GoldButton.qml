import QtQuick
import Holdem.Ui

// The main action of a screen of the login container.
ButtonView {
    height: 88
    color: "#f3d36b"
    pressedColor: "#d9b44a"
    textColor: "#1f1503"
    font.pixelSize: 34 * TextScale.factor
    font.letterSpacing: 4
}
