import QtQuick
import Holdem.Ui

// The message label of a change panel: the first failed check, in red.
TextView {
    width: parent ? parent.width : 0
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
    elide: Text.ElideNone
    defaultColor: "#ff8a80"
    font.pixelSize: 22 * TextScale.factor
}
