import QtQuick
import Holdem.Ui

// The small caption above an input.
Text {
    color: "#a9cbb7"
    font.pixelSize: 20 * TextScale.factor
    font.bold: true
    font.letterSpacing: 2
    topPadding: 6
}
