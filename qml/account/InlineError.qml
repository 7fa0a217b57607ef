import QtQuick
import Holdem.Ui

// The validation message of a screen, in its own line so nothing jumps.
TextView {
    height: 44
    defaultColor: "#ff7a6e"
    font.pixelSize: 24
    font.bold: true
    horizontalAlignment: Text.AlignHCenter
}
