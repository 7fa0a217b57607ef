import QtQuick
import Holdem.Ui

// The validation message of a screen, in its own line so nothing jumps.
TextView {
    height: Math.max(44, implicitHeight)
    defaultColor: "#ff7a6e"
    font.pixelSize: 24 * TextScale.factor
    font.bold: true
    horizontalAlignment: Text.AlignHCenter
}
