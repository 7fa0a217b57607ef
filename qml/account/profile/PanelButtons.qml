import QtQuick
import Holdem.Ui

// The close and confirm buttons at the foot of a change panel.
Row {
    id: root
    required property ButtonNode closeButton
    required property ButtonNode confirmButton
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    spacing: 24
    ButtonView {
        model: root.closeButton
        width: 200
        color: "#3d566b"
        pressedColor: "#2a3e50"
        textColor: "#f4f6f8"
    }
    ButtonView {
        model: root.confirmButton
        width: 220
    }
}
