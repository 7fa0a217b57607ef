import QtQuick
import Holdem.Ui

// A column of a lobby row: a label centred in its cell.
Item {
    id: root
    required property TextNode model
    property color defaultColor: "#f4f6f8"
    height: parent ? parent.height : 64

    TextView {
        objectName: "cellText"
        model: root.model
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        defaultColor: root.defaultColor
        font.pixelSize: 22 * TextScale.factor
    }
}
